#pragma once

#include "engine/testing/TempDir.h"

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace versolark::content::testing {

using Row = std::map<std::string, std::string>;

// A fresh directory under the system temp folder, removed with its contents,
// with helpers to fill and list it.
class TempDir {
public:
    const std::filesystem::path& path() const { return path_; }
    // Writes `text` to the file `name` ("a/b.json": its folders made too).
    std::filesystem::path write(const std::string& name, const std::string& text) const;
    // Names of the files in the directory, sorted.
    std::vector<std::string> files() const;

private:
    lark::testing::TempDir temp_;
    std::filesystem::path path_ = temp_.folder();
};

// All rows of `sql` on the database file, NULL read as empty text.
std::vector<Row> query(const std::filesystem::path& db, const std::string& sql);

// The same, each row's "d_title_py" and "d_content_py" the pinyin of the
// poem its "id" names as its readers get it (rendered from its codes where
// it has them), other rows' as they are.
std::vector<Row> queryPoems(const std::filesystem::path& db, const std::string& sql);

std::string readFile(const std::filesystem::path& file);

// Decoded length of an MP3 file in seconds, or -1 when it cannot be decoded.
double mp3Seconds(const std::filesystem::path& file);

struct ToolRun {
    int exitCode = -1;
    std::string errors;
};

// Runs the importer executable with `args`, capturing its standard error.
ToolRun runImporter(const std::vector<std::string>& args, const std::filesystem::path& errorFile);

}  // namespace versolark::content::testing
