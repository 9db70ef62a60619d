// The fonts the pictures are lettered in; without them fontconfig would
// silently substitute others and the pictures would change from machine to machine.
#pragma once

namespace vsassets {

// Throws std::runtime_error naming the first font family that is not installed.
void requireFonts();

}  // namespace vsassets
