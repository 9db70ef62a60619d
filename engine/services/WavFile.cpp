#include "engine/services/WavFile.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace lark {

namespace {

struct WavFormat {
    int rate = 0;
    int channels = 0;
    std::uint64_t dataOffset = 0;
    std::uint64_t dataBytes = 0;
};

std::uint32_t le32(const unsigned char* p)
{
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

std::uint16_t le16(const unsigned char* p)
{
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

void put32(std::string& out, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

void put16(std::string& out, std::uint16_t v)
{
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>(v >> 8);
}

// Walks the chunks up to "data"; a header that lies about its sizes, or
// another format than 16-bit PCM, gives none. At most a few chunks are read.
std::optional<WavFormat> readFormat(std::ifstream& in, std::uint64_t fileSize)
{
    unsigned char riff[12];
    if (!in.read(reinterpret_cast<char*>(riff), sizeof riff)) return std::nullopt;
    if (std::memcmp(riff, "RIFF", 4) != 0 || std::memcmp(riff + 8, "WAVE", 4) != 0) return std::nullopt;
    WavFormat format;
    bool haveFormat = false;
    std::uint64_t offset = 12;
    for (int chunk = 0; chunk < 16 && offset + 8 <= fileSize; ++chunk) {
        unsigned char head[8];
        in.seekg(static_cast<std::streamoff>(offset));
        if (!in.read(reinterpret_cast<char*>(head), sizeof head)) return std::nullopt;
        const std::uint64_t size = le32(head + 4);
        const std::uint64_t body = offset + 8;
        if (std::memcmp(head, "fmt ", 4) == 0) {
            unsigned char fmt[16];
            if (size < sizeof fmt || !in.read(reinterpret_cast<char*>(fmt), sizeof fmt)) return std::nullopt;
            if (le16(fmt) != 1 || le16(fmt + 14) != 16) return std::nullopt;
            format.channels = le16(fmt + 2);
            format.rate = static_cast<int>(le32(fmt + 4));
            haveFormat = format.channels >= 1 && format.channels <= 2 && format.rate >= 8000 && format.rate <= 192000;
            if (!haveFormat) return std::nullopt;
        } else if (std::memcmp(head, "data", 4) == 0) {
            if (!haveFormat) return std::nullopt;
            format.dataOffset = body;
            format.dataBytes = std::min(size, fileSize - body);
            return format;
        }
        offset = body + size + (size & 1);
    }
    return std::nullopt;
}

std::optional<WavFormat> openFormat(const std::string& path, std::ifstream& in)
{
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
    const std::uint64_t size = std::filesystem::file_size(path, error);
    if (error) return std::nullopt;
    in.open(path, std::ios::binary);
    if (!in) return std::nullopt;
    return readFormat(in, size);
}

}  // namespace

bool looksLikeWav(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    char head[4] = {};
    return in.read(head, sizeof head) && std::memcmp(head, "RIFF", 4) == 0;
}

float wavDuration(const std::string& path)
{
    std::ifstream in;
    const std::optional<WavFormat> format = openFormat(path, in);
    if (!format || format->dataBytes < 2u * format->channels) return -1;
    return static_cast<float>(static_cast<double>(format->dataBytes) / (2.0 * format->channels * format->rate));
}

std::optional<Pcm> decodeWav(const std::string& path)
{
    std::ifstream in;
    const std::optional<WavFormat> format = openFormat(path, in);
    // An hour of sound at most: a damaged header must not ask for more memory.
    if (!format || format->dataBytes > 2ull * format->channels * format->rate * 3600) return std::nullopt;
    std::vector<std::int16_t> raw(format->dataBytes / 2);
    in.seekg(static_cast<std::streamoff>(format->dataOffset));
    if (!in.read(reinterpret_cast<char*>(raw.data()), static_cast<std::streamsize>(raw.size() * 2)))
        return std::nullopt;
    Pcm pcm;
    pcm.rate = format->rate;
    pcm.channels = format->channels;
    pcm.samples.reserve(raw.size());
    for (std::int16_t sample : raw) pcm.samples.push_back(static_cast<float>(sample) / 32768.0f);
    return pcm;
}

bool writeWav(const std::string& path, int rate, const std::vector<std::int16_t>& samples)
{
    const std::uint32_t bytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::string header = "RIFF";
    put32(header, 36 + bytes);
    header += "WAVEfmt ";
    put32(header, 16);
    put16(header, 1);
    put16(header, 1);
    put32(header, static_cast<std::uint32_t>(rate));
    put32(header, static_cast<std::uint32_t>(rate) * 2);
    put16(header, 2);
    put16(header, 16);
    header += "data";
    put32(header, bytes);
    const std::string partial = path + ".partial";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out.write(header.data(), static_cast<std::streamsize>(header.size()));
        out.write(reinterpret_cast<const char*>(samples.data()), static_cast<std::streamsize>(bytes));
        if (!out.flush()) {
            out.close();
            std::remove(partial.c_str());
            return false;
        }
    }
    std::error_code error;
    std::filesystem::rename(partial, path, error);
    if (error) std::remove(partial.c_str());
    return !error;
}

}  // namespace lark
