/*
 * Keeps the children as folders and decides whose files and settings the app uses. A child's
 * folder marks its slot as taken, and the engine's user path tells who is current, so a Profiles
 * object holds nothing but the engine and can be made wherever one is needed. Reads and writes of
 * a name or picture go through withStoreOf, which picks the settings store that belongs to the id.
 * Each change of child ends in activate, which moves the user path, hands over the counted use and
 * remembers the id. install must wrap the settings before it activates the first child.
 */
#include "app/Profiles.h"

#include "app/ChildSettings.h"
#include "app/DateUtils.h"
#include "app/RestKeeper.h"
#include "app/SettingsKeys.h"
#include "engine/core/Engine.h"
#include "engine/core/EventLog.h"
#include "engine/core/Files.h"

#include <sys/stat.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace {

constexpr const char* kProfilesFolder = "profiles";

bool isChildId(int id)
{
    return id >= 1 && id <= Profiles::kMaxChildren;
}

constexpr std::size_t kMaxLookedAtBytes = 4096;

bool isContinuation(char byte)
{
    // In UTF-8 the bytes after a character's first have the form 10xxxxxx. "宝" is E5 AE 9D: E5
    // starts it, AE and 9D continue it.
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

// The characters of a text as byte ranges (a stray continuation byte goes
// with the character before it).
std::vector<std::string_view> charactersOf(const std::string& text)
{
    std::vector<std::string_view> characters;
    for (std::size_t at = 0; at < text.size();) {
        // Moves on by at least one byte, so the loop ends even on text that opens with a stray
        // continuation byte.
        std::size_t next = at + 1;
        while (next < text.size() && isContinuation(text[next])) ++next;
        characters.push_back(std::string_view(text).substr(at, next - at));
        at = next;
    }
    return characters;
}

// The blanks a name may be typed with: ASCII white space, the no-break
// space and the ideographic space of Chinese keyboards.
bool isBlank(std::string_view character)
{
    constexpr std::string_view blanks[] = {" ", "\t", "\r", "\n", "\v", "\f", "\xC2\xA0", "\xE3\x80\x80"};
    for (std::string_view blank : blanks)
        if (character == blank) return true;
    return false;
}

bool isPicture(int picture)
{
    return picture >= 1 && picture <= Profiles::kPictures;
}

int tidyPicture(int picture, int id)
{
    // A missing or unknown picture falls back to one chosen by id: child 2 gets (2 - 1) % 6 + 1 =
    // 2, so the four children have different defaults.
    return isPicture(picture) ? picture : (id - 1) % Profiles::kPictures + 1;
}

}  // namespace

Profiles::Profiles(lark::Engine& engine) : engine_(engine) {}

std::string Profiles::tidyName(const std::string& typed)
{
    // A stored name may be damaged and huge: what lies past the first few
    // kilobytes can never show.
    const std::string looked = typed.substr(0, kMaxLookedAtBytes);
    // The characters are views into looked, which must therefore stay alive and unchanged until
    // the name is built.
    const std::vector<std::string_view> characters = charactersOf(looked);
    auto begin = characters.begin(), end = characters.end();
    while (begin != end && isBlank(*begin)) ++begin;
    while (end != begin && isBlank(*(end - 1))) --end;
    if (end - begin > static_cast<std::ptrdiff_t>(kMaxNameCharacters)) end = begin + kMaxNameCharacters;
    std::string name;
    // Stops at the first character that does not fit whole, so none is split. Twelve characters of
    // four bytes fill the 48 exactly; a first character swollen by stray bytes beyond that gives
    // "".
    for (auto character = begin; character != end && name.size() + character->size() <= kMaxNameBytes; ++character)
        for (char byte : *character) name += static_cast<unsigned char>(byte) < 0x20 ? ' ' : byte;
    return name;
}

void Profiles::install(lark::Engine& engine)
{
    engine.wrapSettings([&engine](std::unique_ptr<lark::SettingsStore> device) -> std::unique_ptr<lark::SettingsStore> {
        return std::make_unique<ChildSettings>(std::move(device), engine);
    });
    Profiles profiles(engine);
    // The remembered child's folder may be gone by now; child 1 always exists and takes over.
    const int stored = engine.settings().getIntegerForKey(settings_keys::currentChild, 1);
    profiles.activate(profiles.exists(stored) ? stored : 1);
}

std::string Profiles::folderOf(int id) const
{
    const std::string& writable = engine_.files().getWritablePath();
    // Ids below 1 also land on the writable folder, so callers check exists() before they write.
    if (id <= 1) return writable;
    return writable + kProfilesFolder + "/" + std::to_string(id) + "/";
}

bool Profiles::exists(int id) const
{
    if (id == 1) return true;
    if (!isChildId(id)) return false;
    const lark::OwnFolder profiles(engine_.files().getWritablePath() + kProfilesFolder);
    const auto entry = profiles.status(std::to_string(id));
    // Only a directory counts; a plain file of that name leaves the slot free.
    return entry && S_ISDIR(entry->st_mode);
}

