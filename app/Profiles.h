// The children who use the app: up to four, each with a name and one of six
// animal pictures. The first child is the writable folder itself, as the
// app always kept it; children 2 to 4 live in "profiles/<n>/" with the same
// files inside (a settings store, the records database, the drawings). The
// current child's folder is the files' user folder, and its settings are
// what the screens read (ChildSettings); which child is current is kept for
// the next launch. A removed child's folder is moved aside to
// "profiles/removed-<seconds>/", never deleted, and its slot is free again.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace lark {
class Engine;
class SettingsStore;
}  // namespace lark

struct ChildProfile {
    int id = 1;
    std::string name;
    int picture = 1;
};

class Profiles {
public:
    static constexpr int kMaxChildren = 4;
    static constexpr int kPictures = 6;
    static constexpr const char* kFirstName = "宝宝";
    static constexpr std::size_t kMaxNameCharacters = 12;
    static constexpr std::size_t kMaxNameBytes = 48;

    explicit Profiles(lark::Engine& engine);

    // A name as the parent typed it: without the blanks around it (the
    // ideographic space too), control characters as spaces, cut between
    // characters to kMaxNameCharacters and kMaxNameBytes; "" for a name of
    // only blanks.
    static std::string tidyName(const std::string& typed);

    // At launch: settings that follow the current child, its folder made
    // the user folder, and its `profile` event.
    static void install(lark::Engine& engine);

    // Child 1 first, then every child whose folder stands in its slot.
    std::vector<ChildProfile> children() const;
    ChildProfile current() const;
    bool exists(int id) const;
    // A new child in the first free slot with a name (tidied; blank gives
    // the first child's name) and a picture; its id, or none when all four
    // are taken.
    std::optional<int> add(const std::string& name, int picture);
    // False, changing nothing, for a child not there, a name of only blanks
    // or a picture not among the six.
    bool rename(int id, const std::string& name);
    bool setPicture(int id, int picture);
    // Children 2 to 4 only; the current one hands over to child 1 first.
    bool remove(int id);
    // Makes `id` current and logs `profile`; false for a child not there.
    bool switchTo(int id);

    // The folder of child `id` (ending in a separator).
    std::string folderOf(int id) const;

private:
    void activate(int id);
    void withStoreOf(int id, const std::function<void(lark::SettingsStore&)>& use) const;
    ChildProfile read(int id) const;
    bool write(int id, const std::string& key, const std::string* text, int number) const;

    lark::Engine& engine_;
};
