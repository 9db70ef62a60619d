/*
 * Tests the HTTP client against real sockets on the loopback. The fixture runs a small server on
 * its own thread, which records posts, answers 404 on one path and streams a long body on another;
 * SilentServer stands for a peer that never answers. A test sends a request, then calls
 * deliverUntil, which runs the completions posted to work_ on the test's own thread until the
 * expected result is there. The tests cover delivery, logging, order, time-outs, work tracking,
 * abort on destruction and the limit on the kept body.
 */
#include "engine/services/CurlHttpClient.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <thread>

#include "engine/core/EventLog.h"
#include "engine/core/WorkTracker.h"

namespace {

// A socket bound on the loopback that listens but never accepts: the
// kernel completes the connection and the request is never answered.
class SilentServer {
public:
    SilentServer()
    {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        // The port stays zero, which lets the kernel pick a free one; getsockname below reads back
        // which one it chose.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(fd_, 4);
        socklen_t length = sizeof address;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
    }
    ~SilentServer() { ::close(fd_); }
    int port() const { return port_; }

private:
    int fd_ = -1;
    int port_ = 0;
};

// A port that was free a moment ago: nothing listens there.
int closedPort()
{
    SilentServer taken;
    return taken.port();
}

// 32 MiB, sent by the /long handler as 512 chunks of 64 KiB.
constexpr std::size_t kLongReplyBytes = 32u << 20;

struct Received {
    std::string method, path, body, contentType;
};

class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        server_.Post("/app/addComment.php", [this](const httplib::Request& request, httplib::Response& response) {
            // Handlers run on the server's threads while the test reads received_ on its own, so
            // both sides take mutex_.
            std::lock_guard lock(mutex_);
            received_.push_back({request.method, request.path, request.body, request.get_header_value("Content-Type")});
            response.status = 200;
            response.set_content("ok", "text/plain");
        });
        server_.Get("/missing", [](const httplib::Request&, httplib::Response& response) { response.status = 404; });
        server_.Get("/long", [](const httplib::Request&, httplib::Response& response) {
            // Called again and again with the number of bytes sent so far. Once that reaches
            // 33554432 the body is ended. Being chunked, the reply announces no length in advance,
            // so the client cannot know how long it will be.
            response.set_chunked_content_provider("text/plain", [](std::size_t sent, httplib::DataSink& sink) {
                if (sent >= kLongReplyBytes) {
                    sink.done();
                    return true;
                }
                const std::string chunk(64 * 1024, 'x');
                return sink.write(chunk.data(), chunk.size());
            });
        });
        // Binding comes before the thread starts, so port_ is known to url() by the time a test
        // runs. listen_after_bind blocks until stop(), hence the separate thread.
        port_ = server_.bind_to_any_port("127.0.0.1");
        ASSERT_GT(port_, 0);
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // stop() is ignored until the server runs, so TearDown must not
        // come first.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!server_.is_running() && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
        ASSERT_TRUE(server_.is_running());
    }
    void TearDown() override
    {
        // stop() makes listen_after_bind return; without it the join would wait forever.
        server_.stop();
        thread_.join();
    }

    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

    // Runs main-thread completions until `done` holds; a real worker is
    // involved, so the wait is a bounded loop on the condition.
    bool deliverUntil(const std::function<bool()>& done)
    {
        // The condition is checked before the clock, so a result that is already there counts even
        // after the deadline. False means that 30 seconds passed without it.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            work_.runPosted();
            std::this_thread::yield();
        }
        return true;
    }

    // Read by log_ through this each time an event is stamped, so a test sets the time by
    // assigning here.
    double now_ = 0;
    lark::EventLog log_{[this] { return now_; }};
    // Tests create their client as a local, so it is destroyed before the tracker and the log it
    // points to.
    lark::WorkTracker work_;
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    std::mutex mutex_;
    std::vector<Received> received_;
};

