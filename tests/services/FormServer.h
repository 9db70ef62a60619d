// A real HTTP server on 127.0.0.1 that records every form post it gets and
// answers with the status it is told (200 unless told otherwise), and the
// two ways a service fails without answering: a port where nothing listens and a
// socket that accepts connections but never answers.
#pragma once

#include <httplib.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

struct ReceivedPost {
    std::string path, contentType, body;
    // The body's fields in order, decoded by the server library.
    std::vector<std::pair<std::string, std::string>> fields;
};

class FormServer {
public:
    FormServer();
    ~FormServer();
    FormServer(const FormServer&) = delete;
    FormServer& operator=(const FormServer&) = delete;

    std::string baseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }
    std::vector<ReceivedPost> posts();
    // Waits briefly for the server thread to have `count` posts.
    bool waitForPosts(std::size_t count, int milliseconds);
    void answerWith(int status) { status_ = status; }

private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable arrived_;
    std::vector<ReceivedPost> posts_;
    std::atomic<int> status_{200};
};

// Listens on the loopback without ever accepting: connections complete in
// the kernel and requests get no answer.
class SilentServer {
public:
    SilentServer();
    ~SilentServer();
    SilentServer(const SilentServer&) = delete;
    SilentServer& operator=(const SilentServer&) = delete;
    int port() const { return port_; }

private:
    int fd_ = -1;
    int port_ = 0;
};

// A loopback port that was free a moment ago: nothing listens there.
int closedPort();
