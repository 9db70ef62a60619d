/*
 * Splits settings access between two stores by key. Each getter and setter asks storeFor for the
 * right store and forwards to it at once, so a change of child takes effect at the next access
 * without anyone announcing it.
 */
#include "app/ChildSettings.h"

#include "app/SettingsKeys.h"
#include "engine/core/Engine.h"
#include "engine/core/Files.h"
#include "engine/services/SqliteSettingsStore.h"

#include <array>
#include <string_view>

namespace {

// A key missing from this list is kept per child, so a new device-wide key must be added here.
constexpr std::array<std::string_view, 8> kDeviceKeys = {
    settings_keys::userId,
    settings_keys::userComment,
    settings_keys::appUseTime,
    settings_keys::soundOn,
    settings_keys::parentGateWrong,
    settings_keys::parentGateLocks,
    settings_keys::parentGateLockedUntil,
    settings_keys::currentChild,
};

}  // namespace

std::unique_ptr<lark::SettingsStore> openChildStore(lark::Engine& engine, const std::string& folder)
{
    // A null store from the engine means it has none of its own for the folder, and the SQLite
    // store is used.
    if (std::unique_ptr<lark::SettingsStore> store = engine.openFolderSettings(folder)) return store;
    return std::make_unique<lark::SqliteSettingsStore>(folder);
}

ChildSettings::ChildSettings(std::unique_ptr<lark::SettingsStore> device, lark::Engine& engine)
    : device_(std::move(device)), engine_(engine)
{
}

bool ChildSettings::isDeviceKey(const std::string& key)
{
    for (std::string_view deviceKey : kDeviceKeys)
        if (key == deviceKey) return true;
    return false;
}

// A child's store is let go as soon as another child is current, so a
// folder moved aside is never written through a connection still open.
lark::SettingsStore& ChildSettings::storeFor(const std::string& key)
{
    const lark::Files& files = engine_.files();
    const std::string& folder = files.getUserPath();
    // childFolder_ starts empty, so the first access comes through here too.
    if (folder != childFolder_) {
        child_.reset();
        childFolder_ = folder;
    }
    // For the first child both folders are equal; returning the device store avoids a second
    // connection to the same data.
    if (isDeviceKey(key) || folder == files.getWritablePath()) return *device_;
    // Opened only when a child's own key is first used after a change.
    if (!child_) child_ = openChildStore(engine_, folder);
    return *child_;
}

int ChildSettings::getIntegerForKey(const std::string& key, int defaultValue)
{
    return storeFor(key).getIntegerForKey(key, defaultValue);
}

std::string ChildSettings::getStringForKey(const std::string& key, const std::string& defaultValue)
{
    return storeFor(key).getStringForKey(key, defaultValue);
}

void ChildSettings::setIntegerForKey(const std::string& key, int value)
{
    storeFor(key).setIntegerForKey(key, value);
}

void ChildSettings::setStringForKey(const std::string& key, const std::string& value)
{
    storeFor(key).setStringForKey(key, value);
}
