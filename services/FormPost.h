// Sends a service screen's form post: the service base address from
// "app_config.plist" ("service_base_url") followed by the screen's path,
// the encoded fields as the body, handed to the engine's HTTP client,
// which sends it on its worker. The answer comes back to the completion
// on the main thread; a post that was never sent gets no completion.
#pragma once

#include "engine/core/HttpClient.h"
#include "services/FormEncoding.h"

#include <string>
#include <vector>

class FormPost {
public:
    // Bounds on a post, so that a silent service never keeps the form
    // waiting; "service_timeout_seconds" in the app config may shorten them.
    static constexpr long kConnectTimeoutSeconds = 10;
    static constexpr long kTotalTimeoutSeconds = 20;

    // The request for base + path; its body is the encoded fields. The
    // whole exchange is bounded by `totalTimeoutSeconds`.
    static lark::HttpRequest request(const std::string& base, const std::string& path,
                                     const std::vector<FormField>& fields,
                                     long totalTimeoutSeconds = kTotalTimeoutSeconds);
    // Hands the post to the engine's client; false, and nothing sent, when
    // no service base address is configured.
    static bool send(const std::string& path, const std::vector<FormField>& fields,
                     lark::HttpClient::Completion completion);
    // Whether the service took the post: it answered with a 2xx status.
    static bool accepted(const lark::HttpResponse& response);
};
