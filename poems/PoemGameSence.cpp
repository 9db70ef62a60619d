#include "poems/PoemGameSence.h"

#include "app/GameUtil.h"
#include "app/Learning.h"
#include "app/TextUtils.h"
#include "data/PinyinAlignment.h"
#include "data/ResourcesDbSqliteManager.h"
#include "engine/core/Action.h"
#include "engine/core/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/EventLog.h"
#include "engine/core/Files.h"
#include "engine/core/Label.h"
#include "engine/core/SettingsStore.h"
#include "engine/core/Sprite.h"
#include "engine/core/TextureCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/TextFloor.h"
#include "poems/PoemRecordingLines.h"
#include "poems/PoemRubyText.h"
#include "poems/PoemSettings.h"
#include "poems/PoemText.h"
#include "poems/RecitationControls.h"
#include "poems/RecitationMask.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>

namespace {
constexpr const char* kTabNames[4] = {"yiwen", "zhushi", "shangxi", "zuozhe"};
constexpr const char* kTabNodes[4] = {"player.tab.translation", "player.tab.notes", "player.tab.appreciation",
                                      "player.tab.author"};
constexpr float kTabY[4] = {67, 52, 37, 22};
constexpr lark::Color3B kWhite{255, 255, 255};
// The pinyin's font size, in parts of the characters' size.
constexpr float kPinyinPart = 0.5f;
// How far below the title's centre its characters end, in parts of its font
// size (the label scale 0.5 halves the label's line of 1.25).
constexpr float kTitleDrop = 0.3125f;
// The poem text's view and the height of what it scrolls, in design pixels.
constexpr lark::Size kPoemView{410, 230};
constexpr float kPoemContentHeight = 1500;
// How far the detail text keeps from its panel's sides, in design pixels.
constexpr float kDetailInset = 15;
// A hidden character tapped shows this long.
constexpr float kRevealSeconds = 2;
constexpr float kStickerSeconds = 3;

lark::AudioEngine& audioEngine()
{
    return lark::Engine::current().audioEngine();
}
}  // namespace

void PoemGameSence::string_replace(std::string& text, const std::string& from, const std::string& to)
{
    ::string_replace(text, from, to);
}

PoemGameSence::PoemGameSence(const PoemModuleDescriptor& module, int poemId)
    : SenceBase({.interval = 0.1f}), module(module), shiCiId(poemId)
{
}

PoemGameSence::~PoemGameSence()
{
    // A screen replaced before it was shown never leaves the stage; its
    // recording and end handler must not outlive it either.
    lark::Engine* engine = lark::Engine::currentOrNull();
    lark::AudioEngine* audio = engine ? engine->audioEngineIfAny() : nullptr;
    if (audioId != lark::AudioEngine::kInvalidId && audio) audio->stop(audioId);
}

bool PoemGameSence::build()
{
    dbManager = std::make_unique<ResourcesDbSqliteManager>();
    textColor = {0, 0, 0};
    addBackground(module.named("_gamebg.png"), false);
    backButton = addSprite("btn_fallback4.png", 93, 90, 0.9f, 0, false);
    backButton->setName("back");
    stretchToWindow(addSprite(module.named("_game_topbg.png"), 34, 45, 0.7f, 0, false), 0.7f, 0.7f);
    poem = poem_queries::loadPoem(*dbManager, module, shiCiId);
    showPinyin = PoemSettings(module, lark::Engine::current().settings()).showPinyin();
    recorded = hasRecording();
    if (recorded)
        lineStarts = poem_recording_lines::readLineStarts(*dbManager, module, shiCiId, PoemVoice::lineCountOf(poem));
    addTitle();
    addPoemTextPanel();
    addDetailPanel();
    addTabs();
    addTransport();
    addRecitation();
    playVoice();
    return true;
}

