/*
 * Keeps the stored setting as the only state and derives the mute from it.
 */
#include "app/SoundSwitch.h"

#include "app/SettingsKeys.h"
#include "engine/core/AudioMute.h"
#include "engine/core/SettingsStore.h"

bool SoundSwitch::isOn() const
{
    // Anything but an explicit 0 keeps the sound on.
    return settings_.getIntegerForKey(settings_keys::soundOn, settings_keys::soundOnDefault) != 0;
}

void SoundSwitch::setOn(bool on)
{
    // Stored before apply, which reads the setting back to choose the mute.
    settings_.setIntegerForKey(settings_keys::soundOn, on ? 1 : 0);
    apply();
}

void SoundSwitch::apply()
{
    mute_.setMuted(!isOn());
}
