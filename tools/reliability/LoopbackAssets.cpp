/*
 * Builds the shadow folder in the constructor: links for all entries but the config, which is
 * read, changed in memory and written as a file of its own. The source folder is only read.
 */
#include "tools/reliability/LoopbackAssets.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace reliability {
namespace fs = std::filesystem;

namespace {

constexpr const char* kConfig = "app_config.plist";
constexpr const char* kServiceKey = "<key>service_base_url</key>";

// The config text with the service's <string> after its key replaced.
std::string withLoopbackService(const std::string& config)
{
    // A config without the key, or without a string element after it, is returned unchanged.
    const auto key = config.find(kServiceKey);
    if (key == std::string::npos) return config;
    const auto open = config.find("<string>", key);
    const auto close = config.find("</string>", open);
    if (open == std::string::npos || close == std::string::npos) return config;
    // Keeps both tags: only the text between them is exchanged.
    const std::size_t from = open + std::string("<string>").size();
    return config.substr(0, from) + "http://127.0.0.1:9" + config.substr(close);
}

}  // namespace

LoopbackAssets::LoopbackAssets(const std::string& assetsDir)
{
    std::error_code error;
    // Links need absolute targets, as a relative one would be looked up from the shadow folder.
    const fs::path source = fs::absolute(assetsDir, error);
    if (error || !fs::is_directory(source)) throw std::runtime_error("cannot read the assets folder " + assetsDir);
    for (const fs::directory_entry& entry : fs::directory_iterator(source)) {
        // A link here would make the write below go through to the original config.
        if (entry.path().filename() == kConfig) continue;
        fs::create_symlink(entry.path(), shadow_.file(entry.path().filename().string()));
    }
    std::ifstream in(source / kConfig, std::ios::binary);
    if (!in) return;
    std::ostringstream text;
    text << in.rdbuf();
    std::ofstream(shadow_.file(kConfig), std::ios::binary) << withLoopbackService(text.str());
}

}  // namespace reliability
