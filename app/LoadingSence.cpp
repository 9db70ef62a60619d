#include "app/LoadingSence.h"

#include "app/ChoiceDialog.h"
#include "app/ModuleRegistry.h"
#include "app/TextUtils.h"
#include "data/PackageCheck.h"
#include "engine/core/Audio.h"
#include "engine/core/ConfigDictionary.h"
#include "engine/core/Director.h"
#include "engine/core/Engine.h"
#include "engine/core/EventLog.h"
#include "engine/core/Files.h"
#include "engine/core/Label.h"
#include "engine/core/Scene.h"
#include "engine/core/TextureCache.h"
#include "engine/core/WorkTracker.h"
#include "menu/MenuSence.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>

namespace {

// Over the screen's own dialogs and the parent gate.
constexpr int kDamagedZOrder = 100;

// The screen being shown (the one coming in while a transition runs), or
// null where that scene holds none.
SenceBase* shownScreen(lark::Engine& engine)
{
    lark::Scene* scene = engine.director().getCurrentScene();
    for (lark::Node* child : scene ? scene->getChildren() : std::vector<lark::Node*>{})
        if (auto* screen = dynamic_cast<SenceBase*>(child)) return screen;
    return nullptr;
}

std::vector<std::string> buildPreloadList()
{
    std::vector<std::string> names = {"btn_exit.png",
                                      "btn_fallback.png",
                                      "btn_main.png",
                                      "btn_next.png",
                                      "btn_prev.png",
                                      "btn_retry.png",
                                      "btn_sound_close.png",
                                      "btn_sound_open.png",
                                      "btn_start.png",
                                      "btn_start1.png",
                                      "ball.png",
                                      "ball_selected.png",
                                      "game_gate.png",
                                      "game_time.png",
                                      "game_top.png",
                                      "gatebg.png",
                                      "menubg.png",
                                      "progess.png",
                                      "progessbg.png",
                                      "resultbg.png",
                                      "resultbg_fail.png",
                                      "resultbg_finish.png",
                                      "resultbg_success.png",
                                      "sunshine.png",
                                      "yszc_bg.png",
                                      "yszc_btn_cancel.png",
                                      "yszc_btn_ok.png",
                                      "yszc_showbtn1.png",
                                      "yszc_showbtn2.png",
                                      "yszc_blackbg.png",
                                      "yszc_btn_back.png",
                                      "yszc_btn_second_exit.png",
                                      "yszc_btn_second_ok.png"};
    for (int i = 1; i <= 3; ++i) names.push_back(composeName("bigboom_", i, ".png"));
    for (int i = 1; i <= 4; ++i) {
        names.push_back(composeName("fog_", i, ".png"));
        names.push_back(composeName("star_ani", i, ".png"));
    }
    for (int i = 1; i <= 4; ++i) names.push_back(composeName("title_", i, ".png"));
    return names;
}

const char* const kEffects[] = {"ef_btn.mp3", "ef_clock.mp3", "ef_gamebtn.mp3", "ef_wrong.mp3"};

}  // namespace

const std::vector<std::string>& LoadingSence::preloadList()
{
    static const std::vector<std::string> names = buildPreloadList();
    return names;
}

bool LoadingSence::build()
{
    addBackground("menubg.png", false);
    loadingLabel = addLabel(text("loading"), 30, 50, 55, 1, 0);
    progressLabel = addLabel("0%", 30, 50, 45, 1, 0);

    totalCount = static_cast<int>(preloadList().size());
    loadedCount = 0;
    startCopy();
    // A copy slower than the images keeps the screen until it is done.
    schedule([this](float) { showProgress(); }, 0, "copy_progress");
    lark::TextureCache& textures = lark::Engine::current().textures();
    for (const std::string& name : preloadList())
        textures.addImageAsync(name, [this](lark::Texture* image) { loadingCallBack(image); });

    lark::SimpleAudioPlayer& audio = lark::Engine::current().audio();
    for (const char* effect : kEffects) audio.preloadEffect(effect);
    return true;
}

