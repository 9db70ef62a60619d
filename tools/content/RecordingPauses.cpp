/*
 * Finds the silent stretches in recordings and stores them in the content database. A recording is
 * decoded to mono float samples, these are reduced to one level per short window, and findPauses()
 * turns runs of quiet windows between louder ones into start and end times. storeRecordingPauses()
 * does this for each poem inside one transaction, so the table changes as a whole or not at all.
 */
#include "tools/content/RecordingPauses.h"

#include <mpg123.h>
#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "tools/content/ContentError.h"

namespace versolark::content {

namespace {

constexpr double kWindowSeconds = 0.02;
constexpr float kSilenceFloor = 0.005f;  // -46 dB
constexpr float kSilencePart = 0.05f;
// Recordings are read up to this long: a damaged file cannot run on.
constexpr double kMaxSeconds = 3600;

// Gives the root mean square of each full window; samples left over at the end, less than one
// window, are dropped.
std::vector<float> windowLevels(const std::vector<float>& mono, std::size_t window)
{
    std::vector<float> levels;
    for (std::size_t i = 0; i + window <= mono.size(); i += window) {
        double sum = 0;
        for (std::size_t k = i; k < i + window; ++k) sum += static_cast<double>(mono[k]) * mono[k];
        levels.push_back(static_cast<float>(std::sqrt(sum / window)));
    }
    return levels;
}

struct HandleDeleter {
    void operator()(mpg123_handle* handle) const
    {
        mpg123_close(handle);
        mpg123_delete(handle);
    }
};

std::optional<std::vector<float>> decodeMono(const std::filesystem::path& mp3, long& rate)
{
    // The library is set up once per process; a static local is initialised by one thread while
    // others wait.
    static const bool ready = mpg123_init() == MPG123_OK;
    if (!ready) return std::nullopt;
    std::unique_ptr<mpg123_handle, HandleDeleter> handle(mpg123_new(nullptr, nullptr));
    if (!handle) return std::nullopt;
    mpg123_param(handle.get(), MPG123_FLAGS, MPG123_FORCE_MONO | MPG123_FORCE_FLOAT | MPG123_QUIET, 0);
    if (mpg123_open(handle.get(), mp3.c_str()) != MPG123_OK) return std::nullopt;
    int channels = 0, encoding = 0;
    if (mpg123_getformat(handle.get(), &rate, &channels, &encoding) != MPG123_OK || rate <= 0) return std::nullopt;
    // From here only this rate, one channel and 32-bit floats are accepted, so the bytes can be
    // read as floats and sample counts converted to time with one rate.
    mpg123_format_none(handle.get());
    mpg123_format(handle.get(), rate, MPG123_MONO, MPG123_ENC_FLOAT_32);
    std::vector<float> samples;
    std::vector<float> buffer(8192);
    const std::size_t limit = static_cast<std::size_t>(kMaxSeconds * rate);
    for (;;) {
        std::size_t done = 0;
        const int result = mpg123_read(handle.get(), buffer.data(), buffer.size() * sizeof(float), &done);
        // Samples are kept before the result is looked at, since the last read may bring some too.
        // A stream that breaks off midway therefore still yields what was decoded up to there.
        samples.insert(samples.end(), buffer.begin(), buffer.begin() + done / sizeof(float));
        if (result == MPG123_NEW_FORMAT) continue;
        if (result != MPG123_OK || samples.size() >= limit) break;
    }
    if (samples.empty()) return std::nullopt;
    return samples;
}

void exec(sqlite3* db, const char* sql)
{
    char* error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) == SQLITE_OK) return;
    const std::string message = error ? error : "sqlite error";
    sqlite3_free(error);
    throw ContentError("recording pauses: " + message);
}

}  // namespace

std::vector<Pause> findPauses(const std::vector<float>& mono, int rate)
{
    const std::size_t window = std::max<std::size_t>(1, static_cast<std::size_t>(rate * kWindowSeconds));
    const std::vector<float> levels = windowLevels(mono, window);
    const float loudest = levels.empty() ? 0 : *std::max_element(levels.begin(), levels.end());
    // The threshold follows the recording's loudness but has a floor: a loudest level of 0.2 gives
    // 0.01, while 0.04 would give 0.002 and is raised to 0.005.
    const float silent = std::max(kSilenceFloor, loudest * kSilencePart);
    std::vector<Pause> pauses;
    // Taken from the whole number of samples, not from kWindowSeconds, so times do not drift: at
    // 11025 Hz a window is 220 samples, or about 0.01995 s.
    const double step = static_cast<double>(window) / rate;
    bool heardSound = false;
    // The first window after the last sound. With windows of 0.02 s, sound at window 9 and next at
    // 45 makes the pause 0.2 to 0.9 s. Silence at the end is not reported, as a pause is added
    // only when sound returns.
    std::size_t quietFrom = 0;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        if (levels[i] < silent) continue;
        // Sound again after silence: a pause if long enough and not the lead-in.
        const double start = quietFrom * step, end = i * step;
        if (heardSound && i > quietFrom && end - start >= kMinPauseSeconds) pauses.push_back({start, end});
        heardSound = true;
        quietFrom = i + 1;
    }
    return pauses;
}

std::optional<std::vector<Pause>> recordingPauses(const std::filesystem::path& mp3)
{
    long rate = 0;
    const std::optional<std::vector<float>> mono = decodeMono(mp3, rate);
    if (!mono) return std::nullopt;
    return findPauses(*mono, static_cast<int>(rate));
}

void storeRecordingPauses(const std::filesystem::path& file, const std::vector<RecordedPoem>& poems)
{
    sqlite3* raw = nullptr;
    const int opened = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr);
    // SQLite can hand back a handle even when opening fails, so it is owned before the result is
    // checked.
    std::unique_ptr<sqlite3, int (*)(sqlite3*)> db(raw, sqlite3_close);
    if (opened != SQLITE_OK) throw ContentError(file.string() + ": cannot open to store the recording pauses");
    // The old rows are deleted inside the transaction. If anything below throws, closing the
    // connection rolls back and they remain.
    exec(db.get(),
         "CREATE TABLE IF NOT EXISTS t_recording_pauses (fk_shici_id INTEGER NOT NULL, d_start REAL NOT NULL,"
         " d_end REAL NOT NULL);"
         "CREATE INDEX IF NOT EXISTS ix_recording_pauses_poem ON t_recording_pauses (fk_shici_id, d_start);"
         "BEGIN; DELETE FROM t_recording_pauses;");
    sqlite3_stmt* raw_insert = nullptr;
    sqlite3_prepare_v2(db.get(), "INSERT INTO t_recording_pauses VALUES (?1, ?2, ?3)", -1, &raw_insert, nullptr);
    std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> insert(raw_insert, sqlite3_finalize);
    if (!insert) throw ContentError(file.string() + ": cannot store the recording pauses");
    for (const RecordedPoem& poem : poems) {
        const std::optional<std::vector<Pause>> pauses = recordingPauses(poem.recording);
        if (!pauses) continue;
        for (const Pause& pause : *pauses) {
            sqlite3_bind_int(insert.get(), 1, poem.id);
            sqlite3_bind_double(insert.get(), 2, pause.start);
            sqlite3_bind_double(insert.get(), 3, pause.end);
            if (sqlite3_step(insert.get()) != SQLITE_DONE) throw ContentError(file.string() + ": pauses not stored");
            sqlite3_reset(insert.get());
        }
    }
    exec(db.get(), "COMMIT;");
}

}  // namespace versolark::content