void PoemGameSence::addTitle()
{
    const poem_text::TitleStyle style = poem_text::titleStyle(poem.title);
    const std::optional<std::vector<pinyin_alignment::RubyCell>> ruby =
        showPinyin ? pinyin_alignment::alignLine(poem.title, poem.titlePinyin) : std::nullopt;
    lark::Rect titleBox;
    if (ruby) {
        // The text's box is as wide as the panel; its characters are the title.
        const PoemRubyText* title = addRubyTitle(*ruby, style);
        float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
        for (const lark::Label* label : title->lineLabels(0)) {
            if (label->getSystemFontSize() != style.fontSize) continue;  // a syllable
            const lark::Size size = label->getContentSize();
            const lark::Vec2 low = label->convertToWorldSpace({0, 0});
            const lark::Vec2 high = label->convertToWorldSpace({size.width, size.height});
            left = std::min(left, low.x);
            right = std::max(right, high.x);
            bottom = std::min(bottom, low.y);
            top = std::max(top, high.y);
        }
        if (right > left) titleBox = {left, bottom, right - left, top - bottom};
    } else {
        const lark::Size box = style.wraps ? lark::Size{800, 150} : lark::Size{};
        lark::Label* title = lark::Label::createWithSystemFont(poem.title, "Arial", style.fontSize, box,
                                                               lark::TextHAlignment::Center, lark::TextVAlignment::Top);
        title->setPosition(percent(34, 75));
        setScaleFactor(title, 0.5f);
        title->setTextColor({textColor.r, textColor.g, textColor.b, 255});
        addChild(title);
        titleBox = title->getBoundingBox();
    }
    if (poem.variant) addVariantMark(titleBox);
    addLabel(poem.author, 50, 34, 66.5f, 0.5f, 0, textColor);
}

// A variant's title keeps its text; a small seal-red 异文 beside it says so.
void PoemGameSence::addVariantMark(const lark::Rect& box)
{
    lark::Label* mark = addLabel("异文", 36, 0, 0, 0.5f, 0, {178, 34, 34});
    mark->setName("title.variant");
    mark->setAnchorPoint({0.0f, 0.5f});
    mark->setPosition(box.maxX() + 12 * designScale(), box.minY() + box.size.height / 2);
}

// The title with its pinyin grows upwards from where the plain title's
// characters end, so it stays clear of the author below.
PoemRubyText* PoemGameSence::addRubyTitle(const std::vector<pinyin_alignment::RubyCell>& cells,
                                          const poem_text::TitleStyle& style)
{
    PoemRubyText::Style ruby;
    ruby.fontSize = style.fontSize;
    ruby.pinyinSize = pinyinSizeFor(style.fontSize);
    ruby.width = 800;
    ruby.lineGap = 0;
    ruby.color = {textColor.r, textColor.g, textColor.b, 255};
    PoemRubyText* title = PoemRubyText::create({cells}, ruby);
    title->setAnchorPoint({0.5f, 0.0f});
    const lark::Vec2 centre = percent(34, 75);
    title->setPosition(centre.x, centre.y - style.fontSize * kTitleDrop * designScale());
    setScaleFactor(title, 0.5f);
    addChild(title);
    return title;
}

// Both ruby texts are drawn at half the design scale: the pinyin is half
// its characters' size, never under the floor of ruby.
float PoemGameSence::pinyinSizeFor(float fontSize) const
{
    const float unitsToWindow = 0.5f * designScale();
    return lark::ui::TextFloor::fontSizeFor(fontSize * kPinyinPart, unitsToWindow,
                                            lark::ui::TextFloor::ruby(winSize, fontSize * unitsToWindow));
}

void PoemGameSence::addPoemTextPanel()
{
    lark::ui::Layout* container = lark::ui::Layout::create();
    container->setContentSize({kPoemView.width, kPoemContentHeight});
    // Every verse is followed by an empty line; the text is cut where the
    // container ends.
    PoemRubyText::Style style;
    style.fontSize = 49;
    style.pinyinSize = pinyinSizeFor(style.fontSize);
    style.width = 820;
    style.showPinyin = showPinyin;
    style.color = {textColor.r, textColor.g, textColor.b, 255};
    verseCells = pinyin_alignment::alignLines(poem.content, poem.contentPinyin);
    verses = PoemRubyText::create(verseCells, style, 3000);
    verses->setName("player.verses");
    verses->setAnchorPoint({0.5f, 1.0f});
    verses->setPosition(kPoemView.width / 2, kPoemContentHeight);
    verses->setScale(0.5f);
    container->addChild(verses);

    panel = addPanelView(kPoemView, 9, 13, container);
    const lark::Size view = panel->getViewSize();
    container->setContentSize({view.width, kPoemContentHeight});
    verses->setPosition(view.width / 2, kPoemContentHeight);
    panel->setDirection(lark::ui::ScrollView::Direction::BOTH);
    panel->setContentOffset({0, view.height - kPoemContentHeight}, false);
}

