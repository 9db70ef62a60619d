#include "engine/backends/sdl/DesktopHost.h"
#include "engine/backends/sdl/SdlRenderer.h"
#include "engine/core/EventLog.h"
#include "engine/testing/AppHarness.h"
#include "tests/engine/host/ProbeApp.h"
#include "tests/engine/render/TestImages.h"

#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>

extern char** environ;

namespace lark::testing {
namespace {

// An X server of our own; Xvfb picks a free display and writes its number
// to our pipe once it accepts clients.
class Xvfb {
public:
    Xvfb()
    {
        int fds[2];
        if (pipe(fds) != 0) return;
        std::string fd = std::to_string(fds[1]);
        std::vector<std::string> args = {"Xvfb", "-displayfd", fd, "-screen", "0", "1024x768x24", "-nolisten", "tcp"};
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        if (posix_spawn(&pid_, kBinary, nullptr, nullptr, argv.data(), environ) != 0) pid_ = 0;
        close(fds[1]);
        char buffer[32] = {};
        const ssize_t got = pid_ ? read(fds[0], buffer, sizeof buffer - 1) : 0;
        close(fds[0]);
        if (got > 0) display_ = ":" + std::string(buffer, buffer + got - (buffer[got - 1] == '\n' ? 1 : 0));
    }
    ~Xvfb()
    {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
    static bool installed() { return std::filesystem::exists(kBinary); }
    const std::string& display() const { return display_; }

private:
    static constexpr const char* kBinary = "/usr/bin/Xvfb";
    pid_t pid_ = 0;
    std::string display_;
};

// Runs `body` on the X display in a child process that ends with _exit: the
// X and GL libraries keep per-process caches that the leak checker would
// report, and SDL unloads them before it could name them. The child's exit
// code: body's answer, 2 when it threw; -1 when the child went wrong.
int exitCodeInChild(const std::string& display, const std::function<int()>& body)
{
    const pid_t child = fork();
    if (child == 0) {
        setenv("DISPLAY", display.c_str(), 1);
        setenv("SDL_VIDEODRIVER", "x11", 1);
        int code = 1;
        try {
            code = body();
        } catch (const std::exception&) {
            code = 2;
        }
        _exit(code);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

// Runs the probe app in a real window for five frames and saves the last
// frame as a PNG.
int runWindowInChild(const std::string& display, const std::string& assets, const std::string& data,
                     const std::string& framePng)
{
    return exitCodeInChild(display, [&] {
        DesktopHost host(HostOptions{{320, 200}, assets, data});
        host.renderer().setKeepsFrames(true);
        ProbeApp app;
        const bool ran = host.run(app, 5) == 0;
        const bool timed = std::abs(host.engine().director().getTime() - 5 * 0.025) < 1e-5;
        const bool sized = host.engine().director().getWinSize() == Size(320, 200);
        return ran && timed && sized && host.renderer().readOutput().savePng(framePng) ? 0 : 3;
    });
}

TEST(DesktopHostTest, ARealWindowOpensAndDrawsUnderXvfb)
{
    if (!Xvfb::installed()) GTEST_SKIP() << "Xvfb is not installed";
    Xvfb server;
    ASSERT_FALSE(server.display().empty()) << "Xvfb did not start";
    TempDir assets, data;
    solidImage(40, 40, {0, 255, 0, 255}).savePng(assets.path() + "probe.png");
    const std::string framePng = data.path() + "frame.png";
    ASSERT_EQ(runWindowInChild(server.display(), assets.path(), data.path(), framePng), 0);
    auto frame = Image::decodeFile(framePng);
    ASSERT_TRUE(frame);
    ASSERT_EQ(frame->width, 320);
    ASSERT_EQ(frame->height, 200);
    EXPECT_EQ(pixelAt(*frame, 160, 100), (Color4B{0, 255, 0, 255}));
    EXPECT_EQ(pixelAt(*frame, 5, 5), (Color4B{0, 0, 0, 255}));
}

// Ctrl+V and Shift+Insert, as the window receives them, paste the system
// clipboard's text into the text input target; V alone and Insert alone do
// not. Exit code 0 when the log shows exactly the two pastes.
int pasteInChild(const std::string& display, const std::string& assets, const std::string& data)
{
    return exitCodeInChild(display, [&] {
        DesktopHost host(HostOptions{{320, 200}, assets, data});
        ProbeApp app;
        host.run(app, 1);
        SDL_SetClipboardText("粘贴 ok");
        const auto press = [](SDL_Keycode key, Uint16 mod) {
            SDL_Event event{};
            event.type = SDL_KEYDOWN;
            event.key.state = SDL_PRESSED;
            event.key.keysym.sym = key;
            event.key.keysym.mod = mod;
            SDL_PushEvent(&event);
        };
        press(SDLK_v, KMOD_LCTRL);
        press(SDLK_v, KMOD_NONE);
        press(SDLK_INSERT, KMOD_RSHIFT);
        press(SDLK_INSERT, KMOD_NONE);
        host.frame();
        std::vector<std::string> texts;
        for (const auto& entry : host.engine().log().entriesOf("text")) texts.push_back(entry.get("value"));
        return texts == std::vector<std::string>{"<paste>粘贴 ok", "<paste>粘贴 ok"} ? 0 : 3;
    });
}

TEST(DesktopHostTest, PasteKeysPasteTheSystemClipboardUnderXvfb)
{
    if (!Xvfb::installed()) GTEST_SKIP() << "Xvfb is not installed";
    Xvfb server;
    ASSERT_FALSE(server.display().empty()) << "Xvfb did not start";
    TempDir assets, data;
    solidImage(40, 40, {0, 255, 0, 255}).savePng(assets.path() + "probe.png");
    EXPECT_EQ(pasteInChild(server.display(), assets.path(), data.path()), 0);
}

}  // namespace
}  // namespace lark::testing
