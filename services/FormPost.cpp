#include "services/FormPost.h"

#include "app/AppConfig.h"
#include "engine/core/Engine.h"

lark::HttpRequest FormPost::request(const std::string& base, const std::string& path,
                                    const std::vector<FormField>& fields)
{
    lark::HttpRequest request;
    request.method = "POST";
    request.url = base + path;
    request.body = formBody(fields);
    request.connectTimeoutSeconds = kConnectTimeoutSeconds;
    request.totalTimeoutSeconds = kTotalTimeoutSeconds;
    // No screen reads the answer, so none of it is kept.
    request.maxKeptBodyBytes = 0;
    return request;
}

void FormPost::send(const std::string& path, const std::vector<FormField>& fields,
                    lark::HttpClient::Completion completion)
{
    lark::Engine& engine = lark::Engine::current();
    const std::string base = AppConfig(engine.files()).serviceBaseUrl();
    if (!base.empty()) engine.http().send(request(base, path, fields), std::move(completion));
}
