/*
 * Helpers with which the content tests prepare input, run the importer and look at what it
 * produced. A test typically writes files into a TempDir, starts the tool as a separate process
 * with runImporter, and then reads the database through query or queryPoems. The database helpers
 * open a read-only connection for each call and close it again, so no connection outlives a call.
 * Failures to open or prepare are thrown, while runImporter and mp3Seconds report failure as -1.
 */
#include "tests/tools/content/ContentTestSupport.h"

#include "data/PoemPinyin.h"

#include <fcntl.h>
#include <mpg123.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

// POSIX leaves it to the program to declare this variable; it hands the test's own environment on
// to the tool.
extern char** environ;

namespace versolark::content::testing {

std::filesystem::path TempDir::write(const std::string& name, const std::string& text) const
{
    const auto file = path_ / name;
    std::filesystem::create_directories(file.parent_path());
    // The stream is a temporary, so the file is flushed and closed before its path is returned.
    // Binary mode keeps the bytes as given.
    std::ofstream(file, std::ios::binary) << text;
    return file;
}

std::vector<std::string> TempDir::files() const
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(path_)) names.push_back(entry.path().filename());
    // A directory iterator has no defined order, so sorting is what lets tests compare the list.
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<Row> query(const std::filesystem::path& db, const std::string& sql)
{
    sqlite3* handle = nullptr;
    if (sqlite3_open_v2(db.c_str(), &handle, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        // SQLite usually hands out a connection even when opening fails, and it has to be closed
        // all the same.
        sqlite3_close(handle);
        throw std::runtime_error("cannot open " + db.string());
    }
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(handle, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
        // The message belongs to the connection, so it is copied before the connection is closed.
        std::string error = sqlite3_errmsg(handle);
        sqlite3_close(handle);
        throw std::runtime_error(error);
    }
    std::vector<Row> rows;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        Row row;
        for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
            // SQLite's text pointer is valid only until the next step, and the row keeps a copy.
            // If two columns share a name, emplace keeps the first.
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, c));
            row.emplace(sqlite3_column_name(stmt, c), text ? text : "");
        }
        rows.push_back(std::move(row));
    }
    sqlite3_finalize(stmt);
    sqlite3_close(handle);
    return rows;
}

std::vector<Row> queryPoems(const std::filesystem::path& db, const std::string& sql)
{
    // The rows come from the caller's SQL and the pinyin from a separate scan, matched by id as
    // text because Row holds only text.
    std::vector<Row> rows = query(db, sql);
    sqlite3* handle = nullptr;
    if (sqlite3_open_v2(db.c_str(), &handle, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(handle);
        throw std::runtime_error("cannot open " + db.string());
    }
    std::map<std::string, std::pair<std::string, std::string>> pinyin;
    poem_pinyin::Reader(poem_pinyin::scanOn(handle)).each("1", [&](const poem_pinyin::PoemPinyin& poem) {
        pinyin[std::to_string(poem.id)] = {std::string(poem.titlePinyin), std::string(poem.contentPinyin)};
    });
    sqlite3_close(handle);
    for (Row& row : rows) {
        // Rows without an id, or whose id has no pinyin, are left untouched.
        const auto found = row.count("id") ? pinyin.find(row.at("id")) : pinyin.end();
        if (found == pinyin.end()) continue;
        row["d_title_py"] = found->second.first;
        row["d_content_py"] = found->second.second;
    }
    return rows;
}

std::string readFile(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

double mp3Seconds(const std::filesystem::path& file)
{
    int error = 0;
    mpg123_handle* h = mpg123_new(nullptr, &error);
    if (!h) return -1;
    double seconds = -1;
    long rate = 0;
    int channels = 0, encoding = 0;
    // The scan goes through the whole file, so that the length below is exact and not an estimate.
    if (mpg123_open(h, file.c_str()) == MPG123_OK && mpg123_scan(h) == MPG123_OK &&
        mpg123_getformat(h, &rate, &channels, &encoding) == MPG123_OK && rate > 0) {
        // The length counts samples per channel, so it is divided by the rate alone: 88200 samples
        // at 44100 Hz are 2 seconds, in stereo as well.
        const off_t samples = mpg123_length(h);
        if (samples > 0) seconds = static_cast<double>(samples) / rate;
    }
    mpg123_close(h);
    mpg123_delete(h);
    return seconds;
}

ToolRun runImporter(const std::vector<std::string>& args, const std::filesystem::path& errorFile)
{
    std::vector<std::string> all{VERSOLARK_CONTENT_TOOL};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // The pointers lead into the strings of `all`, which must not change until the process has
    // been started.
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    ToolRun run;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        // A tool that was ended by a signal has no exit code, so exitCode stays -1, as it does
        // when the start fails.
        if (waitpid(pid, &status, 0) == pid && WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
    }
    posix_spawn_file_actions_destroy(&actions);
    // Read only after the wait, when the tool has finished writing to the file.
    run.errors = readFile(errorFile);
    return run;
}

}  // namespace versolark::content::testing
