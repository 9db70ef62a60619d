#include "data/DrawingSaveJournal.h"

#include "data/DrawingNames.h"
#include "data/SqliteManager.h"
#include "engine/core/Files.h"
#include "engine/core/WorkTracker.h"

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string_view>
#include <system_error>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;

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
    // The killed save's temporary goes before the journal that names it.
    sweepTemporaries();
    if (entry) {
        const std::string_view drawing = entry->drawing;
        const bool inFolder = drawing.size() > directory_.size() && drawing.starts_with(directory_) &&
                              drawing.find('/', directory_.size()) == std::string_view::npos;
        if (inFolder && records.rowsNaming(entry->drawing) == 0) std::remove(entry->drawing.c_str());
    }
    end();
}

// The temporaries are listed before the journal is read: a save of this
// process makes its temporary only after naming its drawing there, so one
// listed is either under way and named, or done and renamed.
void DrawingSaveJournal::sweepTemporaries() const
{
    std::vector<std::string> found;
    std::error_code error;
    for (fs::directory_iterator entry(directory_, error), end; !error && entry != end; entry.increment(error)) {
        const std::string name = entry->path().filename().string();
        std::error_code unreadable;
        if (drawing_names::isTemporary(name) && entry->symlink_status(unreadable).type() == fs::file_type::regular)
            found.push_back(directory_ + name);
    }
    const auto bytes = lark::Files::readUntrustedFile(path(), kMaxBytes);
    const std::optional<Entry> entry = bytes ? parse(*bytes) : std::nullopt;
    const bool ours = entry && entry->pid == static_cast<long long>(::getpid());
    for (const std::string& temporary : found)
        if (!ours || !temporary.starts_with(entry->drawing + ".")) std::remove(temporary.c_str());
}

void DrawingSaveJournal::sweepTemporariesInBackground(lark::WorkTracker& work) const
{
    work.runDetached([journal = *this] { journal.sweepTemporaries(); });
}
