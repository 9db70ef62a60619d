// The drawing save under way, so that a drawing is always either listed
// (its file and its row) or gone (neither), even when the app is killed
// between the two: "drawing_save.pending" in the writable directory names
// the process and the drawing file of a save whose row is not yet written.
// A save begins it before the file is written and ends it once the row is
// in (or the file removed); `settle` finishes what a killed process left:
// its drawing stays only when a row names it, and the temporary files of
// drawings being written ("image_<n>_<n>.png.XXXXXX", never listed) go
// before the journal. Such files left otherwise (by older versions) are
// swept apart, off the main thread, as the folder may hold a great many
// drawings. One save at a time.
#pragma once

#include <string>

class SqliteManager;

namespace lark {
class WorkTracker;
}

class DrawingSaveJournal {
public:
    // `directory` ends in a separator.
    explicit DrawingSaveJournal(std::string directory);

    // Written and synced before it returns; false when it could not be.
    bool begin(const std::string& drawingPath) const;
    void end() const;
    // A journal of another process: removes the drawings' temporaries, its
    // drawing unless a row of `records` (open) names it, then the journal.
    // Nothing otherwise.
    void settle(SqliteManager& records) const;
    // Removes the regular files directly in the folder named as a drawing's
    // temporary, but the one of a save of this process under way.
    void sweepTemporaries() const;
    // The same on a thread of its own, tracked by `work`.
    void sweepTemporariesInBackground(lark::WorkTracker& work) const;

private:
    std::string directory_;
};
