/*
 * Carries learned rows from the app's process to the parent as lines of text. The reporter
 * remembers the child of the latest profile event and stamps it on each learned event, so a
 * profile event must come before the rows that belong to it. line() and parse() are each other's
 * inverse and must change together.
 */
#include "tools/reliability/LearnedReport.h"

#include <cstdlib>
#include <sstream>
#include <vector>

namespace reliability {
namespace {

constexpr const char* kTag = "learned";

// Items hold tabs (a poem's title, author and first line): hex keeps
// each field one word ("x" first: an empty field is a word too).
std::string hex(const std::string& text)
{
    static const char* digits = "0123456789abcdef";
    std::string out = "x";
    // Unsigned, so that bytes above 127 do not shift as negative numbers and index outside the
    // digits. "a" and a tab become "x6109".
    for (unsigned char c : text) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

std::optional<std::string> unhex(const std::string& text)
{
    // An "x" and whole pairs make an odd length; "x" alone is the empty text.
    if (text.empty() || text[0] != 'x' || text.size() % 2 == 0) return std::nullopt;
    std::string out;
    for (std::size_t i = 1; i < text.size(); i += 2) {
        char* end = nullptr;
        const std::string pair = text.substr(i, 2);
        const long value = std::strtol(pair.c_str(), &end, 16);
        if (*end != '\0') return std::nullopt;
        out += static_cast<char>(value);
    }
    return out;
}

}  // namespace

void LearnedReporter::operator()(const lark::EventLog::Entry& entry)
{
    if (entry.ev == "profile") child_ = std::atoi(entry.get("id").c_str());
    if (entry.ev == kTag) writer_.line(line({child_, entry.get("kind"), entry.get("module"), entry.get("id")}));
}

std::string LearnedReporter::line(const LearnedRow& row)
{
    return std::string(kTag) + " " + std::to_string(row.child) + " " + hex(row.kind) + " " + hex(row.module) + " " +
           hex(row.item) + " .";
}

std::optional<LearnedRow> LearnedReporter::parse(const std::string& line)
{
    std::istringstream in(line);
    std::string tag, child, kind, module, item, end;
    // The closing "." proves the line complete: one cut short within its last field could
    // otherwise pass for a shorter item.
    if (!(in >> tag >> child >> kind >> module >> item >> end) || tag != kTag || end != ".") return std::nullopt;
    const auto k = unhex(kind), m = unhex(module), i = unhex(item);
    const int id = std::atoi(child.c_str());
    if (!k || !m || !i || id < 1 || id > 4) return std::nullopt;
    return LearnedRow{id, *k, *m, *i};
}

}  // namespace reliability
