#include "engine/services/Mp3Durations.h"

#include "engine/services/Mp3Handle.h"
#include "engine/services/WavFile.h"

#include <fcntl.h>
#include <unistd.h>

namespace lark {

namespace {

// Samples per second and total samples of the file; total is MPG123_ERR
// when neither the header nor a scan can tell it.
struct Length {
    long rate = 0;
    off_t samples = MPG123_ERR;
};

bool readFormat(mpg123_handle* handle, Length& length)
{
    int channels = 0, encoding = 0;
    return mpg123_getformat(handle, &length.rate, &channels, &encoding) == MPG123_OK && length.rate > 0;
}

mpg123_ssize_t readFd(void* fd, void* buffer, std::size_t bytes)
{
    return ::read(*static_cast<int*>(fd), buffer, bytes);
}
off_t cannotSeek(void*, off_t, int)
{
    return -1;
}

// Read as an unseekable stream, libmpg123 cannot guess a length from the
// file size: what it reports then comes from a Xing/Info/VBRI header.
Length fromHeader(const std::string& path)
{
    Length length;
    Mp3Handle handle = newMp3Handle();
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0 || !handle) {
        if (fd >= 0) ::close(fd);
        return length;
    }
    if (mpg123_replace_reader_handle(handle.get(), readFd, cannotSeek, nullptr) == MPG123_OK &&
        mpg123_open_handle(handle.get(), &fd) == MPG123_OK && readFormat(handle.get(), length))
        length.samples = mpg123_length(handle.get());
    handle.reset();
    ::close(fd);
    return length;
}

Length byScanning(const std::string& path)
{
    Length length;
    Mp3Handle handle = newMp3Handle();
    if (handle && mpg123_open(handle.get(), path.c_str()) == MPG123_OK && readFormat(handle.get(), length) &&
        mpg123_scan(handle.get()) == MPG123_OK)
        length.samples = mpg123_length(handle.get());
    return length;
}

}  // namespace

float Mp3Durations::duration(const std::string& path)
{
    {
        std::lock_guard lock(mutex_);
        auto found = known_.find(path);
        if (found != known_.end()) return found->second;
    }
    float seconds = probe(path);
    std::lock_guard lock(mutex_);
    known_.emplace(path, seconds);
    return seconds;
}

float Mp3Durations::probe(const std::string& path)
{
    if (looksLikeWav(path)) return wavDuration(path);
    Length length = fromHeader(path);
    if (length.rate <= 0) return -1;
    if (length.samples <= 0) length = byScanning(path);
    if (length.rate <= 0 || length.samples <= 0) return -1;
    return static_cast<float>(static_cast<double>(length.samples) / static_cast<double>(length.rate));
}

}  // namespace lark