void PoemGameSence::addDetailPanel()
{
    lark::Sprite* background = addSprite(module.named("_game_rightbg.png"), 82, 43, 1, 0, false);
    stretchToWindow(background, 0.78f, 0.85f);
    lark::ui::Layout* container = lark::ui::Layout::create();
    container->setContentSize({desViewSize.width, desContentHeight});
    // The text keeps off the panel's rim.
    desLabel = lark::Label::createWithSystemFont("", "Arial", 36,
                                                 {(desViewSize.width - 2 * kDetailInset) * 2, desContentHeight * 2},
                                                 lark::TextHAlignment::Left, lark::TextVAlignment::Top);
    desLabel->setScale(0.5f);
    desLabel->setTextColor({textColor.r, textColor.g, textColor.b, 255});
    desLabel->setVisible(true);
    container->addChild(desLabel);

    desScrollView = addPanelView(desViewSize, 68.5f, 4.5f, container);
    // Centred on the panel (at 82 %), which the view is not.
    container->setContentSize({desScrollView->getViewSize().width, desContentHeight});
    desLabel->setPosition(percent(82 - 68.5f, 0).x / designScale(), desContentHeight / 2);
    showDetailTop();
}

// The text views keep their fraction of the window, as their panels do, and
// their text its shape; the lower left corner sits at (x %, y %).
lark::ui::ScrollView* PoemGameSence::addPanelView(lark::Size designBox, float x, float y, lark::Node* container)
{
    lark::ui::ScrollView* view = lark::ui::ScrollView::create({}, container);
    setViewBox(view, designBox);
    view->setPosition(percent(x, y));
    view->setBounceEnabled(true);
    view->setSwallowTouches(false);
    addChild(view);
    return view;
}

void PoemGameSence::showDetailTop()
{
    desScrollView->setContentOffset({0, desScrollView->getViewSize().height - desContentHeight}, false);
}

void PoemGameSence::addTabs()
{
    for (int i = 0; i < 4; ++i) {
        const std::string plain = module.named("_game_thebtn_") + kTabNames[i];
        tabs[i] = lark::ui::Button::create(plain + ".png", plain + "_light.png");
        tabs[i]->setPosition(percent(63, kTabY[i]));
        setScaleFactor(tabs[i], 0.6f);
        tabs[i]->setTag(i + 1);
        tabs[i]->setName(kTabNodes[i]);
        tabs[i]->addTouchEventListener(
            [this](lark::Ref* sender, lark::ui::Widget::TouchEventType type) { onTypeButtonClicked(sender, type); });
        addChild(tabs[i]);
        if (i == 0) selectTab(1);
    }
}

void PoemGameSence::selectTab(int tag)
{
    for (int i = 0; i < 4; ++i) {
        if (!tabs[i]) continue;
        const std::string plain = module.named("_game_thebtn_") + kTabNames[i];
        tabs[i]->loadTextureNormal(i + 1 == tag ? plain + "_light.png" : plain + ".png");
    }
    updateDesLabel(tag);
}

void PoemGameSence::onTypeButtonClicked(lark::Ref* sender, lark::ui::Widget::TouchEventType type)
{
    if (type != lark::ui::Widget::TouchEventType::ENDED) return;
    SenceBase::playButtonSound();
    selectTab(static_cast<lark::Node*>(sender)->getTag());
}

void PoemGameSence::updateDesLabel(int type)
{
    const std::string* texts[4] = {&poem.translation, &poem.notes, &poem.appreciation, &poem.biography};
    const bool known = type >= 1 && type <= 4;
    const std::string shown = known ? *texts[type - 1] : std::string();
    // A tab without its text says so rather than staying blank.
    const bool blank = shown.find_first_not_of(" \t\r\n") == std::string::npos;
    desLabel->setString("\n" + (blank && known ? text(module.named("_zanwu_") + kTabNames[type - 1]) : shown));
    desLabel->setSystemFontSize(type == 3 ? 32 : 36);
    showDetailTop();
}

