// HTTP requests sent on a worker thread; completions are posted to the
// engine's work tracker, so they run on the main thread with the frame's
// other posted work. Plain value types in and out.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <string>

namespace lark {

struct HttpRequest {
    std::string method = "POST";
    std::string url;
    std::string body;
    std::map<std::string, std::string> headers;
    long connectTimeoutSeconds = 10;
    long totalTimeoutSeconds = 30;
    // The most of the reply body kept; the rest is read and dropped, so a
    // reply without end costs no more memory than this.
    std::size_t maxKeptBodyBytes = 64 * 1024;
};

struct HttpResponse {
    bool succeeded = false;  // a reply arrived (any status)
    long status = 0;
    std::string body;
    bool bodyCut = false;  // the reply was longer than the body kept
    std::string error;
};

class HttpClient {
public:
    using Completion = std::function<void(const HttpResponse&)>;
    virtual ~HttpClient() = default;
    virtual void send(HttpRequest request, Completion completion = {}) = 0;
};

}  // namespace lark
