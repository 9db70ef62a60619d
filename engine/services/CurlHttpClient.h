// HttpClient on libcurl: one worker thread sends queued requests in order;
// each completion is posted to the main thread through the work tracker
// without counting as tracked work, so a headless frame never waits for
// the network. Every request is logged as `http` when it is handed over.
#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "engine/core/HttpClient.h"

namespace lark {

class EventLog;
class WorkTracker;

class CurlHttpClient : public HttpClient {
public:
    // Null arguments mean those of the running engine.
    explicit CurlHttpClient(WorkTracker* work = nullptr, EventLog* log = nullptr);
    ~CurlHttpClient() override;
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    void send(HttpRequest request, Completion completion = {}) override;

private:
    struct Job {
        HttpRequest request;
        Completion completion;
        WorkTracker* work;
    };

    void run();
    HttpResponse perform(const HttpRequest& request);

    WorkTracker* work_;
    EventLog* log_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> queue_;
    std::atomic<bool> stopping_{false};
    std::thread worker_;
};

}  // namespace lark