void PoemGameSence::addTransport()
{
    playType = PoemSettings(module, lark::Engine::current().settings()).playType();
    audioId = lark::AudioEngine::kInvalidId;
    audioLoop = false;
    audioVolume = 1.0f;
    audioDuration = -1.0f;
    followPlayback = true;
    isStopped = false;
    canChangePoem = true;

    slider = PoemSliderEx::create(module);
    slider->setPosition(percent(33, 9));
    setScaleFactor(slider, 1.3f);
    slider->addEventListener([this](lark::Ref*, lark::ui::Slider::EventType type) { onSliderEvent(type); });
    addChild(slider);
    timeLabel = addLabel("", 30, 47, 4, 0.5f, 0, kWhite);
    prevButton = addControl(module.named("_game_btn_prev.png"), 5.2f, 62, 0.8f);
    playButton = addControl(module.named("_game_btn_pause.png"), 5.2f, 45, 0.8f);
    nextButton = addControl(module.named("_game_btn_next.png"), 5.2f, 28, 0.8f);
    setButton = addControl(module.named("_detail_btn_set.png"), 57, 9.2f, 0.08f);
    prevButton->setName("player.previous");
    playButton->setName("player.play");
    nextButton->setName("player.next");
    setButton->setName("player.settings");
    disc = addControl(module.named("_game_cd.png"), 6.5f, 6, 1);
    setScaleFactor(disc, 0.07f);
    disc->setVisible(true);
}

lark::Sprite* PoemGameSence::addControl(const std::string& image, float x, float y, float f)
{
    return addSprite(image, x, y, f, 0, false);
}

bool PoemGameSence::onTouchBegan(lark::Touch* touch)
{
    const lark::Vec2 point = touch->getLocation();
    if (const std::optional<PoemRubyText::CellIndex> hidden = verses->hiddenCellAt(point)) {
        verses->reveal(hidden->line, hidden->cell, kRevealSeconds);
    } else if (lark::hitTest(backButton, point)) {
        keyback();
    } else if (lark::hitTest(playButton, point)) {
        SenceBase::playButtonSound();
        if (following) stopFollowReading();
        onPlayPause();
    } else if (lark::hitTest(nextButton, point) || lark::hitTest(prevButton, point)) {
        if (!canChangePoem) return true;
        canChangePoem = false;
        SenceBase::playButtonSound();
        stopVoice();
        changePoemBy(lark::hitTest(nextButton, point));
    } else if (lark::hitTest(setButton, point)) {
        SenceBase::playGatedButtonSound();
        stopVoice();
        SenceBase::replaceScene(lark::Transition::Kind::Fade, module.playSetScene(shiCiId));
    }
    return true;
}

void PoemGameSence::keyback()
{
    SenceBase::playButtonSound();
    stopVoice();
    stopUpdateTimer();
    SenceBase::replaceScene(lark::Transition::Kind::FadeDownTiles, module.gateScene());
}

void PoemGameSence::onExit()
{
    leaving = true;
    // Whatever way the screen leaves, its recording must not outlive it.
    if (audioId != lark::AudioEngine::kInvalidId) stopVoice();
    SenceBase::onExit();
}

std::string PoemGameSence::getVoiceFile(const std::string& fileName) const
{
    return std::string(module.audioFolder) + fileName + ".mp3";
}

bool PoemGameSence::hasRecording() const
{
    return !poem.fileName.empty() && lark::Engine::current().files().isFileExist(getVoiceFile(poem.fileName));
}

// A poem without a recording plays its speech; the first time, the speech
// is made first and starts when it is ready (onSpeechReady).
void PoemGameSence::playVoice()
{
    if (audioId == lark::AudioEngine::kInvalidId) {
        if (recorded) {
            audioId = audioEngine().play2d(getVoiceFile(poem.fileName), audioLoop, audioVolume);
        } else if (speech) {
            audioId = startSpeech();
        } else if (!voice) {
            lark::Engine& engine = lark::Engine::current();
            voice = std::make_unique<PoemVoice>(
                engine.work(), std::filesystem::path(engine.files().getWritablePath()) / PoemVoice::kCacheFolder);
            const VoiceSpeed speed = PoemSettings(module, engine.settings()).voiceSpeed();
            voice->request(poem, speed, [this](const std::optional<PoemVoice::Spoken>& made) { onSpeechReady(made); });
        }
    }
    armFinishHandler();
    cdRun();
}

