// Which folder may include which: the engine's layers lean one way only
// (core <- services, ui <- backends <- host <- testing) and never on the
// app's folders; a module folder leans on neither the menu nor another
// module, the forms not on the menu, and app/, data/ and handwriting/ on
// no module (data/ and handwriting/ not on the menu either). Also knows what a project include must look like: a path
// from the repository root.
#pragma once

#include <optional>
#include <string>

namespace layering {

// The quoted or bracketed target of an #include line, or nothing.
std::optional<std::string> includedPath(const std::string& line);

// Why `file` (a path from the repository root) may not include `included`,
// or nothing when it may. The app folders' rules read only includes of the
// project's own files (`projectFile`), not a library's "sys/stat.h".
std::optional<std::string> forbiddenReason(const std::string& file, const std::string& included,
                                           bool projectFile = true);

}  // namespace layering
