/*
 * Builds a time-bounded POST request from a path and fields, hands it to the engine's client and
 * judges the answer by its status.
 */
#include "services/FormPost.h"

#include "app/AppConfig.h"
#include "engine/core/Engine.h"

#include <algorithm>

lark::HttpRequest FormPost::request(const std::string& base, const std::string& path,
                                    const std::vector<FormField>& fields, long totalTimeoutSeconds)
{
    lark::HttpRequest request;
    request.method = "POST";
    request.url = base + path;
    request.body = formBody(fields);
    // Held to 1 to 20 seconds: a total of 0 becomes 1, and 60 becomes 20.
    request.totalTimeoutSeconds = std::clamp(totalTimeoutSeconds, 1L, kTotalTimeoutSeconds);
    // Connecting may not outlast the whole exchange: a total of 5 gives 5 here, a total of 20
    // gives 10.
    request.connectTimeoutSeconds = std::min(kConnectTimeoutSeconds, request.totalTimeoutSeconds);
    // Only the status is read.
    request.maxKeptBodyBytes = 0;
    return request;
}

bool FormPost::send(const std::string& path, const std::vector<FormField>& fields,
                    lark::HttpClient::Completion completion)
{
    lark::Engine& engine = lark::Engine::current();
    const AppConfig config(engine.files());
    const std::string base = config.serviceBaseUrl();
    // The completion does not run on this path, so the caller must handle false itself, as
    // sendPending() does.
    if (base.empty()) return false;
    engine.http().send(request(base, path, fields, config.serviceTimeoutSeconds(kTotalTimeoutSeconds)),
                       std::move(completion));
    return true;
}

bool FormPost::accepted(const lark::HttpResponse& response)
{
    return response.succeeded && response.status >= 200 && response.status < 300;
}
