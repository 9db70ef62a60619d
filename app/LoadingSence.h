// The first screen: preloads the 48 shared images and four effects while a
// thread links the content databases into the writable directory when they
// are missing or not the packaged ones there (where it takes no link, the
// packaged files are read in place), shows the percentage of the slower of
// the two, and hands over to the main menu without a transition once both
// are done.
#pragma once

#include "app/Sence.h"
#include "engine/core/Files.h"

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace lark {
class Label;
class Texture;
}  // namespace lark

class LoadingSence : public Sence<LoadingSence> {
public:
    static constexpr const char* kClassName = "LoadingSence";

    static lark::Scene* createScene() { return sceneWithNewScreen(); }
    // The images requested, in order.
    static const std::vector<std::string>& preloadList();

    // The percentage shown after `loaded` of `total` images: the product
    // in single precision, cut toward zero.
    static int progressPercent(int loaded, int total);
    // One delivered image (nullptr when it failed to load).
    void loadingCallBack(lark::Texture* image);

    // The database thread's body; works on its own copy of the file
    // utilities.
    static void preDBThread(const lark::Files& files);
    static bool isFileExistInWritablePath(const lark::Files& files, const char* name);
    // Beside a copy of a database that earlier launches made where the
    // folder took no link: what it was copied from.
    static constexpr const char* kCopyStampSuffix = ".stamp";

private:
    friend class Sence<LoadingSence>;
    LoadingSence()
        : Sence({.interval = 0, .music = Music::Leave, .ownMusic = nullptr, .seedRandom = false, .listeners = false})
    {
    }
    bool build() override;
    void startCopy();
    void showProgress();
    void handOver();
    // Checks each packaged database not checked before, off the main thread
    // once the menu shows; a damaged one is told over whatever screen shows.
    static void startPackageCheck();
    static void tellDamagedPackage(const std::string& name, const std::string& path);

    // Shared with the copy thread, which may outlive the screen: the
    // copy's percentage, 100 when it is done.
    std::shared_ptr<std::atomic<int>> copyPercent = std::make_shared<std::atomic<int>>(0);
    bool handedOver = false;

    lark::Label* loadingLabel = nullptr;
    lark::Label* progressLabel = nullptr;
    int totalCount = 0;
    int loadedCount = 0;
};
