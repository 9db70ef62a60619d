/*
 * Decodes a whole file into memory as interleaved floats, passing WAV files to decodeWav. The
 * format is read first and then fixed, so that the read loop can append every block as the same
 * kind of sample.
 */
#include "engine/services/Mp3Decoder.h"

#include "engine/services/Mp3Handle.h"
#include "engine/services/WavFile.h"

namespace lark {

std::optional<Pcm> decodeMp3(const std::string& path)
{
    if (looksLikeWav(path)) return decodeWav(path);
    Mp3Handle handle = newMp3Handle(MPG123_FORCE_FLOAT);
    if (!handle) return std::nullopt;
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
        // `done` counts bytes, so 4608 of them add 1152 floats. They are appended before the
        // status is looked at, as the last read may still deliver data.
        pcm.samples.insert(pcm.samples.end(), floats, floats + done / sizeof(float));
        if (status == MPG123_DONE) break;
        if (status != MPG123_OK && status != MPG123_NEW_FORMAT) return std::nullopt;
    }
    if (pcm.samples.empty()) return std::nullopt;
    return pcm;
}

}  // namespace lark
