/*
 * Judges a database copy in two ways. The full check opens it with SQLite, tests its pages and
 * compiles the query the screens need. The quick way describes the packaged file and the copy as
 * one line of text each and compares these with the stamp stored beside the copy. Nothing here
 * writes that stamp: the caller stores the text of stampFor at stampPath, and only once the copy
 * has its final size, time and inode, or the two will not agree.
 */
#include "data/ContentDbCheck.h"

#include <sqlite3.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/services/SqliteVerdict.h"

namespace content_db {
namespace {

// Preparing the query compiles it against the schema: a missing table or
// column fails here, before any row is read.
constexpr const char* kColumnsRead =
    "select s.id, s.d_title, s.d_filename, s.d_content, a.d_name "
    "from t_shici s left join t_author a on s.fk_author_id = a.id limit 0";

// Finalizing a null statement does nothing, so the failed case needs no branch of its own.
bool compiles(sqlite3* db, const char* sql)
{
    sqlite3_stmt* statement = nullptr;
    const bool ok = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK && statement;
    sqlite3_finalize(statement);
    return ok;
}

// quick_check answers one row "ok" when every page reads as sound.
bool passesQuickCheck(sqlite3* db)
{
    return lark::sqlite_verdict::of(db, "PRAGMA quick_check(1);") == SQLITE_OK;
}

// The stamp's first line, so that another kind of file never agrees.
constexpr const char* kStampFormat = "versolark content copy 2\n";
constexpr std::size_t kHeaderBytes = 100;
// A full stamp is a 25-byte first line and two lines of under 300 bytes, so it fits; a longer file
// is cut here and cannot match.
constexpr std::size_t kMaxStampBytes = 1024;

struct Opened {
    int fd = -1;
    // O_NONBLOCK keeps the open from waiting on a pipe without a writer; head() then refuses it as
    // no regular file.
    explicit Opened(const std::string& path) : fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)) {}
    ~Opened()
    {
        if (fd >= 0) ::close(fd);
    }
    Opened(const Opened&) = delete;
    Opened& operator=(const Opened&) = delete;
};

// Up to `limit` bytes from the start of the regular file, and its status.
std::optional<std::string> head(const std::string& path, std::size_t limit, struct stat& status)
{
    const Opened file(path);
    // The status comes from the open descriptor, so it and the bytes belong to the same file even
    // if the path is replaced meanwhile.
    if (file.fd < 0 || ::fstat(file.fd, &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
    std::string bytes(limit, '\0');
    std::size_t filled = 0;
    while (filled < limit) {
        const ssize_t n = ::pread(file.fd, bytes.data() + filled, limit - filled, static_cast<off_t>(filled));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return std::nullopt;
        // The end of the file is no failure: a file shorter than `limit` gives the bytes it has,
        // an empty one an empty string.
        if (n == 0) break;
        filled += static_cast<std::size_t>(n);
    }
    bytes.resize(filled);
    return bytes;
}

// Two digits a byte, so a newline in the header cannot break the stamp's line. The unsigned cast
// keeps bytes from 0x80 up from giving a negative index.
std::string hex(const std::string& bytes)
{
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        text += kDigits[byte >> 4];
        text += kDigits[byte & 0xf];
    }
    return text;
}

// The size, modification time, inode and SQLite header of a file, as the
// stamp tells them.
std::optional<std::string> described(const char* what, const std::string& path)
{
    struct stat status {};
    const std::optional<std::string> bytes = head(path, kHeaderBytes, status);
    if (!bytes) return std::nullopt;
    char numbers[128];
    // Nanoseconds are padded to nine digits: 5 s and 7 ns read 5.000000007. At their longest the
    // numbers take 74 characters of the buffer.
    std::snprintf(numbers, sizeof numbers, " %lld %lld.%09ld %llu ", static_cast<long long>(status.st_size),
                  static_cast<long long>(status.st_mtim.tv_sec), status.st_mtim.tv_nsec,
                  static_cast<unsigned long long>(status.st_ino));
    return std::string(what) + numbers + hex(*bytes) + "\n";
}

// The stamp written beside the copy, read up to a small bound.
std::optional<std::string> writtenStamp(const std::string& copy)
{
    struct stat status {};
    return head(stampPath(copy), kMaxStampBytes, status);
}

}  // namespace

std::string stampPath(const std::string& copy)
{
    return copy + ".stamp";
}

std::optional<std::string> stampFor(const std::string& packaged, const std::string& copy)
{
    const std::optional<std::string> source = described("packaged", packaged), target = described("copy", copy);
    if (!source || !target) return std::nullopt;
    return kStampFormat + *source + *target;
}

bool stampAgrees(const std::string& packaged, const std::string& copy)
{
    const std::optional<std::string> written = writtenStamp(copy);
    const std::optional<std::string> now = stampFor(packaged, copy);
    // Both must be present: a missing stamp and an unreadable file do not count as agreement.
    return written && now && *written == *now;
}

// Looks at the packaged file's line alone, so a change to the copy does not matter here. A missing
// stamp, another format or an unreadable packaged file gives false.
bool stampNamesAnotherPackagedFile(const std::string& packaged, const std::string& copy)
{
    const std::optional<std::string> written = writtenStamp(copy);
    const std::optional<std::string> source = described("packaged", packaged);
    if (!written || !source || !written->starts_with(kStampFormat)) return false;
    const std::size_t start = std::strlen(kStampFormat), end = written->find('\n', start);
    // The compared length takes in the newline, because the line from described() ends with one.
    return end != std::string::npos && written->compare(start, end + 1 - start, *source) != 0;
}

bool sameSizeAndHeader(const std::string& packaged, const std::string& copy)
{
    struct stat source {
    }, target{};
    const std::optional<std::string> sourceHead = head(packaged, kHeaderBytes, source);
    const std::optional<std::string> targetHead = head(copy, kHeaderBytes, target);
    return sourceHead && targetHead && source.st_size == target.st_size && *sourceHead == *targetHead;
}

bool isSound(const std::string& path)
{
    sqlite3* db = nullptr;
    const bool opened = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK;
    const bool sound = opened && passesQuickCheck(db) && compiles(db, kColumnsRead);
    // SQLite can hand back a connection even when opening fails, so it is closed on every path.
    sqlite3_close(db);
    return sound;
}

}  // namespace content_db
