/*
 * Turns events into timed entries and passes each one to up to four places: a file as a JSON line,
 * a listener, a map of the latest entry per name, and a list of kept entries. write() takes the
 * time from the clock and drives all of these in that order. The helpers above it make sure that
 * numbers and text, even text that is not valid UTF-8, come out as valid JSON.
 */
#include "engine/core/EventLog.h"

#include <cmath>
#include <cstdint>

namespace lark {

namespace {

// Six decimals are plenty for app times and positions; trailing zeros go,
// so integral values print as integers.
std::string formatNumber(double value)
{
    // JSON has no spelling for NaN or infinity.
    if (!std::isfinite(value)) return "null";
    char buffer[64];
    // For example 12.5 becomes "12.500000" and then "12.5"; 3 becomes "3.000000", "3." and then
    // "3"; -0.0000001 rounds to "-0.000000" and ends as "0".
    std::snprintf(buffer, sizeof buffer, "%.6f", value);
    std::string text = buffer;
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
    if (text == "-0") text = "0";
    return text;
}

// Length of the valid UTF-8 sequence at s[i], or 0 when it is malformed.
std::size_t utf8SequenceLength(const std::string& s, std::size_t i)
{
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char lead = byte(i);
    std::size_t length;
    std::uint32_t code;
    // Leads 0xC0 and 0xC1 are left out because they could only encode values below 0x80, which
    // must take one byte.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07;
    } else {
        return 0;
    }
    if (i + length > s.size()) return 0;
    // Each continuation byte adds six bits: E2 82 AC starts with code 0x2, then gives 0x82 and
    // 0x20AC, with length 3.
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
        code = (code << 6) | (byte(i + k) & 0x3F);
    }
    // E0 80 80 decodes to 0, which fits in fewer bytes, so it is refused; ED A0 80 gives the
    // surrogate 0xD800 and is refused too.
    const bool overlong = (length == 3 && code < 0x800) || (length == 4 && code < 0x10000);
    const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    if (overlong || surrogate || code > 0x10FFFF) return 0;
    return length;
}

void appendJsonString(std::string& out, const std::string& s)
{
    out += '"';
    for (std::size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (c >= 0x80) {
            const std::size_t length = utf8SequenceLength(s, i);
            if (length == 0) {
                out += "\\ufffd";  // keeps the line valid JSON
                // Only one byte is skipped, so decoding picks up again at the next one: a cut-off
                // E2 82 gives two replacement characters.
                ++i;
            } else {
                out.append(s, i, length);
                i += length;
            }
            continue;
        }
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            default:
                if (c < 0x20) {
                    char buffer[8];
                    std::snprintf(buffer, sizeof buffer, "\\u%04x", c);
                    out += buffer;
                } else {
                    out += static_cast<char>(c);
                }
        }
        ++i;
    }
    out += '"';
}

std::string valueText(const EventLog::Value& value)
{
    if (const auto* s = std::get_if<std::string>(&value)) return *s;
    if (const auto* d = std::get_if<double>(&value)) return formatNumber(*d);
    return std::get<bool>(value) ? "true" : "false";
}

}  // namespace

// "t" and "ev" are answered from the entry itself before the fields are searched, and of two
// fields with the same key the first wins.
std::string EventLog::Entry::get(const std::string& key) const
{
    if (key == "t") return formatNumber(t);
    if (key == "ev") return ev;
    for (const Field& field : fields)
        if (field.key == key) return valueText(field.value);
    return {};
}

std::string EventLog::Entry::toJson() const
{
    std::string out = "{\"t\":" + formatNumber(t) + ",\"ev\":";
    appendJsonString(out, ev);
    for (const Field& field : fields) {
        out += ',';
        appendJsonString(out, field.key);
        out += ':';
        if (const auto* s = std::get_if<std::string>(&field.value))
            appendJsonString(out, *s);
        else
            out += valueText(field.value);
    }
    out += '}';
    return out;
}

EventLog::EventLog(std::function<double()> clock) : clock_(std::move(clock)) {}

void EventLog::write(const std::string& ev, std::vector<Field> fields)
{
    Entry entry{clock_ ? clock_() : 0.0, ev, std::move(fields)};
    if (sink_) {
        // The line is built whole and flushed at once, so a reader of the file sees each event as
        // it happens.
        const std::string line = entry.toJson() + "\n";
        std::fwrite(line.data(), 1, line.size(), sink_);
        std::fflush(sink_);
    }
    // Runs before the entry is stored, so last() called from the listener still gives the previous
    // entry of that name.
    if (listener_) listener_(entry);
    last_.insert_or_assign(entry.ev, entry);
    if (keep_) entries_.push_back(std::move(entry));
}

// The pointer stays valid across later writes, but the next entry of the same name overwrites what
// it points to.
const EventLog::Entry* EventLog::last(const std::string& ev) const
{
    const auto it = last_.find(ev);
    return it == last_.end() ? nullptr : &it->second;
}

std::vector<EventLog::Entry> EventLog::entriesOf(const std::string& ev) const
{
    std::vector<Entry> found;
    for (const Entry& entry : entries_)
        if (entry.ev == ev) found.push_back(entry);
    return found;
}

}  // namespace lark
