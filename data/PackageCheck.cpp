/*
 * Recognises an already checked database by comparing text: a line made from the file's current
 * status must equal, byte for byte, the line saved when it passed. The full check neither reads
 * nor writes that line, so the caller must record a package only after isSound has returned true
 * for it.
 */
#include "data/PackageCheck.h"

#include "data/PoemPinyin.h"
#include "engine/core/Files.h"
#include "engine/services/SqliteVerdict.h"

#include <sqlite3.h>

#include <cstdio>

#include <sys/stat.h>

namespace content_db {
namespace {

constexpr const char* kStampSuffix = ".checked";
// Part of the compared text, so changing it makes every earlier stamp mismatch and has the
// packages checked again.
constexpr const char* kStampFormat = "versolark package checked 1";
constexpr std::size_t kMaxStampBytes = 256;

// Compiling the list's columns fails on a missing table or column.
constexpr const char* kColumnsRead =
    "select s.id, s.d_title, s.d_filename, s.d_content, a.d_name "
    "from t_shici s left join t_author a on s.fk_author_id = a.id limit 0";

bool pinyinSound(sqlite3* db)
{
    return poem_pinyin::Reader(poem_pinyin::scanOn(db)).codesSound();
}

}  // namespace

std::optional<std::string> stampOf(const std::string& packaged)
{
    struct stat status {};
    if (::stat(packaged.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
    char text[160];
    // Nanoseconds are padded to nine digits: 5 s and 42 ns is written 5.000000042.
    std::snprintf(text, sizeof text, "%s %lld %lld.%09ld %llu\n", kStampFormat, static_cast<long long>(status.st_size),
                  static_cast<long long>(status.st_mtim.tv_sec), status.st_mtim.tv_nsec,
                  static_cast<unsigned long long>(status.st_ino));
    return text;
}

bool checkedBefore(const std::string& dataDir, const std::string& name, const std::string& packaged)
{
    const auto written = lark::OwnFolder(dataDir).read(name + kStampSuffix, kMaxStampBytes);
    const std::optional<std::string> now = stampOf(packaged);
    return written && now && std::string(written->begin(), written->end()) == *now;
}

bool isSound(const std::string& packaged)
{
    sqlite3* db = nullptr;
    bool sound = sqlite3_open_v2(packaged.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
                 lark::sqlite_verdict::of(db, "PRAGMA quick_check(1);") == SQLITE_OK;
    sqlite3_stmt* statement = nullptr;
    sound = sound && sqlite3_prepare_v2(db, kColumnsRead, -1, &statement, nullptr) == SQLITE_OK && statement;
    // Finalized before the close, which SQLite refuses while a statement is open; finalizing null
    // does nothing. The close runs after a failed open too, since that can still leave a handle to
    // release.
    sqlite3_finalize(statement);
    sound = sound && pinyinSound(db);
    sqlite3_close(db);
    return sound;
}

bool recordSound(const std::string& dataDir, const std::string& name, const std::string& packaged)
{
    const std::optional<std::string> stamp = stampOf(packaged);
    return stamp && lark::OwnFolder(dataDir).write(name + kStampSuffix, *stamp);
}

}  // namespace content_db
