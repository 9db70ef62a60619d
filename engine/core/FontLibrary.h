// FreeType faces shared by labels: system families resolved through
// fontconfig to an installed font that can draw Chinese, and font files
// opened by path. Faces stay open for the library's lifetime. Main thread.
#pragma once

#include <map>
#include <string>

typedef struct FT_LibraryRec_* FT_Library;
typedef struct FT_FaceRec_* FT_Face;

namespace lark {

class FontLibrary {
public:
    FontLibrary();
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // The face for a family name ("Arial", "Marker Felt"); never null while
    // any font with Chinese glyphs is installed.
    FT_Face systemFace(const std::string& family);
    // The face of a TrueType file; the system default when it cannot be opened.
    FT_Face fileFace(const std::string& path);
    // Sets the pixel size on `face` (cheap when unchanged).
    static void setPixelSize(FT_Face face, float size);

private:
    FT_Face open(const std::string& path, int index);
    std::string resolveFamily(const std::string& family) const;

    FT_Library library_ = nullptr;
    std::map<std::string, FT_Face> faces_;        // by "path#index"
    std::map<std::string, FT_Face> familyFaces_;  // by family name
};

}  // namespace lark
