// The remembered state of one poem module in the settings store: the three
// search texts, the position of the last chosen poem, the play type and
// whether the player shows the pinyin; and the voice's pace, which both
// modules share.
#pragma once

#include "poems/PoemModuleDescriptor.h"

#include <string>

namespace lark {
class SettingsStore;
}

struct PoemSearch {
    std::string author, title, line;
};

// The most characters a search box takes. A stored text is read only so
// far: a damaged settings file may hold megabytes there.
inline constexpr int kMaxSearchCharacters = 20;

// The stored play type values.
enum PlayType { kPlayOnce = 0, kPlayCircleOne = 1, kPlayCircleAll = 2 };
// The stored paces of the built-in voice.
enum VoiceSpeed { kVoiceSlow = 0, kVoiceMedium = 1, kVoiceFast = 2 };

class PoemSettings {
public:
    PoemSettings(const PoemModuleDescriptor& module, lark::SettingsStore& store);

    PoemSearch search() const;
    void setSearch(const PoemSearch& search);
    int selectedIndex() const;
    void setSelectedIndex(int position);
    // The stored value as it is (a PlayType, or anything written elsewhere).
    int playType() const;
    void setPlayType(int type);
    // On unless switched off.
    bool showPinyin() const;
    void setShowPinyin(bool show);
    // One for both modules; a stored value out of range reads as medium.
    VoiceSpeed voiceSpeed() const;
    void setVoiceSpeed(VoiceSpeed speed);

private:
    std::string key(const char* name) const;

    const PoemModuleDescriptor& module_;
    lark::SettingsStore& store_;
};
