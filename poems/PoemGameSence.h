// The player of a poem module: title, author and text of the poem
// `shiCiId` on the left (title and text with the pinyin over each character
// unless the play settings switched it off), four text tabs with a detail panel on the right,
// and the transport: previous, play/pause and next, a turning disc, the
// seek slider with its time label and the play settings button. The
// recording plays on the engine's audio engine; at its end the stored play
// type stays (once), plays the poem again (circle one) or goes on through
// the list the poem list last showed (circle all).
#pragma once

#include "app/SenceBase.h"
#include "data/PinyinAlignment.h"
#include "data/Row.h"
#include "engine/ui/ScrollView.h"
#include "poems/FollowReading.h"
#include "poems/PoemModuleDescriptor.h"
#include "poems/PoemQueries.h"
#include "poems/PoemSliderEx.h"
#include "poems/PoemText.h"
#include "poems/PoemVoice.h"

#include <memory>
#include <string>
#include <vector>

class PoemRubyText;
class RecitationControls;
class ResourcesDbSqliteManager;

namespace lark {
class Label;
class Sprite;
}  // namespace lark

namespace lark::ui {
class Button;
}

// The shared player; each module's player screen (PoemModules.h) gives it
// the module's descriptor and the poem to show.
class PoemGameSence : public SenceBase, public lark::ui::ScrollViewDelegate {
public:
    static void string_replace(std::string& text, const std::string& from, const std::string& to);
    ~PoemGameSence() override;

    void keyback() override;
    void update(float dt) override;
    bool onTouchBegan(lark::Touch* touch) override;
    void onExit() override;
    void onTypeButtonClicked(lark::Ref* sender, lark::ui::Widget::TouchEventType type);
    void updateDesLabel(int type);
    void scrollViewDidScroll(lark::ui::ScrollView*) override {}
    void scrollViewDidZoom(lark::ui::ScrollView*) override {}

    // Playback.
    std::string getVoiceFile(const std::string& fileName) const;
    void playVoice();
    void pauseVoice();
    void resumeVoice();
    void stopVoice();
    void cdRun();
    void cdStop();
    void updateTimeLabel(float current, float duration);
    void noteHeard() const;
    void changeToNextSence();
    void changeToPrevSence();

protected:
    PoemGameSence(const PoemModuleDescriptor& module, int poemId);

private:
    bool build() override;
    void addTitle();
    float pinyinSizeFor(float fontSize) const;
    PoemRubyText* addRubyTitle(const std::vector<pinyin_alignment::RubyCell>& cells,
                               const poem_text::TitleStyle& style);
    void addVariantMark(const lark::Rect& title);
    void addPoemTextPanel();
    void addDetailPanel();
    lark::ui::ScrollView* addPanelView(lark::Size designBox, float x, float y, lark::Node* container);
    void showDetailTop();
    void addTabs();
    void addTransport();
    lark::Sprite* addControl(const std::string& image, float x, float y, float f);
    void selectTab(int tag);
    void onPlayPause();
    void onSliderEvent(lark::ui::Slider::EventType type);
    void onRecordingFinished();
    void changePoemBy(bool forward);
    void showPlayImage(bool play);
    bool hasRecording() const;
    void armFinishHandler();
    void onSpeechReady(const std::optional<PoemVoice::Spoken>& speech);
    int startSpeech();
    void followSpokenLine(float seconds);
    void highlightLine(int line, bool again = false);
    void keepLineInView(int line);
    std::string poemKey() const;
    void addRecitation();
    void showRecitationStep(int step);
    void noteRecited();
    void showSticker();
    std::string recitationStepKey() const;
    void toggleFollowReading();
    void runFollowPhase(std::size_t index);
    void stopFollowReading();

    const PoemModuleDescriptor& module;
    const int shiCiId;  // the poem shown
    std::unique_ptr<ResourcesDbSqliteManager> dbManager;
    PoemRecord poem;
    lark::Color3B textColor{0, 0, 0};
    bool showPinyin = true;
    PoemRubyText* verses = nullptr;
    std::vector<std::vector<pinyin_alignment::RubyCell>> verseCells;
    RecitationControls* recitation = nullptr;
    // Reading line by line: its phases run on this node's actions.
    lark::Node* followClock = nullptr;
    std::vector<follow_reading::Phase> followPhases;
    bool following = false;
    lark::ui::ScrollView* panel = nullptr;
    lark::Sprite* backButton = nullptr;
    lark::Label* desLabel = nullptr;
    lark::ui::ScrollView* desScrollView = nullptr;
    lark::Size desViewSize{240, 370};
    float desContentHeight = 4000;
    lark::ui::Button* tabs[4] = {};
    lark::Sprite* playButton = nullptr;
    lark::Sprite* nextButton = nullptr;
    lark::Sprite* prevButton = nullptr;
    lark::Sprite* setButton = nullptr;
    lark::Sprite* disc = nullptr;
    lark::Label* timeLabel = nullptr;

    int playType = 0;
    int audioId = -1;
    bool audioLoop = false;
    float audioVolume = 1.0f;
    float audioDuration = -1.0f;
    PoemSliderEx* slider = nullptr;
    bool followPlayback = true;
    bool isStopped = false;
    bool canChangePoem = true;

    // The built-in voice, for a poem without a recording: its speech once
    // made, and the time each line starts (of the voice or the recording).
    bool recorded = false;
    std::unique_ptr<PoemVoice> voice;
    std::optional<PoemVoice::Spoken> speech;
    bool leaving = false;
    std::vector<double> lineStarts;
    int spokenLine = -1;
};
