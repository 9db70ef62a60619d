// The names of the drawing files in the writable folder: the practice
// screens save "image_<digits>_<digits>.png", written first to the PNG
// writer's temporary, that name and "." and six letters or digits.
#pragma once

#include <string_view>

namespace drawing_names {

bool isDrawing(std::string_view name);
bool isTemporary(std::string_view name);

}  // namespace drawing_names
