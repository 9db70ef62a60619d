/*
 * Wraps an OpenCC converter that the constructor makes once, and rethrows the library's errors as
 * ContentError. With keepScript the pointer stays empty, which simplified() takes as the sign to
 * return the text unchanged.
 */
#include "tools/content/ScriptConverter.h"

#include <opencc.h>

#include <algorithm>

#include "tools/content/ContentError.h"

namespace versolark::content {

ScriptConverter::ScriptConverter(bool keepScript)
{
    if (keepScript) return;
    try {
        converter_ = std::make_unique<opencc::SimpleConverter>(OPENCC_DEFAULT_CONFIG_TRAD_TO_SIMP);
    } catch (const std::exception& e) {
        throw ContentError(std::string("OpenCC cannot load its traditional-to-simplified tables: ") + e.what());
    }
}

// Defined here because unique_ptr needs the complete SimpleConverter to delete it, and the header
// only declares that class.
ScriptConverter::~ScriptConverter() = default;

std::string ScriptConverter::simplified(const std::string& text) const
{
    // ASCII has nothing to convert and is common (names, empty fields).
    const bool ascii = std::all_of(text.begin(), text.end(), [](char c) { return (c & 0x80) == 0; });
    if (!converter_ || ascii) return text;
    try {
        return converter_->Convert(text);
    } catch (const std::exception& e) {
        throw ContentError(std::string("cannot be converted to simplified characters: ") + e.what());
    }
}

}  // namespace versolark::content
