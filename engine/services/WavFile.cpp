/*
 * Reads and writes 16-bit PCM WAV files by way of file descriptors. On reading, Opened accepts
 * only regular files, readFormat walks the chunk headers to a checked WavFormat, and infoOf or
 * decodeWav turns that into a duration or into float samples. On writing, writeWav builds the
 * header in memory and lets OwnFolder replace the target with header and samples. Failures come
 * back as an empty optional, -1 or false.
 */
#include "engine/services/WavFile.h"

#include "engine/core/Files.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lark {

namespace {

struct WavFormat {
    int rate = 0;
    int channels = 0;
    // Position of the first sample byte, counted from the start of the file.
    std::uint64_t dataOffset = 0;
    std::uint64_t dataBytes = 0;
};

std::uint32_t le32(const unsigned char* p)
{
    // The bytes 44 AC 00 00 give 0xAC44, which is 44100. The top byte is cast before the shift,
    // because a value of 0x80 or more moved up by 24 would not fit a signed int.
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

std::uint16_t le16(const unsigned char* p)
{
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

void put32(std::string& out, std::uint32_t v)
{
    // Lowest byte first, the reverse of le32: 16 becomes 10 00 00 00 in hex.
    for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

void put16(std::string& out, std::uint16_t v)
{
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>(v >> 8);
}

bool readAt(int fd, std::uint64_t offset, void* into, std::size_t size)
{
    auto* bytes = static_cast<char*>(into);
    std::size_t done = 0;
    while (done < size) {
        // pread leaves the descriptor's own position alone. That matters for wavInfo, whose
        // duplicate shares its position with the caller's descriptor. A short read goes on from
        // where it ended.
        const ssize_t n = ::pread(fd, bytes + done, size - done, static_cast<off_t>(offset + done));
        if (n < 0 && errno == EINTR) continue;
        // End of file before size bytes is a failure too, so callers never see a partly filled
        // buffer as good.
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Walks the chunks up to "data"; a header that lies about its sizes, or
// another format than 16-bit PCM, gives none. At most a few chunks are read.
std::optional<WavFormat> readFormat(int fd, std::uint64_t fileSize)
{
    unsigned char riff[12];
    if (!readAt(fd, 0, riff, sizeof riff)) return std::nullopt;
    if (std::memcmp(riff, "RIFF", 4) != 0 || std::memcmp(riff + 8, "WAVE", 4) != 0) return std::nullopt;
    WavFormat format;
    bool haveFormat = false;
    std::uint64_t offset = 12;
    // The offset test keeps the eight header bytes inside the file, so fileSize - body further
    // down cannot wrap below zero.
    for (int chunk = 0; chunk < 16 && offset + 8 <= fileSize; ++chunk) {
        unsigned char head[8];
        if (!readAt(fd, offset, head, sizeof head)) return std::nullopt;
        const std::uint64_t size = le32(head + 4);
        const std::uint64_t body = offset + 8;
        if (std::memcmp(head, "fmt ", 4) == 0) {
            unsigned char fmt[16];
            // A longer format chunk is accepted, but only its first 16 bytes are read.
            if (size < sizeof fmt || !readAt(fd, body, fmt, sizeof fmt)) return std::nullopt;
            // The format tag at byte 0 must be 1 for PCM, and the bits per sample at byte 14 must
            // be 16.
            if (le16(fmt) != 1 || le16(fmt + 14) != 16) return std::nullopt;
            format.channels = le16(fmt + 2);
            format.rate = static_cast<int>(le32(fmt + 4));
            // These bounds also keep channels and rate above zero, which the division in infoOf
            // relies on.
            haveFormat = format.channels >= 1 && format.channels <= 2 && format.rate >= 8000 && format.rate <= 192000;
            if (!haveFormat) return std::nullopt;
        } else if (std::memcmp(head, "data", 4) == 0) {
            // Sample data ahead of its format cannot be interpreted, so that order is refused.
            if (!haveFormat) return std::nullopt;
            format.dataOffset = body;
            // The declared size is cut to what the file holds: 1000 declared with 400 bytes left
            // gives 400.
            format.dataBytes = std::min(size, fileSize - body);
            return format;
        }
        // Chunks are padded to an even length: a body at 20 with size 5 puts the next header at 20
        // + 5 + 1 = 26. The sum is 64-bit, so a large 32-bit size cannot wrap it.
        offset = body + size + (size & 1);
    }
    return std::nullopt;
}

// A descriptor of the regular file at `path`, never waiting for a writer.
struct Opened {
    // Owned by this object and closed with it; -1 stands for no usable file, and size is then 0.
    int fd = -1;
    std::uint64_t size = 0;
    explicit Opened(int descriptor) : fd(descriptor)
    {
        struct stat status {};
        // Anything but a regular file is closed at once, so a non-negative fd also means that size
        // is known.
        if (fd >= 0 && (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode))) close();
        size = fd >= 0 ? static_cast<std::uint64_t>(status.st_size) : 0;
    }
    explicit Opened(const std::string& path) : Opened(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)) {}
    ~Opened() { close(); }
    Opened(const Opened&) = delete;
    Opened& operator=(const Opened&) = delete;
    void close()
    {
        if (fd >= 0) ::close(fd);
        // Resetting to -1 keeps the destructor from closing the same number twice.
        fd = -1;
    }
};

std::optional<WavFormat> formatOf(const Opened& file)
{
    return file.fd < 0 ? std::nullopt : readFormat(file.fd, file.size);
}

std::optional<WavInfo> infoOf(const std::optional<WavFormat>& format)
{
    // Less than one whole frame counts as no sound: a stereo file needs at least 4 bytes.
    if (!format || format->dataBytes < 2u * format->channels) return std::nullopt;
    // Two bytes per sample: 88200 bytes of mono at 44100 give 88200 / (2 * 1 * 44100) = 1 second.
    return WavInfo{format->rate, format->channels,
                   static_cast<double>(format->dataBytes) / (2.0 * format->channels * format->rate)};
}

}  // namespace

bool looksLikeWav(const std::string& path)
{
    const Opened file(path);
    char head[4] = {};
    return file.fd >= 0 && readAt(file.fd, 0, head, sizeof head) && std::memcmp(head, "RIFF", 4) == 0;
}

std::optional<WavInfo> wavInfo(int fd)
{
    // Opened closes what it holds, so it gets a duplicate and the caller's descriptor stays open.
    return infoOf(formatOf(Opened(::dup(fd))));
}

float wavDuration(const std::string& path)
{
    const std::optional<WavInfo> info = infoOf(formatOf(Opened(path)));
    return info ? static_cast<float>(info->seconds) : -1;
}

std::optional<Pcm> decodeWav(const std::string& path)
{
    const Opened file(path);
    const std::optional<WavFormat> format = formatOf(file);
    // An hour of sound at most: a damaged header must not ask for more memory.
    if (!format || format->dataBytes > 2ull * format->channels * format->rate * 3600) return std::nullopt;
    // The division drops an odd last byte, and the read below asks for whole samples only.
    std::vector<std::int16_t> raw(format->dataBytes / 2);
    if (!readAt(file.fd, format->dataOffset, raw.data(), raw.size() * 2)) return std::nullopt;
    Pcm pcm;
    pcm.rate = format->rate;
    pcm.channels = format->channels;
    pcm.samples.reserve(raw.size());
    // Scales to the range from -1 up to just below 1: -32768 becomes -1.0 and 32767 about 0.99997.
    for (std::int16_t sample : raw) pcm.samples.push_back(static_cast<float>(sample) / 32768.0f);
    return pcm;
}

bool writeWav(const std::string& path, int rate, const std::vector<std::int16_t>& samples)
{
    const std::uint32_t bytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::string header = "RIFF";
    // The RIFF size leaves out its own first 8 bytes of the 44-byte header: 100 samples are 200
    // bytes of data, so 236 is written.
    put32(header, 36 + bytes);
    header += "WAVEfmt ";
    put32(header, 16);
    // The first 1 is the PCM format tag, the second the channel count.
    put16(header, 1);
    put16(header, 1);
    put32(header, static_cast<std::uint32_t>(rate));
    // Bytes per second, then bytes per frame: one channel of two bytes each time.
    put32(header, static_cast<std::uint32_t>(rate) * 2);
    put16(header, 2);
    put16(header, 16);
    header += "data";
    put32(header, bytes);
    const std::filesystem::path target(path);
    return OwnFolder(target.parent_path().string()).replace(target.filename().string(), [&](int fd) {
        const auto put = [fd](const char* data, std::size_t size) {
            for (std::size_t done = 0; done < size;) {
                // write may take only part of the data, so the loop goes on from done, and an
                // interrupted call is simply repeated.
                const ssize_t n = ::write(fd, data + done, size - done);
                if (n < 0 && errno == EINTR) continue;
                if (n <= 0) return false;
                done += static_cast<std::size_t>(n);
            }
            return true;
        };
        return put(header.data(), header.size()) && put(reinterpret_cast<const char*>(samples.data()), bytes);
    });
}

}  // namespace lark