TEST_F(HttpClientTest, PostReachesTheServerAndCompletesOnTheMainThread)
{
    lark::CurlHttpClient client(&work_, &log_);
    // Already percent-encoded, so the server must receive exactly these bytes; encoding them again
    // would turn each % into %25.
    const std::string body = "packge=com.morvane.versolark&comment=%E4%BD%A0%E5%A5%BD&userid=17";
    std::optional<lark::HttpResponse> response;
    std::thread::id completedOn;
    lark::HttpRequest request;
    request.url = url("/app/addComment.php");
    request.body = body;
    client.send(request, [&](const lark::HttpResponse& r) {
        // These locals need no lock: the callback runs inside runPosted, on the thread that is
        // waiting in deliverUntil.
        response = r;
        completedOn = std::this_thread::get_id();
    });

    ASSERT_TRUE(deliverUntil([&] { return response.has_value(); }));
    EXPECT_TRUE(response->succeeded);
    EXPECT_EQ(response->status, 200);
    EXPECT_EQ(response->body, "ok");
    EXPECT_FALSE(response->bodyCut);
    EXPECT_EQ(completedOn, std::this_thread::get_id());
    std::lock_guard lock(mutex_);
    ASSERT_EQ(received_.size(), 1u);
    // The request sets neither a method nor a content type, so this and the content type check
    // below pin the client's defaults.
    EXPECT_EQ(received_[0].method, "POST");
    EXPECT_EQ(received_[0].body, body);
    EXPECT_EQ(received_[0].contentType, "application/x-www-form-urlencoded");
}

TEST_F(HttpClientTest, EveryRequestIsLoggedWhenHandedOver)
{
    now_ = 12.5;
    lark::CurlHttpClient client(&work_, &log_);
    lark::HttpRequest request;
    request.url = url("/app/addComment.php");
    request.body = "packge=p&userid=";
    client.send(request);
    // Read straight after send, with no completion run in between, so the entry must have been
    // written by send itself.
    const auto entries = log_.entriesOf("http");
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].t, 12.5);
    EXPECT_EQ(entries[0].get("method"), "POST");
    EXPECT_EQ(entries[0].get("url"), request.url);
    EXPECT_EQ(entries[0].get("body"), "packge=p&userid=");
}

TEST_F(HttpClientTest, RequestsCompleteInOrderAndAnErrorStatusIsStillAReply)
{
    lark::CurlHttpClient client(&work_, &log_);
    std::vector<long> statuses;
    for (const char* path : {"/app/addComment.php", "/missing", "/app/addComment.php"}) {
        lark::HttpRequest request;
        request.method = std::string(path) == "/missing" ? "GET" : "POST";
        request.url = url(path);
        // A transport failure is recorded as -1, which no HTTP status can equal. The 404 must
        // therefore arrive as a reply that succeeded with status 404.
        client.send(request, [&](const lark::HttpResponse& r) { statuses.push_back(r.succeeded ? r.status : -1); });
    }
    ASSERT_TRUE(deliverUntil([&] { return statuses.size() == 3; }));
    EXPECT_EQ(statuses, (std::vector<long>{200, 404, 200}));
}

// One way for a server to fail: a refused connection, or one that opens and then stays quiet.
struct FailureCase {
    const char* name;
    bool silent;  // a server that never answers, else nothing listening
};

// Found by GoogleTest through the argument's type, so a failing case is shown by its name and not
// as raw bytes.
void PrintTo(const FailureCase& value, std::ostream* out)
{
    *out << value.name;
}

class HttpClientFailures : public HttpClientTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(HttpClientFailures, CompletesUnsucceededWithinTheTimeouts)
{
    SilentServer silent;
    // The silent server exists in both cases, but its port is used in just one; the other asks for
    // a port whose listener has been closed.
    const int port = GetParam().silent ? silent.port() : closedPort();
    lark::CurlHttpClient client(&work_, &log_);
    std::optional<lark::HttpResponse> response;
    lark::HttpRequest request;
    request.url = "http://127.0.0.1:" + std::to_string(port) + "/app/addJubao.php";
    request.body = "packge=p";
    // Both limits are one second. The check below allows ten, which leaves room for a slow machine
    // and still shows that the limits were applied.
    request.connectTimeoutSeconds = 1;
    request.totalTimeoutSeconds = 1;
    const auto started = std::chrono::steady_clock::now();
    client.send(request, [&](const lark::HttpResponse& r) { response = r; });

    ASSERT_TRUE(deliverUntil([&] { return response.has_value(); }));
    EXPECT_FALSE(response->succeeded);
    EXPECT_FALSE(response->error.empty());
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10));
}

