#pragma once

#include <memory>
#include <string>

namespace opencc {
class SimpleConverter;
}

namespace versolark::content {

// Turns traditional Chinese characters into simplified ones with OpenCC's "t2s"
// tables (phrases first, then single characters), or keeps the text as it is
// when made with `keepScript`. One converter serves one thread.
class ScriptConverter {
public:
    // Throws ContentError when the OpenCC tables cannot be loaded.
    explicit ScriptConverter(bool keepScript);
    ~ScriptConverter();
    ScriptConverter(const ScriptConverter&) = delete;
    ScriptConverter& operator=(const ScriptConverter&) = delete;

    // Throws ContentError on text that is not valid UTF-8.
    std::string simplified(const std::string& text) const;

private:
    std::unique_ptr<opencc::SimpleConverter> converter_;
};

}  // namespace versolark::content
