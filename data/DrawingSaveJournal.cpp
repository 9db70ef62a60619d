#include "data/DrawingSaveJournal.h"

#include "data/SqliteManager.h"
#include "engine/core/Files.h"

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string_view>

#include <unistd.h>

namespace {
constexpr const char* kFileName = "drawing_save.pending";
constexpr std::size_t kMaxBytes = 4096;

struct Entry {
    long long pid;
    std::string drawing;
};

std::optional<Entry> parse(const std::vector<std::uint8_t>& bytes)
{
    const std::string text(bytes.begin(), bytes.end());
    const std::size_t space = text.find(' ');
    if (space == std::string::npos || text.empty() || text.back() != '\n') return std::nullopt;
    try {
        return Entry{std::stoll(text.substr(0, space)), text.substr(space + 1, text.size() - space - 2)};
    } catch (const std::exception&) {
        return std::nullopt;
    }
}
}  // namespace

DrawingSaveJournal::DrawingSaveJournal(std::string directory) : directory_(std::move(directory)) {}

std::string DrawingSaveJournal::path() const
{
    return directory_ + kFileName;
}

bool DrawingSaveJournal::begin(const std::string& drawingPath) const
{
    const std::string text = std::to_string(static_cast<long long>(::getpid())) + " " + drawingPath + "\n";
    return lark::Files("", directory_).writeStringToFile(text, path());
}

void DrawingSaveJournal::end() const
{
    std::remove(path().c_str());
}

// Only a drawing directly in this folder is ever removed, whatever the
// journal (which may be damaged) says.
void DrawingSaveJournal::settle(SqliteManager& records) const
{
    const auto bytes = lark::Files::readUntrustedFile(path(), kMaxBytes);
    if (!bytes) return;
    const std::optional<Entry> entry = parse(*bytes);
    if (entry && entry->pid == static_cast<long long>(::getpid())) return;
    if (entry) {
        const std::string_view drawing = entry->drawing;
        const bool inFolder = drawing.size() > directory_.size() && drawing.starts_with(directory_) &&
                              drawing.find('/', directory_.size()) == std::string_view::npos;
        if (inFolder && records.rowsNaming(entry->drawing) == 0) std::remove(entry->drawing.c_str());
    }
    end();
}
