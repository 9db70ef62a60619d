/*
 * Wraps a settings store so that each write is bracketed by two journal lines, while reads go
 * straight through. line() builds the tab-separated text and parse() reverses it, returning
 * nothing for lines of another shape, so journal lines can be picked out of mixed output.
 */
#include "tools/reliability/SettingsJournal.h"

#include <cstdlib>

namespace reliability {
namespace {

constexpr const char* kBegin = "settings-begin";
constexpr const char* kDone = "settings-done";

// Tabs and line ends would split the line; backslashes escape them.
std::string escaped(const std::string& text)
{
    std::string out;
    for (char c : text) {
        if (c == '\\')
            out += "\\\\";
        else if (c == '\t')
            out += "\\t";
        else if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else
            out += c;
    }
    return out;
}

// Reads escapes in pairs from the left, so an escaped backslash followed by a plain t stays those
// two characters and doesn't turn into a tab.
std::string unescaped(const std::string& text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A lone backslash at the end has no partner and is kept as it is.
        if (text[i] != '\\' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        const char c = text[++i];
        out += c == 't' ? '\t' : c == 'n' ? '\n' : c == 'r' ? '\r' : c;
    }
    return out;
}

}  // namespace

int SettingsJournal::getIntegerForKey(const std::string& key, int defaultValue)
{
    return store_->getIntegerForKey(key, defaultValue);
}

std::string SettingsJournal::getStringForKey(const std::string& key, const std::string& defaultValue)
{
    return store_->getStringForKey(key, defaultValue);
}

void SettingsJournal::setIntegerForKey(const std::string& key, int value)
{
    // The begin line must go out before the store is touched: if the process dies inside the set,
    // a begin without its done marks this value as uncertain.
    writer_.line(line(false, child_, key, integerValue(value)));
    store_->setIntegerForKey(key, value);
    writer_.line(line(true, child_, key, integerValue(value)));
}

void SettingsJournal::setStringForKey(const std::string& key, const std::string& value)
{
    writer_.line(line(false, child_, key, textValue(value)));
    store_->setStringForKey(key, value);
    writer_.line(line(true, child_, key, textValue(value)));
}

// "settings-begin", "settings-done" for the data folder's store;
// "settings-begin@2" and so on for a child's own.
std::string SettingsJournal::line(bool done, int child, const std::string& key, const std::string& value)
{
    const std::string phase = std::string(done ? kDone : kBegin) + (child > 1 ? "@" + std::to_string(child) : "");
    return phase + "\t" + escaped(key) + "\t" + escaped(value);
}

std::optional<SettingsJournal::Entry> SettingsJournal::parse(const std::string& line)
{
    const auto first = line.find('\t');
    // When the first tab is missing, npos is passed on, so one test covers both tabs.
    const auto second = first == std::string::npos ? first : line.find('\t', first + 1);
    if (second == std::string::npos) return std::nullopt;
    std::string phase = line.substr(0, first);
    int child = 1;
    if (const auto at = phase.find('@'); at != std::string::npos) {
        // "settings-done@2" gives child 2 and leaves "settings-done" to compare. Text that isn't a
        // number gives 0 and is rejected, as is "@1", since line() writes child 1 without a
        // suffix.
        child = std::atoi(phase.c_str() + at + 1);
        phase.resize(at);
        if (child < 2 || child > 4) return std::nullopt;
    }
    if (phase != kBegin && phase != kDone) return std::nullopt;
    return Entry{phase == kDone, unescaped(line.substr(first + 1, second - first - 1)),
                 unescaped(line.substr(second + 1)), child};
}

}  // namespace reliability
