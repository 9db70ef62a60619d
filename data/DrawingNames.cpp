#include "data/DrawingNames.h"

#include <algorithm>
#include <cctype>

#include <sys/stat.h>

namespace drawing_names {
namespace {

// Takes the digits at the start of `text` and the `end` after them.
bool digitsThen(std::string_view& text, char end)
{
    std::size_t count = 0;
    while (count < text.size() && std::isdigit(static_cast<unsigned char>(text[count]))) ++count;
    if (count == 0 || count >= text.size() || text[count] != end) return false;
    text.remove_prefix(count + 1);
    return true;
}

// Takes a drawing's name from the start of `text`.
bool drawingThen(std::string_view& text)
{
    if (!text.starts_with("image_")) return false;
    text.remove_prefix(6);
    if (!digitsThen(text, '_') || !digitsThen(text, '.') || !text.starts_with("png")) return false;
    text.remove_prefix(3);
    return true;
}

}  // namespace

bool isDrawing(std::string_view name)
{
    return drawingThen(name) && name.empty();
}

bool isTemporary(std::string_view name)
{
    if (!drawingThen(name) || !name.starts_with('.')) return false;
    name.remove_prefix(1);
    return name.size() == 6 &&
           std::all_of(name.begin(), name.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)); });
}

std::optional<std::string> fileInFolder(const std::string& folder, const std::string& recordedPath)
{
    const std::size_t slash = recordedPath.rfind('/');
    const std::string name = slash == std::string::npos ? recordedPath : recordedPath.substr(slash + 1);
    if (!isDrawing(name)) return std::nullopt;
    const std::string own = folder + name;
    if (recordedPath == own) return own;
    struct stat recorded {
    }, found{};
    if (::lstat(own.c_str(), &found) != 0) return std::nullopt;
    // Gone, or the same file reached another way (a link in the folder's path).
    if (::stat(recordedPath.c_str(), &recorded) != 0) return own;
    const bool same = recorded.st_dev == found.st_dev && recorded.st_ino == found.st_ino;
    return same ? std::optional<std::string>(own) : std::nullopt;
}

}  // namespace drawing_names
