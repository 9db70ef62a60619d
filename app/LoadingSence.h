// The first screen: preloads the 48 shared images (with the percentage
// shown) and four effects, then hands over to the main menu without a
// transition and starts the thread that copies the content databases into
// the writable directory when they are missing or damaged there.
#pragma once

#include "app/Sence.h"

#include <string>
#include <vector>

namespace lark {
class Files;
class Label;
class Texture;
}  // namespace lark

class LoadingSence : public Sence<LoadingSence> {
public:
    static constexpr const char* kClassName = "LoadingSence";
    // Number of module cards of the module selection.
    static int objNum;

    static lark::Scene* createScene() { return sceneWithNewScreen(); }
    // The images requested, in order.
    static const std::vector<std::string>& preloadList();
    static const std::vector<std::string>& contentDatabases();

    // The percentage shown after `loaded` of `total` images: the product
    // in single precision, cut toward zero.
    static int progressPercent(int loaded, int total);
    // One delivered image (nullptr when it failed to load).
    void loadingCallBack(lark::Texture* image);

    // The copy thread's body; works on its own copy of the file utilities.
    static void preDBThread(const lark::Files& files);
    static bool isFileExistInWritablePath(const lark::Files& files, const char* name);
    // Copies the asset `name` so that it appears whole or not at all.
    static bool copyFileToWritablePath(const lark::Files& files, const std::string& name);

private:
    friend class Sence<LoadingSence>;
    LoadingSence()
        : Sence({.interval = 0, .music = Music::Leave, .ownMusic = nullptr, .seedRandom = false, .listeners = false})
    {
    }
    bool build() override;
    void handOver();

    lark::Label* loadingLabel = nullptr;
    lark::Label* progressLabel = nullptr;
    int totalCount = 0;
    int loadedCount = 0;
};
