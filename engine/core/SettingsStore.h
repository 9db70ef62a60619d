// The key-value settings store: integers and strings by key, kept in the
// writable directory. Every set is durable when it returns; a damaged store
// is set aside and the store starts empty.
#pragma once

#include <string>

namespace lark {

class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    virtual int getIntegerForKey(const std::string& key, int defaultValue) = 0;
    virtual std::string getStringForKey(const std::string& key, const std::string& defaultValue) = 0;
    virtual void setIntegerForKey(const std::string& key, int value) = 0;
    virtual void setStringForKey(const std::string& key, const std::string& value) = 0;
};

}  // namespace lark
