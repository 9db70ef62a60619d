/*
 * Turns typed getters and setters into reads and writes of the settings store, keeping no copy of
 * a value. Names come from key(), which puts the module's prefix first; the voice pace alone uses
 * its bare name. Setters write what they are given unchecked, and getters supply the defaults.
 * Module and store are held by reference, so both must outlive this object.
 */
#include "poems/PoemSettings.h"

#include "app/SettingsKeys.h"
#include "engine/core/SettingsStore.h"
#include "engine/ui/Utf8.h"

PoemSettings::PoemSettings(const PoemModuleDescriptor& module, lark::SettingsStore& store)
    : module_(module), store_(store)
{
}

std::string PoemSettings::key(const char* name) const
{
    return module_.named("_") + name;
}

PoemSearch PoemSettings::search() const
{
    // The cut happens on reading only: a stored text of 25 characters comes back as its first 20.
    const auto typed = [this](const char* name) {
        return lark::ui::utf8::prefix(store_.getStringForKey(key(name), ""), kMaxSearchCharacters);
    };
    // Order must match PoemSearch's fields; all three are strings, so a swap would still compile.
    return {typed(settings_keys::userInputAuthor), typed(settings_keys::userInputTitle),
            typed(settings_keys::userInputLine)};
}

void PoemSettings::setSearch(const PoemSearch& search)
{
    store_.setStringForKey(key(settings_keys::userInputAuthor), search.author);
    store_.setStringForKey(key(settings_keys::userInputTitle), search.title);
    store_.setStringForKey(key(settings_keys::userInputLine), search.line);
}

int PoemSettings::selectedIndex() const
{
    return store_.getIntegerForKey(key(settings_keys::userSelectItemIndex), 1);
}

void PoemSettings::setSelectedIndex(int position)
{
    store_.setIntegerForKey(key(settings_keys::userSelectItemIndex), position);
}

int PoemSettings::playType() const
{
    return store_.getIntegerForKey(key(settings_keys::userSelectedPlayType), 0);
}

void PoemSettings::setPlayType(int type)
{
    store_.setIntegerForKey(key(settings_keys::userSelectedPlayType), type);
}

bool PoemSettings::showPinyin() const
{
    return store_.getIntegerForKey(key(settings_keys::showPinyin), 1) != 0;
}

void PoemSettings::setShowPinyin(bool show)
{
    store_.setIntegerForKey(key(settings_keys::showPinyin), show ? 1 : 0);
}

VoiceSpeed PoemSettings::voiceSpeed() const
{
    const int stored = store_.getIntegerForKey(settings_keys::voiceSpeed, settings_keys::voiceSpeedDefault);
    // Only 0 and 2 are cast; 1, 7 or -1 all give kVoiceMedium.
    return stored == kVoiceSlow || stored == kVoiceFast ? static_cast<VoiceSpeed>(stored) : kVoiceMedium;
}

void PoemSettings::setVoiceSpeed(VoiceSpeed speed)
{
    store_.setIntegerForKey(settings_keys::voiceSpeed, speed);
}
