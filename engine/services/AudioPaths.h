// Sound names resolve like every asset: absolute paths stay, others lie in
// the assets folder.
#pragma once

#include <string>

#include "engine/core/Files.h"
#include "engine/services/EngineLinks.h"

namespace lark {

inline std::string soundPath(const Files* files, const std::string& file)
{
    const Files* resolver = filesOr(files);
    return resolver ? resolver->fullPathForFilename(file) : file;
}

}  // namespace lark
