/*
 * Turns a small text file into stroke lines, all or nothing. load() fetches the text through a
 * bounded read and passes it to parse(), which has each line turned into integers and scales the
 * pairs into the unit square. Every failed check returns nullopt at once, dropping the strokes
 * gathered so far.
 */
#include "handwriting/CharacterStrokes.h"

#include <cerrno>
#include <charconv>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// y = 900 gives (900 + 124) / 1024 = 1, y = 388 gives 0.5 and y = -124 gives 0; x is only divided.
constexpr float kBoxUnits = 1024, kBoxBottom = -124;
// Centre lines stay near the box; anything farther off is not a record.
constexpr int kMinUnit = -256, kMaxUnit = 1280;

struct Descriptor {
    int fd;
    ~Descriptor()
    {
        if (fd >= 0) ::close(fd);
    }
};

std::optional<std::string> readBounded(const std::string& path, std::size_t limit)
{
    // Without O_NONBLOCK, opening a pipe that has no writer would hang before the file type can be
    // checked.
    Descriptor file{::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)};
    struct stat status {};
    // Asks the open descriptor, not the path, so the file checked is the one read even if the path
    // is replaced meanwhile.
    if (file.fd < 0 || ::fstat(file.fd, &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
    if (static_cast<std::uintmax_t>(status.st_size) > limit) return std::nullopt;
    // The spare byte tells a file of exactly the limit from one that has grown past it.
    std::string text(limit + 1, '\0');
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::read(file.fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return std::nullopt;
        if (n == 0) break;
        done += static_cast<std::size_t>(n);
    }
    // Grown since fstat: still too large.
    if (done > limit) return std::nullopt;
    text.resize(done);
    return text;
}

// The whole numbers of one line; none when anything else is there.
std::optional<std::vector<int>> numbersOf(std::string_view line, std::size_t limit)
{
    std::vector<int> numbers;
    const char* at = line.data();
    const char* end = line.data() + line.size();
    while (true) {
        while (at < end && (*at == ' ' || *at == '\t' || *at == '\r')) ++at;
        if (at == end) return numbers;
        // Tested only when another number follows, so a line of exactly `limit` numbers passes.
        if (numbers.size() == limit) return std::nullopt;
        int value = 0;
        const auto [next, error] = std::from_chars(at, end, value);
        if (error != std::errc() || value < kMinUnit || value > kMaxUnit) return std::nullopt;
        // from_chars stops at the first character it can't use, so "12.5" would otherwise pass as
        // 12.
        if (next < end && *next != ' ' && *next != '\t' && *next != '\r') return std::nullopt;
        numbers.push_back(value);
        at = next;
    }
}

}  // namespace

std::optional<CharacterStrokes> CharacterStrokes::parse(std::string_view text)
{
    if (text.size() > kMaxFileBytes) return std::nullopt;
    CharacterStrokes strokes;
    while (!text.empty()) {
        const std::size_t newline = text.find('\n');
        const std::string_view line = text.substr(0, newline);
        text = newline == std::string_view::npos ? std::string_view() : text.substr(newline + 1);
        // '#' counts only in the first column; after a blank it reaches numbersOf() and fails the
        // whole text.
        if (line.empty() || line.front() == '#') continue;
        const auto numbers = numbersOf(line, 2 * kMaxPoints);
        if (!numbers) return std::nullopt;
        // Lines of blanks alone, such as the "\r" of an empty Windows line, end up here.
        if (numbers->empty()) continue;
        if (numbers->size() % 2 != 0 || numbers->size() < 4 || strokes.lines_.size() == kMaxStrokes)
            return std::nullopt;
        Line& points = strokes.lines_.emplace_back();
        for (std::size_t i = 0; i < numbers->size(); i += 2)
            points.push_back({static_cast<float>((*numbers)[i]) / kBoxUnits,
                              (static_cast<float>((*numbers)[i + 1]) - kBoxBottom) / kBoxUnits});
    }
    if (strokes.lines_.empty()) return std::nullopt;
    return strokes;
}

std::optional<CharacterStrokes> CharacterStrokes::load(const std::string& path)
{
    const std::optional<std::string> text = readBounded(path, kMaxFileBytes);
    return text ? parse(*text) : std::nullopt;
}