int LoadingSence::progressPercent(int loaded, int total)
{
    return static_cast<int>(static_cast<float>(loaded) / static_cast<float>(total) * 100);
}

void LoadingSence::loadingCallBack(lark::Texture*)
{
    ++loadedCount;
    showProgress();
}

void LoadingSence::showProgress()
{
    if (handedOver) return;
    const int copied = copyPercent->load();
    progressLabel->setString(int2str(std::min(progressPercent(loadedCount, totalCount), copied)) + "%");
    if (loadedCount == totalCount && copied == 100) handOver();
}

void LoadingSence::startCopy()
{
    lark::Engine& engine = lark::Engine::current();
    // The thread may outlive this screen: it gets copies, never `this`.
    engine.work().runDetached([files = engine.files(), percent = copyPercent] {
        preDBThread(files);
        percent->store(100);
    });
}

void LoadingSence::handOver()
{
    handedOver = true;
    unschedule("copy_progress");
    lark::Engine::current().director().replaceScene(MenuSence::createScene());
    startPackageCheck();
}

// The check reads the whole file, so it runs once per package (its stamp
// keeps the verdict) and never before the menu; a package that fails gets
// no stamp and is checked again next launch.
void LoadingSence::startPackageCheck()
{
    lark::Engine& engine = lark::Engine::current();
    lark::WorkTracker& work = engine.work();
    work.runDetached([&work, files = engine.files()] {
        for (const std::string& name : module_registry::contentDatabases()) {
            const std::string packaged = files.fullPathForFilename(name);
            if (!files.isFileExist(packaged) || content_db::checkedBefore(files.getWritablePath(), name, packaged))
                continue;
            if (content_db::isSound(packaged)) {
                content_db::recordSound(files.getWritablePath(), name, packaged);
                continue;
            }
            files.markPackageDamaged(name);
            work.post([name, packaged] { tellDamagedPackage(name, packaged); });
        }
    });
}

// Over the screen shown when the check ends, as the other dialogs: it stays
// until the parent taps 知道了 ("dialog.ok"), and nothing under it takes a
// tap meanwhile. The poem lists say it too from then on.
void LoadingSence::tellDamagedPackage(const std::string& name, const std::string& path)
{
    std::fprintf(stderr, "versolark: the content file %s is damaged; reinstall the app\n", path.c_str());
    lark::Engine& engine = lark::Engine::current();
    engine.log().write("content_damaged", {{"file", name}});
    SenceBase* screen = shownScreen(engine);
    if (!screen) return;
    ChoiceDialog* notice = ChoiceDialog::create(*screen);
    notice->setName("content.damaged");
    notice->setLocalZOrder(kDamagedZOrder);
    notice->ask(engine.config().getString("content_damaged"),
                {{"dialog.ok", engine.config().getString("dialog_ok"), nullptr}});
}

// The writable folder holds a link to each packaged database: made in one
// rename, whatever the database's size, and reading the package as it is
// now, an updated one included. Where the folder takes no link, the screens
// read the packaged file in place (ResourcesDbSqliteManager::pathToRead), so
// nothing is copied; a copy that an earlier launch made there, which would
// hide an updated package, goes with its stamp.
void LoadingSence::preDBThread(const lark::Files& files)
{
    for (const std::string& name : module_registry::contentDatabases()) {
        const std::string packaged = files.fullPathForFilename(name), copy = files.getWritablePath() + name;
        // A database missing from the package is tried again next launch.
        if (!files.isFileExist(packaged) || files.isLinkTo(copy, packaged)) continue;
        const bool linked = files.linkFile(packaged, copy);
        files.removeFile(copy + kCopyStampSuffix);
        if (!linked && isFileExistInWritablePath(files, name.c_str())) files.removeFile(copy);
    }
}

bool LoadingSence::isFileExistInWritablePath(const lark::Files& files, const char* name)
{
    return files.isFileExist(files.getWritablePath() + name);
}
