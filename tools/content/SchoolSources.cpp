/*
 * Ranks a collection file by its name and its parent folder's name alone, without opening it.
 */
#include "tools/content/SchoolSources.h"

namespace versolark::content {

SchoolSource schoolSource(const std::filesystem::path& file)
{
    const std::string name = file.filename().string();
    const std::string folder = file.parent_path().filename().string();
    const bool primer = folder == "mengxue" || folder == "蒙学";
    if (primer && name == "qianjiashi.json") return {0, 2};
    if (primer && name == "tangshisanbaishou.json") return {1, 2};
    // Tested whatever the folder, so this name gives standing 1 even among the primers.
    if (name == "唐诗三百首.json") return {2, 1};
    return {std::nullopt, primer ? 2 : 0};
}

}  // namespace versolark::content
