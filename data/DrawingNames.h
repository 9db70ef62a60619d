// The names of the drawing files in the writable folder: the practice
// screens save "image_<digits>_<digits>.png", written first to the PNG
// writer's temporary, that name and "." and six letters or digits.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace drawing_names {

bool isDrawing(std::string_view name);
bool isTemporary(std::string_view name);

// The drawing file a record names, in `folder` (the folder of the records
// database, ending in a separator): the path itself when it lies directly in
// the folder under a drawing's name; when the path is gone (the folder was
// moved, renamed, restored elsewhere), the file of its drawing name in
// `folder`, if there is one; none otherwise, so that nothing outside the
// folder is ever shown or removed.
std::optional<std::string> fileInFolder(const std::string& folder, const std::string& recordedPath);

}  // namespace drawing_names
