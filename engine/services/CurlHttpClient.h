// HttpClient on libcurl: one worker thread sends queued requests in order;
// each completion is posted to the main thread through the work tracker.
// By default a request does not count as tracked work, so a frame never
// waits for the network; a client made with `awaitAnswers` counts every
// request with a completion until its answer (or time-out) is posted, so
// a headless run with a virtual clock meets each answer in the frame after
// the request, every run. Every request is logged as `http` when it is
// handed over.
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
    explicit CurlHttpClient(WorkTracker* work = nullptr, EventLog* log = nullptr, bool awaitAnswers = false);
    ~CurlHttpClient() override;
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    void send(HttpRequest request, Completion completion = {}) override;

private:
    struct Job {
        HttpRequest request;
        Completion completion;
        WorkTracker* work;
        bool tracked;  // counted as work from send() until its completion is posted
    };

    void run();
    HttpResponse perform(const HttpRequest& request);

    WorkTracker* work_;
    EventLog* log_;
    bool awaitAnswers_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> queue_;
    std::atomic<bool> stopping_{false};
    std::thread worker_;
};

}  // namespace lark
