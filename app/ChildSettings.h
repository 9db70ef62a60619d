// The settings the screens read, split between the device and the child
// using the app. What belongs to the device (the install's id and comment,
// consent, the sound switch, the parent gate's lock, which child is
// current) stays in the store of the writable folder; every other key goes
// to the store in the current child's folder (Files::getUserPath), opened
// when the child changes. The first child's folder is the writable folder
// itself, so for it both are the one store, laid out as it always was.
#pragma once

#include "engine/core/SettingsStore.h"

#include <memory>
#include <string>

namespace lark {
class Engine;
}

// The settings store of a child's folder: as the engine's services open
// it, else a store of the usual kind.
std::unique_ptr<lark::SettingsStore> openChildStore(lark::Engine& engine, const std::string& folder);

class ChildSettings : public lark::SettingsStore {
public:
    ChildSettings(std::unique_ptr<lark::SettingsStore> device, lark::Engine& engine);

    static bool isDeviceKey(const std::string& key);
    lark::SettingsStore& device() { return *device_; }

    int getIntegerForKey(const std::string& key, int defaultValue) override;
    std::string getStringForKey(const std::string& key, const std::string& defaultValue) override;
    void setIntegerForKey(const std::string& key, int value) override;
    void setStringForKey(const std::string& key, const std::string& value) override;

private:
    lark::SettingsStore& storeFor(const std::string& key);

    std::unique_ptr<lark::SettingsStore> device_;
    lark::Engine& engine_;
    std::string childFolder_;
    std::unique_ptr<lark::SettingsStore> child_;
};
