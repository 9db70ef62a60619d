#include "Mp3Decoder.h"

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

}  // namespace

std::optional<Pcm> decodeMp3(const std::string& path)
{
    std::unique_ptr<mpg123_handle, HandleCloser> handle(mpg123_new(nullptr, nullptr));
    if (!handle) return std::nullopt;
    mpg123_param(handle.get(), MPG123_ADD_FLAGS, MPG123_QUIET | MPG123_GAPLESS | MPG123_FORCE_FLOAT, 0);
    if (mpg123_open(handle.get(), path.c_str()) != MPG123_OK) return std::nullopt;
    long rate = 0;
    int channels = 0, encoding = 0;
    if (mpg123_getformat(handle.get(), &rate, &channels, &encoding) != MPG123_OK) return std::nullopt;
    // Keep this format for the whole file.
    mpg123_format_none(handle.get());
    mpg123_format(handle.get(), rate, channels, MPG123_ENC_FLOAT_32);

    Pcm pcm{static_cast<int>(rate), channels, {}};
    std::vector<unsigned char> buffer(mpg123_outblock(handle.get()));
    for (;;) {
        std::size_t done = 0;
        int status = mpg123_read(handle.get(), buffer.data(), buffer.size(), &done);
        const auto* floats = reinterpret_cast<const float*>(buffer.data());
        pcm.samples.insert(pcm.samples.end(), floats, floats + done / sizeof(float));
        if (status == MPG123_DONE) break;
        if (status != MPG123_OK && status != MPG123_NEW_FORMAT) return std::nullopt;
    }
    if (pcm.samples.empty()) return std::nullopt;
    return pcm;
}

}  // namespace lark
