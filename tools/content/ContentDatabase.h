#pragma once

#include <filesystem>

#include "tools/content/PoemCollection.h"

namespace versolark::content {

// Writes a content database (tables t_shici and t_author) to `file`. The rows
// go to a temporary file beside it that replaces `file` only once it is
// complete, so a failed import leaves the previous database, or none, in place.
// The same collection always gives the same bytes.
void writeContentDatabase(const PoemCollection& collection, const std::filesystem::path& file);

}  // namespace versolark::content
