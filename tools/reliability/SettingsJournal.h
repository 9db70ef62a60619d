// A settings store that tells, line by line, what the store under it is
// asked to keep: "begin" with the key and value before each set goes down,
// "done" once it has returned (and so must be durable). A parent that
// kills the process knows from the last lines which values must be on disk
// and which one may or may not be. Values are typed: "i:<decimal>" or
// "s:<text>", escaped so that every line stays one line. One journal
// stands before each store: the data folder's (child 1's, which also holds
// the device's keys) and each other child's own, its lines telling whose.
#pragma once

#include "engine/core/SettingsStore.h"
#include "tools/reliability/ChildRun.h"

#include <memory>
#include <optional>
#include <string>

namespace reliability {

class SettingsJournal : public lark::SettingsStore {
public:
    SettingsJournal(std::unique_ptr<lark::SettingsStore> store, ProgressWriter& writer, int child = 1)
        : store_(std::move(store)), writer_(writer), child_(child)
    {
    }

    int getIntegerForKey(const std::string& key, int defaultValue) override;
    std::string getStringForKey(const std::string& key, const std::string& defaultValue) override;
    void setIntegerForKey(const std::string& key, int value) override;
    void setStringForKey(const std::string& key, const std::string& value) override;

    // A journal line read back: a set begun or done, of `key` to `value`,
    // in the store of child `child` (1: the data folder's own).
    struct Entry {
        bool done = false;
        std::string key, value;
        int child = 1;
    };
    static std::optional<Entry> parse(const std::string& line);
    // Typed values, as the journal writes them.
    static std::string integerValue(long long value) { return "i:" + std::to_string(value); }
    static std::string textValue(const std::string& value) { return "s:" + value; }

    // One line of the journal.
    static std::string line(bool done, int child, const std::string& key, const std::string& value);

private:
    std::unique_ptr<lark::SettingsStore> store_;
    ProgressWriter& writer_;
    int child_;
};

}  // namespace reliability
