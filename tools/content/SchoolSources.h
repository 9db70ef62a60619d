// Which files of the public collection are what children read: the
// anthologies (千家诗, 唐诗三百首) and the other primers (蒙学), known by
// their names in the npm package and in the repository's layouts alike
// (quantangshi/ or json/ or 全唐诗/唐诗三百首.json, mengxue/ or 蒙学/...).
#pragma once

#include <filesystem>
#include <optional>

namespace versolark::content {

struct SchoolSource {
    // The anthology's place among them, in the order the list shows them:
    // 千家诗, then the primers' 唐诗三百首, then the one of the Tang poems'
    // texts; none for a file that is not an anthology.
    std::optional<int> anthology;
    // How close its texts are to what schools teach: 2 for the primers,
    // whose texts are the familiar ones, 1 for the Tang poems' 唐诗三百首,
    // 0 for the rest.
    int standing = 0;
};

SchoolSource schoolSource(const std::filesystem::path& file);

}  // namespace versolark::content
