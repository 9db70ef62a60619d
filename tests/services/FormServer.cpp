/*
 * Runs an HTTP server on its own thread and passes its record of posts to the test thread under
 * one mutex, with a condition variable to wake a waiting test. The port is bound before the thread
 * starts, so it is known once the constructor returns. The second server is a bare listening
 * socket.
 */
#include "tests/services/FormServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <stdexcept>

namespace {

// "a=1&b" gives (a, 1) and (b, empty); an empty body still gives one pair of empty strings.
std::vector<std::pair<std::string, std::string>> decodeFields(const std::string& body)
{
    std::vector<std::pair<std::string, std::string>> fields;
    std::size_t start = 0;
    while (start <= body.size()) {
        // Clamping matters: npos + 1 wraps to 0, and the loop would start over without end.
        const std::size_t end = std::min(body.find('&', start), body.size());
        const std::string field = body.substr(start, end - start);
        const std::size_t equals = field.find('=');
        fields.emplace_back(
            httplib::detail::decode_url(field.substr(0, equals), true),
            equals == std::string::npos ? std::string() : httplib::detail::decode_url(field.substr(equals + 1), true));
        start = end + 1;
    }
    return fields;
}

}  // namespace

FormServer::FormServer()
{
    server_.Post(R"(/app/.*)", [this](const httplib::Request& request, httplib::Response& response) {
        {
            std::lock_guard lock(mutex_);
            posts_.push_back(
                {request.path, request.get_header_value("Content-Type"), request.body, decodeFields(request.body)});
        }
        arrived_.notify_all();
        response.status = status_;
        response.set_content("ok", "text/plain");
    });
    server_.Get("/barrier",
                [](const httplib::Request&, httplib::Response& response) { response.set_content("ok", "text/plain"); });
    port_ = server_.bind_to_any_port("127.0.0.1");
    if (port_ <= 0) throw std::runtime_error("cannot bind the test server");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    // stop() is ignored until the server runs.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!server_.is_running() && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
}

FormServer::~FormServer()
{
    // The thread sits in listen_after_bind() until the server stops, so joining first would hang.
    server_.stop();
    thread_.join();
}

std::vector<ReceivedPost> FormServer::posts()
{
    std::lock_guard lock(mutex_);
    return posts_;
}

bool FormServer::waitForPosts(std::size_t count, int milliseconds)
{
    std::unique_lock lock(mutex_);
    return arrived_.wait_for(lock, std::chrono::milliseconds(milliseconds), [&] { return posts_.size() >= count; });
}

SilentServer::SilentServer()
{
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(fd_, 4) != 0)
        throw std::runtime_error("cannot listen on the loopback");
    // The address was bound with port 0, so the kernel chose one; it is read back here.
    socklen_t length = sizeof address;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
}

SilentServer::~SilentServer()
{
    ::close(fd_);
}

int closedPort()
{
    // The port number is copied out before the destructor closes the socket, which leaves the port
    // without a listener.
    SilentServer taken;
    return taken.port();
}