void PoemGameSence::armFinishHandler()
{
    if (audioId == lark::AudioEngine::kInvalidId) return;
    isStopped = false;
    audioEngine().setFinishCallback(audioId, [this](int, const std::string&) { onRecordingFinished(); });
}

// Made while the screen waited, not started (no stop, no end yet): it
// starts now, as a recording would have at creation.
void PoemGameSence::onSpeechReady(const std::optional<PoemVoice::Spoken>& made)
{
    speech = made;
    if (!speech || leaving || isStopped || audioId != lark::AudioEngine::kInvalidId) return;
    audioId = startSpeech();
    armFinishHandler();
}

int PoemGameSence::startSpeech()
{
    const int id = audioEngine().play2d(speech->soundPath, audioLoop, audioVolume);
    if (id == lark::AudioEngine::kInvalidId) return id;
    lineStarts = speech->lineStarts;
    lark::Engine::current().log().write(
        "voice", {{"id", static_cast<double>(id)}, {"seconds", static_cast<double>(audioEngine().getDuration(id))}});
    return id;
}

void PoemGameSence::pauseVoice()
{
    if (audioId != lark::AudioEngine::kInvalidId) audioEngine().pause(audioId);
    cdStop();
}

void PoemGameSence::resumeVoice()
{
    if (audioId != lark::AudioEngine::kInvalidId) audioEngine().resume(audioId);
    cdRun();
}

void PoemGameSence::stopVoice()
{
    if (followClock) followClock->stopAllActions();
    following = false;
    if (audioId != lark::AudioEngine::kInvalidId) {
        isStopped = true;
        audioEngine().stop(audioId);
        audioId = lark::AudioEngine::kInvalidId;
    }
    highlightLine(-1);
    cdStop();
}

void PoemGameSence::cdRun()
{
    disc->stopAllActions();
    disc->runAction(lark::RepeatForever::create(lark::RotateBy::create(3, 180)));
}

void PoemGameSence::cdStop()
{
    disc->stopAllActions();
}

void PoemGameSence::showPlayImage(bool play)
{
    const std::string image = module.named(play ? "_game_btn_play.png" : "_game_btn_pause.png");
    playButton->setTexture(lark::Engine::current().textures().addImage(image));
}

void PoemGameSence::onPlayPause()
{
    if (isStopped) {
        playVoice();
        showPlayImage(false);
        return;
    }
    if (audioId == lark::AudioEngine::kInvalidId) return;
    const int state = audioEngine().getState(audioId);
    if (state == lark::AudioEngine::Playing) {
        pauseVoice();
        showPlayImage(true);
    } else if (state == lark::AudioEngine::Paused) {
        resumeVoice();
        showPlayImage(false);
    }
}

void PoemGameSence::update(float)
{
    if (audioId == lark::AudioEngine::kInvalidId) return;
    if (audioDuration < 0) audioDuration = audioEngine().getDuration(audioId);
    if (audioDuration < 0) return;
    const float current = audioEngine().getCurrentTime(audioId);
    if (!following) followSpokenLine(current);
    if (!followPlayback) return;
    slider->setRatio(current / audioDuration);
    updateTimeLabel(current, audioDuration);
}

void PoemGameSence::updateTimeLabel(float current, float duration)
{
    timeLabel->setString(poem_text::timeLabel(current, duration));
}

// The line whose start the playback has passed last; none before the first
// (the title and author) and none when the times do not fit the lines.
void PoemGameSence::followSpokenLine(float seconds)
{
    if (static_cast<int>(lineStarts.size()) != verses->lineCount()) return;
    int line = -1;
    while (line + 1 < static_cast<int>(lineStarts.size()) && lineStarts[line + 1] <= seconds) ++line;
    highlightLine(line);
}

// `again` tells a line read once more, as the line-by-line reading does.
void PoemGameSence::highlightLine(int line, bool again)
{
    if ((line == spokenLine && !again) || !verses) return;
    spokenLine = line;
    verses->setHighlightedLine(line);
    lark::Engine::current().log().write("line", {{"index", static_cast<double>(line)}});
    if (line >= 0) keepLineInView(line);
}

