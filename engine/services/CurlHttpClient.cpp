/*
 * Sends HTTP requests one after another on a worker thread, so the caller of `send` does not wait
 * for the network. A request goes through a locked queue to the worker, which performs it and
 * posts the completion to the work tracker instead of calling it directly. A tracked job is
 * counted from before it is queued until after its answer is posted or it is dropped at shutdown,
 * so each begin has its end.
 */
#include "engine/services/CurlHttpClient.h"

#include <curl/curl.h>

#include <algorithm>

#include "engine/core/EventLog.h"
#include "engine/core/WorkTracker.h"
#include "engine/services/EngineLinks.h"

namespace lark {

namespace {

// curl's global setup is done once per process, however many clients are made.
std::once_flag curlInitialised;

struct BodySink {
    HttpResponse& response;
    std::size_t limit;
};

// Keeps the start of the body up to the limit and reads on past it, so
// the reply still completes with its status.
std::size_t keepBodyStart(char* data, std::size_t size, std::size_t count, void* sink)
{
    auto& [response, limit] = *static_cast<BodySink*>(sink);
    const std::size_t length = size * count;
    // Worked out without going below zero: with a limit of 100 and 90 bytes kept, a chunk of 30
    // adds 10 and marks the body as cut.
    const std::size_t room = limit - std::min(limit, response.body.size());
    response.body.append(data, std::min(room, length));
    if (length > room) response.bodyCut = true;
    // The full length is reported even when bytes were dropped; a smaller number would make curl
    // fail the transfer.
    return length;
}

// Aborts the transfer in flight when the client is being destroyed.
int abortWhenStopping(void* stopping, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    return static_cast<std::atomic<bool>*>(stopping)->load() ? 1 : 0;
}

struct HeaderList {
    curl_slist* list = nullptr;
    ~HeaderList() { curl_slist_free_all(list); }
};

}  // namespace

CurlHttpClient::CurlHttpClient(WorkTracker* work, EventLog* log, bool awaitAnswers)
    : work_(work), log_(log), awaitAnswers_(awaitAnswers)
{
    std::call_once(curlInitialised, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    // Started last, once the fields set above are ready for the thread to read.
    worker_ = std::thread([this] { run(); });
}

CurlHttpClient::~CurlHttpClient()
{
    {
        std::lock_guard lock(mutex_);
        // Set under the lock, so the worker cannot miss the wake-up between testing the condition
        // and going to sleep.
        stopping_ = true;
    }
    wake_.notify_all();
    worker_.join();
    // After the join no other thread uses the queue, so no lock is taken. Jobs left in it are
    // never sent, and their completions are not called.
    for (const Job& job : queue_)
        if (job.tracked) job.work->end();
}

void CurlHttpClient::send(HttpRequest request, Completion completion)
{
    if (EventLog* log = eventLogOr(log_))
        log->write("http", {{"method", request.method}, {"url", request.url}, {"body", request.body}});
    WorkTracker* work = workTrackerOr(work_);
    const bool tracked = awaitAnswers_ && completion && work;
    // Counted before the job is queued; otherwise the worker could finish it and call `end` first.
    if (tracked) work->begin();
    {
        std::lock_guard lock(mutex_);
        queue_.push_back({std::move(request), std::move(completion), work, tracked});
    }
    wake_.notify_one();
}

void CurlHttpClient::run()
{
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            // The condition is tested again after each wake-up, which covers spurious ones and
            // jobs queued before the wait.
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (stopping_) return;
            job = std::move(queue_.front());
            queue_.pop_front();
        }
        // Runs with the mutex released, so `send` can queue more during a slow transfer.
        HttpResponse response = perform(job.request);
        // Without a tracker there is nowhere to post, so the answer is dropped, as it is during
        // shutdown.
        if (job.completion && job.work && !stopping_) {
            job.work->post(
                [completion = std::move(job.completion), response = std::move(response)] { completion(response); });
        }
        // Comes after the post, so the count does not drop before the completion is handed over.
        if (job.tracked) job.work->end();
    }
}

HttpResponse CurlHttpClient::perform(const HttpRequest& request)
{
    HttpResponse response;
    CURL* curl = curl_easy_init();
    if (!curl) {
        response.error = "curl_easy_init failed";
        return response;
    }
    HeaderList headers;
    for (const auto& [name, value] : request.headers)
        headers.list = curl_slist_append(headers.list, (name + ": " + value).c_str());

    curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
    // Limits curl to these two schemes; a file URL, for example, fails.
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    // Keeps curl from using signals for timeouts, which is needed when it runs in a threaded
    // program.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, request.connectTimeoutSeconds);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, request.totalTimeoutSeconds);
    // curl keeps the pointer without copying the list, so `headers` must live until the transfer
    // is over.
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers.list);
    BodySink sink{response, request.maxKeptBodyBytes};
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, keepBodyStart);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
    // curl calls the progress function only with this switched off, and stopping in mid-transfer
    // depends on that call.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, abortWhenStopping);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &stopping_);
    if (request.method == "POST") {
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.body.data());
        // The explicit size lets a body hold zero bytes; curl would otherwise measure it as a C
        // string. The body is not copied, so `request` must outlive the transfer.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
    } else if (request.method != "GET") {
        curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, request.method.c_str());
        if (!request.body.empty()) {
            curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.body.data());
            curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
        }
    }

    CURLcode code = curl_easy_perform(curl);
    // Success means that a reply arrived, whatever its status: a 404 counts as succeeded, with
    // `status` 404.
    response.succeeded = code == CURLE_OK;
    if (response.succeeded)
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response.status);
    else
        response.error = curl_easy_strerror(code);
    curl_easy_cleanup(curl);
    return response;
}

}  // namespace lark
