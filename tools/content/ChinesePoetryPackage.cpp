/*
 * Builds the ordered lists of poem, author and rank files to import from a package folder.
 * packageSources settles the base folder and runs three tables through listed, which asks
 * filesNamed for the files behind each name. The lists follow the table rows, then the names in a
 * row, then the sorted files of a name. That order matters because the reader keeps the first of
 * two equal poems and skips the later one.
 */
#include "tools/content/ChinesePoetryPackage.h"

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "tools/content/ContentError.h"

namespace versolark::content {
namespace {

namespace fs = std::filesystem;

// The files of `folder` whose names are `name`, or, for a name ending in
// "*", start with the rest of it and end in ".json"; numbered ones
// ("poet.tang.1000.json") in the order of their numbers.
std::vector<fs::path> filesNamed(const fs::path& folder, const std::string& name)
{
    std::vector<fs::path> found;
    if (!name.ends_with("*")) {
        // A plain name gives one path or none; a missing file is passed over without an error.
        if (fs::is_regular_file(folder / name)) found.push_back(folder / name);
        return found;
    }
    const std::string prefix = name.substr(0, name.size() - 1);
    std::error_code ec;
    // With ec, a folder that cannot be opened gives no entries instead of throwing.
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec)) {
        const std::string file = entry.path().filename().string();
        if (entry.is_regular_file() && file.starts_with(prefix) && file.ends_with(".json"))
            found.push_back(entry.path());
    }
    // After the prefix "poet.tang." the name "poet.tang.1000.json" leaves "1000.json" and the key
    // (false, 1000, "1000.json"), which puts it after 2, where text order would put it before.
    // Names without digits right after the prefix sort last, by text.
    const auto key = [&prefix](const fs::path& path) {
        const std::string rest = path.filename().string().substr(prefix.size());
        const std::size_t digits = rest.find_first_not_of("0123456789");
        const bool numbered = digits != 0 && rest.substr(digits) == ".json";
        return std::make_tuple(!numbered, numbered ? std::stoull(rest.substr(0, digits)) : 0ull, rest);
    };
    std::sort(found.begin(), found.end(), [&](const fs::path& a, const fs::path& b) { return key(a) < key(b); });
    return found;
}

struct Files {
    const char* folder;
    std::vector<const char*> names;
};

const Files kPoems[] = {
    {"quantangshi", {"poet.tang.*", "poet.song.*", "唐诗三百首.json", "唐诗补录.json"}},
    {"songci", {"ci.song.*"}},
    {"shijing", {"shijing.json"}},
    {"chuci", {"chuci.json"}},
    {"yuanqu", {"yuanqu.json"}},
    {"wudaishici/huajianji", {"huajianji-*"}},
    {"wudaishici/nantang", {"poetrys.json"}},
    {"caocaoshiji", {"caocao.json"}},
    {"nalanxingde", {"*"}},
    {"shuimotangshi", {"shuimotangshi.json"}},
    {"mengxue",
     {"sanzijing-new.json", "sanzijing-traditional.json", "qianziwen.json", "baijiaxing.json", "dizigui.json",
      "qianjiashi.json", "tangshisanbaishou.json", "shenglvqimeng.json", "zengguangxianwen.json"}},
};
const Files kAuthors[] = {
    {"quantangshi", {"authors.tang.json", "authors.song.json"}},
    {"songci", {"author.song.json"}},
    {"wudaishici/nantang", {"authors.json"}},
};
const Files kRanks[] = {{"rank/poet", {"poet.*"}}, {"rank/ci", {"ci.*"}}};

// A star name can take in a preface along with the verse, so the name check runs on each file
// found, whatever its folder.
template <std::size_t N>
std::vector<fs::path> listed(const fs::path& dist, const Files (&groups)[N])
{
    std::vector<fs::path> files;
    for (const Files& group : groups)
        for (const char* name : group.names)
            for (fs::path& file : filesNamed(dist / group.folder, name)) {
                // The preface of the Huajian ji is prose.
                if (file.filename().string().find("preface") == std::string::npos) files.push_back(std::move(file));
            }
    return files;
}

}  // namespace

ChinesePoetrySources packageSources(const fs::path& dir)
{
    const fs::path dist = fs::is_directory(dir / "dist") ? dir / "dist" : dir;
    // Only this folder is required; any other that is missing just adds no files.
    if (!fs::is_directory(dist / "quantangshi"))
        throw ContentError(dir.string() + ": not the chinese-poetry package (no dist/quantangshi)");
    return {listed(dist, kPoems), listed(dist, kAuthors), listed(dist, kRanks)};
}

}  // namespace versolark::content
