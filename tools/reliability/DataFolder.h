// What a killed run left in the app's writable folder, read without
// changing it (databases are read from copies, so the next launch meets
// the folder exactly as the kill left it): the settings by key, and the
// damage a kill must never cause: a settings or records database that
// fails its integrity check, a settings store set aside, a content
// database that is neither missing nor the packaged one, a drawing record
// whose file is gone, stars of a record that is gone, a drawing file no
// record names or a drawing's temporary left from its write (but those of
// the one a save journal shows under way, which the next practice or
// records screen settles). The folders of children 2 to 4
// ("profiles/<n>/", each with its own settings, records and drawings) are
// checked the same way, their damage told with the folder's name.
#pragma once

#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace reliability {

class DataFolder {
public:
    explicit DataFolder(std::string dir) : dir_(std::move(dir)) {}

    // Key to typed value ("i:5", "s:text") of child `child`'s own store (1:
    // this folder's, which also holds the device's keys; 2-4: profiles/<n>/);
    // `problems` gets what is wrong.
    std::map<std::string, std::string> settings(std::vector<std::string>& problems, int child = 1) const;
    // Every damage found, as sentences; empty when the folder is sound.
    std::vector<std::string> damage(const std::string& assetsDir) const;

    // Rows of child `child`'s "t_learned" (1: this folder, 2-4: its
    // profiles/<n>/) by kind, module and item; `problems` gets what is wrong.
    std::map<std::tuple<std::string, std::string, std::string>, long long> learned(
        int child, std::vector<std::string>& problems) const;

    static const std::vector<std::string>& contentDatabases();

private:
    void checkContent(const std::string& assetsDir, std::vector<std::string>& problems) const;
    // The settings, records and drawings of this folder.
    void checkOwnFiles(std::vector<std::string>& problems) const;
    void checkChildFolders(std::vector<std::string>& problems) const;
    void checkRecords(std::vector<std::string>& problems) const;
    void checkDrawingFiles(const std::set<std::string>& named, std::vector<std::string>& problems) const;

    std::string dir_;
};

}  // namespace reliability
