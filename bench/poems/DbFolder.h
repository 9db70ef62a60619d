// A writable temporary folder for the poem benchmarks that holds one
// collection database under the names of both modules' databases, as links
// to it, so that either module's list reads the same collection.
#pragma once

#include "engine/testing/TempDir.h"

#include <filesystem>
#include <string>

class DbFolder {
public:
    explicit DbFolder(const std::filesystem::path& db)
    {
        for (const char* name : {"gushici.db", "gushigequ.db"})
            std::filesystem::create_symlink(db, std::filesystem::path(dir_.path()) / name);
    }
    const std::string& path() const { return dir_.path(); }

private:
    lark::testing::TempDir dir_;
};
