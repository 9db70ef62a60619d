// Peak memory of text and answers that are far longer than the app can use:
// an author label of 30,000 characters drawn once, and a 256 MiB HTTP
// reply read by the client. The counters are the process's peak resident
// set before the case and after it, in MiB. Peak RSS is per process, so run
// one case a process:
//   build/release/bench/reliability/bench_reliability --benchmark_filter=LongAuthorLabel
//   build/release/bench/reliability/bench_reliability --benchmark_filter=LongReply
#include "engine/backends/headless/HeadlessHost.h"
#include "engine/core/Director.h"
#include "engine/core/Label.h"
#include "engine/core/Scene.h"
#include "engine/core/WorkTracker.h"
#include "engine/services/CurlHttpClient.h"
#include "engine/testing/TempDir.h"

#include <benchmark/benchmark.h>
#include <httplib.h>
#include <sys/resource.h>

#include <chrono>
#include <optional>
#include <thread>

namespace lark {
namespace {

double peakResidentMiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // KiB on Linux
}

void BM_LongAuthorLabel(benchmark::State& state)
{
    testing::TempDir assets, data;
    HeadlessHost host(HostOptions{{1280, 720}, assets.path(), data.path()});
    std::string name;
    for (int i = 0; i < 30000; ++i) name += "李";
    state.counters["before_MiB"] = peakResidentMiB();
    for (auto _ : state) {
        Scene* scene = Scene::create();
        // As the player shows an author: font size 50, no box.
        Label* author = Label::createWithSystemFont(name, "Arial", 50);
        author->setPosition(640, 360);
        scene->addChild(author);
        host.runScene(scene);
        host.frame();
        host.engine().director().draw(*host.engine().renderer());
        state.counters["label_width"] = author->getContentSize().width;
    }
    state.counters["peak_MiB"] = peakResidentMiB();
}
BENCHMARK(BM_LongAuthorLabel)->Iterations(1)->Unit(benchmark::kMillisecond);

constexpr std::size_t kReplyBytes = 256u << 20;

void BM_LongReply(benchmark::State& state)
{
    httplib::Server server;
    server.Get("/long", [](const httplib::Request&, httplib::Response& response) {
        response.set_chunked_content_provider("text/plain", [](std::size_t sent, httplib::DataSink& sink) {
            if (sent >= kReplyBytes) {
                sink.done();
                return true;
            }
            const std::string chunk(256 * 1024, 'x');
            return sink.write(chunk.data(), chunk.size());
        });
    });
    const int port = server.bind_to_any_port("127.0.0.1");
    std::thread serving([&] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::yield();

    state.counters["before_MiB"] = peakResidentMiB();
    for (auto _ : state) {
        WorkTracker work;
        CurlHttpClient client(&work, nullptr);
        HttpRequest request;
        request.method = "GET";
        request.url = "http://127.0.0.1:" + std::to_string(port) + "/long";
        std::optional<HttpResponse> response;
        client.send(request, [&](const HttpResponse& r) { response = r; });
        while (!response) {
            work.runPosted();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        state.counters["kept_bytes"] = static_cast<double>(response->body.size());
    }
    state.counters["peak_MiB"] = peakResidentMiB();
    server.stop();
    serving.join();
}
BENCHMARK(BM_LongReply)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lark

BENCHMARK_MAIN();