// A line partly out of the panel is scrolled to its top.
void PoemGameSence::keepLineInView(int line)
{
    const PoemRubyText::Span span = verses->lineSpan(line);
    const float scale = verses->getScaleY();
    const float containerTop = verses->getPosition().y;
    const float lineTop = containerTop - span.top * scale, lineBottom = containerTop - span.bottom * scale;
    const float viewHeight = panel->getViewSize().height;
    const float shownBottom = -panel->getContentOffset().y;
    if (lineBottom >= shownBottom && lineTop <= shownBottom + viewHeight) return;
    const float offset = std::clamp(viewHeight - lineTop, panel->minContainerOffset().y, panel->maxContainerOffset().y);
    panel->setContentOffset({panel->getContentOffset().x, offset}, false);
}

void PoemGameSence::onSliderEvent(lark::ui::Slider::EventType type)
{
    using Event = lark::ui::Slider::EventType;
    if (type == Event::ON_PERCENTAGE_CHANGED || type == Event::ON_SLIDEBALL_DOWN) {
        followPlayback = false;
    } else if (type == Event::ON_SLIDEBALL_UP) {
        if (audioId != lark::AudioEngine::kInvalidId && audioDuration >= 0) {
            const float part = std::clamp(static_cast<float>(slider->getPercent()) / 100, 0.0f, 1.0f);
            audioEngine().setCurrentTime(audioId, audioDuration * part);
        }
        followPlayback = true;
    } else if (type == Event::ON_SLIDEBALL_CANCEL) {
        followPlayback = true;
    }
}

void PoemGameSence::onRecordingFinished()
{
    if (following) stopFollowReading();
    noteHeard();
    isStopped = true;
    audioId = lark::AudioEngine::kInvalidId;
    showPlayImage(true);
    slider->setRatio(0);
    updateTimeLabel(0, audioDuration);
    highlightLine(-1);
    cdStop();
    if (playType == kPlayCircleAll) {
        changeToNextSence();
    } else if (playType == kPlayCircleOne) {
        SenceBase::replaceScene(lark::Transition::Kind::Fade, module.playerScene(shiCiId));
    }
}

// Named by what a new import keeps (title, author, first line), not the row id.
std::string PoemGameSence::poemKey() const
{
    const std::vector<std::string> lines = pinyin_alignment::splitLines(poem.content);
    return learning::poemKey(poem.title, poem.author, lines.empty() ? "" : lines.front());
}

void PoemGameSence::noteHeard() const
{
    learning::heard(std::string(module.prefix), poemKey(),
                    static_cast<int>(std::lround(std::max(audioDuration, 0.0f))));
}

// The recitation practice: the step last shown is kept per poem in the
// child's own settings, so each child starts where they stopped.
void PoemGameSence::addRecitation()
{
    followClock = lark::Node::create();
    addChild(followClock);
    recitation =
        RecitationControls::create(*this,
                                   {.step = [this](int step) { showRecitationStep(step); },
                                    .recited = [this] { noteRecited(); },
                                    .follow = [this] { toggleFollowReading(); }},
                                   lark::Engine::current().settings().getIntegerForKey(recitationStepKey(), 1));
}

std::string PoemGameSence::recitationStepKey() const
{
    return "recite_step\t" + std::string(module.prefix) + "\t" + poemKey();
}

void PoemGameSence::showRecitationStep(int step)
{
    if (step <= 0 && following) stopFollowReading();
    for (int line = 0; line < verses->lineCount(); ++line) {
        const std::vector<bool> hidden = step > 0 ? recitation_mask::hiddenCells(verseCells[line], step)
                                                  : std::vector<bool>(verseCells[line].size(), false);
        for (std::size_t cell = 0; cell < hidden.size(); ++cell)
            verses->setCellHidden(line, static_cast<int>(cell), hidden[cell]);
    }
    if (step <= 0) return;
    lark::Engine& engine = lark::Engine::current();
    engine.settings().setIntegerForKey(recitationStepKey(), step);
    engine.log().write("recite", {{"id", static_cast<double>(shiCiId)}, {"step", static_cast<double>(step)}});
}

void PoemGameSence::noteRecited()
{
    learning::recited(std::string(module.prefix), poemKey());
    lark::Engine::current().log().write("recited", {{"id", static_cast<double>(shiCiId)}});
    showSticker();
}

