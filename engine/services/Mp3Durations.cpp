#include "Mp3Durations.h"

#include <mpg123.h>

#include <memory>

namespace lark {

namespace {

struct HandleCloser {
    void operator()(mpg123_handle* handle) const
    {
        mpg123_close(handle);
        mpg123_delete(handle);
    }
};
using Handle = std::unique_ptr<mpg123_handle, HandleCloser>;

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
    Handle handle(mpg123_new(nullptr, nullptr));
    if (!handle) return -1;
    mpg123_param(handle.get(), MPG123_ADD_FLAGS, MPG123_QUIET | MPG123_GAPLESS, 0);
    if (mpg123_open(handle.get(), path.c_str()) != MPG123_OK) return -1;
    long rate = 0;
    int channels = 0, encoding = 0;
    if (mpg123_getformat(handle.get(), &rate, &channels, &encoding) != MPG123_OK || rate <= 0) return -1;
    long accurate = 0;
    double unused = 0;
    mpg123_getstate(handle.get(), MPG123_ACCURATE, &accurate, &unused);
    off_t samples = mpg123_length(handle.get());
    if (samples <= 0 || !accurate) {
        if (mpg123_scan(handle.get()) != MPG123_OK) return -1;
        samples = mpg123_length(handle.get());
    }
    if (samples <= 0) return -1;
    return static_cast<float>(static_cast<double>(samples) / static_cast<double>(rate));
}

}  // namespace lark
