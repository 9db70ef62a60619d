// The web addresses of the app, read from "app_config.plist" among the
// assets (same layout as "strings.plist"): "page_base_url" (the maker's
// pages), "service_base_url" (the form posts), "filing_lookup_url" and
// "service_timeout_seconds" (how long a form post may take at most).
// A missing address gives "" and the caller opens or posts nothing.
#pragma once

#include "engine/core/ConfigDictionary.h"

#include <string>

namespace lark {
class Files;
}

class AppConfig {
public:
    static constexpr const char* kFileName = "app_config.plist";

    explicit AppConfig(const lark::Files& files);

    // page_base_url + path, or "" when no base is configured.
    std::string pageUrl(const std::string& path) const;
    std::string serviceBaseUrl() const { return values_.getString("service_base_url"); }
    std::string filingLookupUrl() const { return values_.getString("filing_lookup_url"); }
    // The configured bound on a form post, or `fallback` when none is set.
    long serviceTimeoutSeconds(long fallback) const;

private:
    lark::ConfigDictionary values_;
};