INSTANTIATE_TEST_SUITE_P(Servers, HttpClientFailures,
                         ::testing::Values(FailureCase{"down", false}, FailureCase{"silent", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The headless host waits for tracked work at every frame: by default a
// request in flight does not count, so a frame never waits for the network.
TEST_F(HttpClientTest, RequestInFlightIsNotTrackedWork)
{
    // Declared before the client, so it is still listening when the client is destroyed at the end
    // of the test. That destruction must cut the request short, or the test would last up to the
    // 600 seconds set below.
    SilentServer silent;
    lark::CurlHttpClient client(&work_, &log_);
    lark::HttpRequest request;
    request.url = "http://127.0.0.1:" + std::to_string(silent.port()) + "/";
    request.connectTimeoutSeconds = 600;
    request.totalTimeoutSeconds = 600;
    client.send(request, [](const lark::HttpResponse&) {});
    // Would block far past the test's timeout if the request were tracked.
    work_.waitIdle();
    SUCCEED();
}

// A client that awaits answers counts each request until its answer, or
// its time-out, is posted: once the work is idle the completion is queued.
TEST_F(HttpClientTest, AnAwaitedAnswerIsPostedBeforeTheWorkIsIdle)
{
    SilentServer silent;
    // The third argument switches on the counting of requests as tracked work.
    lark::CurlHttpClient client(&work_, &log_, true);
    std::vector<lark::HttpResponse> responses;
    lark::HttpRequest answered;
    answered.url = url("/app/addComment.php");
    lark::HttpRequest unanswered;
    unanswered.url = "http://127.0.0.1:" + std::to_string(silent.port()) + "/";
    unanswered.connectTimeoutSeconds = 1;
    unanswered.totalTimeoutSeconds = 1;
    for (const lark::HttpRequest& request : {answered, unanswered}) {
        client.send(request, [&](const lark::HttpResponse& r) { responses.push_back(r); });
        // When this returns the completion is already posted, so a single runPosted delivers it
        // without polling. Each pass thus finishes its own request, which puts the answered one at
        // index 0 and the timed-out one at index 1.
        work_.waitIdle();
        work_.runPosted();
    }
    ASSERT_EQ(responses.size(), 2u);
    EXPECT_EQ(responses[0].status, 200);
    EXPECT_FALSE(responses[1].succeeded);
    // A request without a completion is not waited for.
    client.send(unanswered);
    work_.waitIdle();
}

TEST_F(HttpClientTest, DestroyingTheClientAbortsARequestInFlight)
{
    SilentServer silent;
    // Lives outside the inner block, so it is still valid if a completion were run after the
    // client is gone.
    bool completed = false;
    const auto started = std::chrono::steady_clock::now();
    {
        lark::CurlHttpClient client(&work_, &log_);
        lark::HttpRequest request;
        request.url = "http://127.0.0.1:" + std::to_string(silent.port()) + "/";
        // Far above the 20 seconds allowed below, so ending in time proves an abort and not a
        // time-out.
        request.totalTimeoutSeconds = 60;
        client.send(request, [&](const lark::HttpResponse&) { completed = true; });
    }
    // Runs whatever was posted, to show that the destroyed client left no completion behind.
    work_.runPosted();
    EXPECT_FALSE(completed);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(20));
}

TEST_F(HttpClientTest, OnlyWebSchemesAreFetched)
{
    lark::CurlHttpClient client(&work_, &log_);
    std::optional<lark::HttpResponse> response;
    lark::HttpRequest request;
    request.method = "GET";
    request.url = "file:///etc/hostname";
    // The refusal is still reported through the completion, so a caller waiting for an answer gets
    // one.
    client.send(request, [&](const lark::HttpResponse& r) { response = r; });
    ASSERT_TRUE(deliverUntil([&] { return response.has_value(); }));
    EXPECT_FALSE(response->succeeded);
    EXPECT_TRUE(response->body.empty());
}

// The reply is read to its end (status and success known) while only its
// start is kept.
TEST_F(HttpClientTest, OnlyTheStartOfALongReplyIsKept)
{
    lark::CurlHttpClient client(&work_, &log_);
    struct Case {
        std::size_t kept;
    } cases[] = {{64 * 1024}, {0}};
    // The first case keeps 65536 bytes of the 32 MiB reply, the second none at all. In both the
    // status must be 200 and bodyCut set, so dropping bytes must not be treated as a failed
    // transfer.
    for (const Case& c : cases) {
        std::optional<lark::HttpResponse> response;
        lark::HttpRequest request;
        request.method = "GET";
        request.url = url("/long");
        request.maxKeptBodyBytes = c.kept;
        client.send(request, [&](const lark::HttpResponse& r) { response = r; });
        ASSERT_TRUE(deliverUntil([&] { return response.has_value(); }));
        EXPECT_TRUE(response->succeeded) << response->error;
        EXPECT_EQ(response->status, 200);
        EXPECT_EQ(response->body, std::string(c.kept, 'x'));
        EXPECT_TRUE(response->bodyCut);
    }
}

}  // namespace