// A gold star with words beside the title for a moment, clear of the text.
void PoemGameSence::showSticker()
{
    if (lark::Node* old = getChildByName("recite.sticker")) old->removeFromParent();
    lark::Node* sticker = lark::Node::create();
    sticker->setName("recite.sticker");
    sticker->setPosition(percent(53, 74));
    lark::Label* star = lark::Label::createWithSystemFont("★", "Arial", 160);
    star->setTextColor({245, 180, 20, 255});
    star->setAnchorPoint({0.5f, 0.5f});
    star->setPosition(0, 20);
    sticker->addChild(star);
    lark::Label* words = lark::Label::createWithSystemFont("会背了！", "Arial", 44);
    words->setTextColor({178, 34, 34, 255});
    words->setAnchorPoint({0.5f, 0.5f});
    words->setPosition(0, -70);
    sticker->addChild(words);
    setScaleFactor(sticker, 0.4f);
    addChild(sticker, 6);
    sticker->runAction(lark::Sequence::create({lark::DelayTime::create(kStickerSeconds), lark::RemoveSelf::create()}));
}

void PoemGameSence::changeToNextSence()
{
    changePoemBy(true);
}

void PoemGameSence::changeToPrevSence()
{
    changePoemBy(false);
}

void PoemGameSence::changePoemBy(bool forward)
{
    PoemSettings settings(module, lark::Engine::current().settings());
    const PoemSearch search = settings.search();
    // The list's length and the one neighbour, not the whole list: a list of
    // a million poems answers as fast as a short one.
    const std::optional<poem_queries::PoemStep> step =
        poem_queries::stepFrom(*dbManager, module, search, settings.selectedIndex(), forward, shiCiId);
    if (!step) {
        // Nothing to go to: stay here, stopped, and let the buttons work again.
        canChangePoem = true;
        return;
    }
    settings.setSelectedIndex(step->position);
    SenceBase::replaceScene(lark::Transition::Kind::Fade, module.playerScene(static_cast<int>(step->id)));
}

// The sound is the one the player plays (the recording or the speech),
// started again when it had ended; without line times that fit the poem
// there is nothing to follow.
void PoemGameSence::toggleFollowReading()
{
    if (following) {
        stopFollowReading();
        return;
    }
    if (audioId == lark::AudioEngine::kInvalidId && (recorded || speech)) playVoice();
    float duration = audioId == lark::AudioEngine::kInvalidId ? -1 : audioEngine().getDuration(audioId);
    if (duration < 0) duration = audioDuration;
    const bool timed = static_cast<int>(lineStarts.size()) == verses->lineCount();
    followPhases = timed && duration > 0 ? follow_reading::phases(lineStarts, duration, recitation->repeats())
                                         : std::vector<follow_reading::Phase>{};
    if (audioId == lark::AudioEngine::kInvalidId || followPhases.empty()) {
        // No line times yet (the voice still being made) or none that fit: it cannot read now.
        lark::Engine::current().audio().playEffect("ef_wrong.mp3");
        return;
    }
    following = true;
    showPlayImage(false);
    runFollowPhase(0);
}

void PoemGameSence::runFollowPhase(std::size_t index)
{
    if (!following || audioId == lark::AudioEngine::kInvalidId) return;
    if (index >= followPhases.size()) {
        stopFollowReading();
        return;
    }
    const follow_reading::Phase& phase = followPhases[index];
    if (phase.speaking) {
        audioEngine().setCurrentTime(audioId, static_cast<float>(phase.from));
        if (audioEngine().getState(audioId) == lark::AudioEngine::Paused) audioEngine().resume(audioId);
        cdRun();
        highlightLine(phase.line, true);
    } else {
        pauseVoice();
    }
    followClock->runAction(
        lark::Sequence::create({lark::DelayTime::create(static_cast<float>(phase.seconds)),
                                lark::CallFunc::create([this, index] { runFollowPhase(index + 1); })}));
}

// The sound stays paused where the reading stopped, its line lit as a
// pause leaves it; play goes on from there.
void PoemGameSence::stopFollowReading()
{
    following = false;
    followClock->stopAllActions();
    if (audioId != lark::AudioEngine::kInvalidId && audioEngine().getState(audioId) == lark::AudioEngine::Playing)
        pauseVoice();
    cdStop();
    showPlayImage(true);
}