// The current child's settings are the engine's; child 1's own lie beneath
// them on the device; any other child's are opened from their folder.
void Profiles::withStoreOf(int id, const std::function<void(lark::SettingsStore&)>& use) const
{
    // The folder decides, not the stored id, so this agrees with current() whichever child is
    // active.
    if (folderOf(id) == engine_.files().getUserPath()) {
        use(engine_.settings());
    } else if (id == 1) {
        // While another child is current, the engine's settings answer for that child, so child
        // 1's values must come from the device store beneath. Without the wrapper the engine's
        // settings are that store.
        auto* split = dynamic_cast<ChildSettings*>(&engine_.settings());
        use(split ? split->device() : engine_.settings());
    } else {
        // This store is gone when the call returns, so the callback must not keep a reference to
        // it.
        const std::unique_ptr<lark::SettingsStore> store = openChildStore(engine_, folderOf(id));
        use(*store);
    }
}

ChildProfile Profiles::read(int id) const
{
    ChildProfile child{id, kFirstName, tidyPicture(0, id)};
    const auto fill = [&](lark::SettingsStore& store) {
        child.name = tidyName(store.getStringForKey(settings_keys::childName, kFirstName));
        if (child.name.empty()) child.name = kFirstName;
        child.picture = tidyPicture(store.getIntegerForKey(settings_keys::childPicture, 0), id);
    };
    withStoreOf(id, fill);
    return child;
}

bool Profiles::write(int id, const std::string& key, const std::string* text, int number) const
{
    if (!exists(id)) return false;
    const auto put = [&](lark::SettingsStore& store) {
        // A non-null text is stored as a string and number is ignored; a null text stores the
        // number.
        if (text)
            store.setStringForKey(key, *text);
        else
            store.setIntegerForKey(key, number);
    };
    withStoreOf(id, put);
    return true;
}

std::vector<ChildProfile> Profiles::children() const
{
    std::vector<ChildProfile> all;
    for (int id = 1; id <= kMaxChildren; ++id)
        if (exists(id)) all.push_back(read(id));
    return all;
}

ChildProfile Profiles::current() const
{
    for (int id = 1; id <= kMaxChildren; ++id)
        if (folderOf(id) == engine_.files().getUserPath()) return read(id);
    return read(1);
}

std::optional<int> Profiles::add(const std::string& name, int picture)
{
    // Child 1 always exists, so the search starts at 2 and fills the first gap: with 2 and 4
    // taken, the new child is 3.
    for (int id = 2; id <= kMaxChildren; ++id) {
        if (exists(id)) continue;
        const lark::OwnFolder profiles(engine_.files().getWritablePath() + kProfilesFolder, true);
        const lark::OwnFolder folder(folderOf(id), true);
        // The folder must stand before the name and picture are written, since write() refuses an
        // id without one.
        if (!folder.isOpen()) return std::nullopt;
        const std::string tidy = tidyName(name).empty() ? kFirstName : tidyName(name);
        write(id, settings_keys::childName, &tidy, 0);
        write(id, settings_keys::childPicture, nullptr, tidyPicture(picture, id));
        return id;
    }
    return std::nullopt;
}

bool Profiles::rename(int id, const std::string& name)
{
    const std::string tidy = tidyName(name);
    return !tidy.empty() && write(id, settings_keys::childName, &tidy, 0);
}

bool Profiles::setPicture(int id, int picture)
{
    // Checked first because tidyPicture would turn a picture out of range into the default instead
    // of refusing it.
    return isPicture(picture) && write(id, settings_keys::childPicture, nullptr, tidyPicture(picture, id));
}

bool Profiles::remove(int id)
{
    if (id == 1 || !exists(id)) return false;
    // Handed over before the move, while the folder still has its old name: activate writes the
    // child's remaining use there and takes the user path off it.
    if (current().id == id) switchTo(1);
    const lark::OwnFolder profiles(engine_.files().getWritablePath() + kProfilesFolder);
    const std::string stamp = "removed-" + std::to_string(std::llround(DateUtils::getMillSecond()));
    for (int n = 0; n < 1000; ++n) {
        const std::string aside = n == 0 ? stamp : stamp + "-" + std::to_string(n);
        if (profiles.renameEntry(std::to_string(id), aside)) return true;
        // A failed rename is tried again only if the name is taken, with "-1", "-2" and so on up
        // to "-999". If the name is free, something else went wrong and another name would not
        // help.
        if (!profiles.status(aside)) return false;
    }
    return false;
}

bool Profiles::switchTo(int id)
{
    if (!exists(id)) return false;
    activate(id);
    return true;
}

void Profiles::activate(int id)
{
    lark::Files& files = engine_.files();
    // Child 1 lives in the writable folder itself and needs no folder of its own.
    if (id > 1) {
        const lark::OwnFolder profiles(files.getWritablePath() + kProfilesFolder, true);
        const lark::OwnFolder folder(folderOf(id), true);
    }
    // The path changes first, so that writeUse notices the new folder: the keeper stores the
    // pending seconds under the folder it remembers, then starts counting for this child.
    files.setUserPath(folderOf(id));
    rest_keeper::writeUse(engine_);  // the use until now was the previous child's
    engine_.settings().setIntegerForKey(settings_keys::currentChild, id);
    const ChildProfile child = read(id);
    engine_.log().write("profile", {{"id", id}, {"name", child.name}});
}
