// The event log of scripted runs: one JSON object per line with the app
// time `t` and the event name `ev`, plus string/number/bool fields in the
// order given. Disabled (writes nothing) unless a sink is set. Tests read
// it back through entries().
#pragma once

#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

namespace lark {

class EventLog {
public:
    using Value = std::variant<std::string, double, bool>;
    struct Field {
        std::string key;
        Value value;
        Field(std::string k, Value v) : key(std::move(k)), value(std::move(v)) {}
        Field(std::string k, const char* text) : key(std::move(k)), value(std::string(text)) {}
        // Any integer or floating-point value is stored as a number.
        template <typename N>
        requires(std::is_arithmetic_v<N> && !std::is_same_v<N, bool>) Field(std::string k, N number)
            : key(std::move(k)), value(static_cast<double>(number))
        {
        }
    };
    struct Entry {
        double t = 0;
        std::string ev;
        std::vector<Field> fields;
        // The field's value as text ("" when absent); numbers without
        // a fraction print as integers.
        std::string get(const std::string& key) const;
        std::string toJson() const;
    };

    explicit EventLog(std::function<double()> clock);
    // Writes each entry as a line to `file` (not owned; nullptr for none).
    void setSink(std::FILE* file) { sink_ = file; }
    void setKeepEntries(bool keep) { keep_ = keep; }
    // Called with every entry as it is written (nullptr for none): a
    // watching process can pass on the events it needs as they happen.
    void setListener(std::function<void(const Entry&)> listener) { listener_ = std::move(listener); }
    void write(const std::string& ev, std::vector<Field> fields = {});
    const std::vector<Entry>& entries() const { return entries_; }
    std::vector<Entry> entriesOf(const std::string& ev) const;
    // The latest entry named `ev` (kept even when entries are not), or nullptr.
    const Entry* last(const std::string& ev) const;

private:
    std::function<double()> clock_;
    std::FILE* sink_ = nullptr;
    bool keep_ = true;
    std::function<void(const Entry&)> listener_;
    std::vector<Entry> entries_;
    std::map<std::string, Entry> last_;  // one per event name the app writes
};

}  // namespace lark
