// The app's sound switch: music, effects and recordings on or off, kept in
// the settings store under "sound_on" (1 on, 0 off; on when never set) and
// applied to the engine's audio mute, which every audio service obeys.
// Off, everything still plays, at volume zero, so every timing stays.
#pragma once

namespace lark {
class AudioMute;
class SettingsStore;
}  // namespace lark

class SoundSwitch {
public:
    SoundSwitch(lark::SettingsStore& settings, lark::AudioMute& mute) : settings_(settings), mute_(mute) {}

    bool isOn() const;
    // Stores the choice and applies it.
    void setOn(bool on);
    // Applies the stored choice (at launch).
    void apply();

private:
    lark::SettingsStore& settings_;
    lark::AudioMute& mute_;
};
