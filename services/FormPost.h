// Sends a service screen's form post: the service base address from
// "app_config.plist" ("service_base_url") followed by the screen's path,
// the encoded fields as the body, handed to the engine's HTTP client,
// which sends it on its worker. The caller never waits for the answer.
#pragma once

#include "engine/core/HttpClient.h"
#include "services/FormEncoding.h"

#include <string>
#include <vector>

class FormPost {
public:
    // Bounds on a post, so that a silent service never keeps the worker.
    static constexpr long kConnectTimeoutSeconds = 10;
    static constexpr long kTotalTimeoutSeconds = 20;

    // The request for base + path; its body is the encoded fields.
    static lark::HttpRequest request(const std::string& base, const std::string& path,
                                     const std::vector<FormField>& fields);
    // Hands the post to the engine's client; nothing is sent when no
    // service base address is configured.
    static void send(const std::string& path, const std::vector<FormField>& fields,
                     lark::HttpClient::Completion completion);
};
