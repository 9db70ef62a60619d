#include "data/DrawingSaveJournal.h"

#include "data/DrawingNames.h"
#include "data/SqliteManager.h"
#include "engine/core/Files.h"
#include "engine/core/WorkTracker.h"

#include <optional>
#include <string_view>
#include <vector>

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

bool DrawingSaveJournal::begin(const std::string& drawingPath) const
{
    const std::string text = std::to_string(static_cast<long long>(::getpid())) + " " + drawingPath + "\n";
    return lark::OwnFolder(directory_).write(kFileName, text);
}

void DrawingSaveJournal::end() const
{
    lark::OwnFolder(directory_).removeRegular(kFileName);
}

// Only a drawing directly in this folder is ever removed, whatever the
// journal (which may be damaged) says.
void DrawingSaveJournal::settle(SqliteManager& records) const
{
    const lark::OwnFolder folder(directory_);
    const auto bytes = folder.read(kFileName, kMaxBytes);
    if (!bytes) return;
    const std::optional<Entry> entry = parse(*bytes);
    if (entry && entry->pid == static_cast<long long>(::getpid())) return;
    // The killed save's temporary goes before the journal that names it.
    sweepTemporaries();
    if (entry) {
        const std::string_view drawing = entry->drawing;
        const bool inFolder = drawing.size() > directory_.size() && drawing.starts_with(directory_) &&
                              drawing.find('/', directory_.size()) == std::string_view::npos;
        if (inFolder && records.rowsNaming(entry->drawing) == 0)
            folder.removeRegular(entry->drawing.substr(directory_.size()));
    }
    end();
}

// The temporaries are listed before the journal is read: a save of this
// process makes its temporary only after naming its drawing there, so one
// listed is either under way and named, or done and renamed.
void DrawingSaveJournal::sweepTemporaries() const
{
    const lark::OwnFolder folder(directory_);
    std::vector<std::string> found;
    for (const lark::OwnFolder::Listed& file : folder.regularFiles())
        if (drawing_names::isTemporary(file.name)) found.push_back(file.name);
    const auto bytes = folder.read(kFileName, kMaxBytes);
    const std::optional<Entry> entry = bytes ? parse(*bytes) : std::nullopt;
    const bool ours = entry && entry->pid == static_cast<long long>(::getpid());
    for (const std::string& temporary : found)
        if (!ours || !(directory_ + temporary).starts_with(entry->drawing + ".")) folder.removeRegular(temporary);
}

void DrawingSaveJournal::sweepTemporariesInBackground(lark::WorkTracker& work) const
{
    work.runDetached([journal = *this] { journal.sweepTemporaries(); });
}
