/*
 * Loads the address file once, at construction, and answers from that dictionary afterwards.
 */
#include "app/AppConfig.h"

#include "engine/core/Files.h"

AppConfig::AppConfig(const lark::Files& files)
{
    values_.loadFile(files.fullPathForFilename(kFileName));
}

std::string AppConfig::pageUrl(const std::string& path) const
{
    const std::string base = values_.getString("page_base_url");
    // The two parts are joined as they stand: no slash is added between them.
    return base.empty() ? std::string() : base + path;
}

long AppConfig::serviceTimeoutSeconds(long fallback) const
{
    const int seconds = values_.getInt("service_timeout_seconds", 0);
    return seconds > 0 ? seconds : fallback;
}
