// A table of drawings in the user records database, as the module that
// keeps it names it. Rows are (id, font_index, font_title, file_path), with
// font_type after the id in a typed table. The name is spliced into the
// SQL text, so it is the code's own constant, never text from outside; a
// name that is not a plain lower-case identifier is refused.
#pragma once

#include <span>
#include <string_view>

struct DrawingTable {
    std::string_view name;  // "" for a module that keeps no drawings
    bool typed = false;     // rows carry the item's type (font_type)
    bool starred = false;   // a drawing may keep stars (DrawingStars), which go with its row

    // A name that may stand in the SQL text.
    bool isPlainName() const
    {
        if (name.empty()) return false;
        for (const char c : name)
            if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) return false;
        return true;
    }
};

using DrawingTables = std::span<const DrawingTable>;
