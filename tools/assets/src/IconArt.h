// The app's launcher icon: a square tile with the character 学 and a star,
// drawn in the sample art's palette at any size the desktop asks for.
#pragma once

#include <string>

namespace vsassets {

// Writes the icon as a size × size PNG; throws std::runtime_error when the file cannot be written.
void writeAppIcon(const std::string& path, int size);

}  // namespace vsassets
