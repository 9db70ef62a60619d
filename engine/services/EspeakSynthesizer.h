// Speech from espeak-ng, synthesised into memory on the calling thread: SSML
// text in one voice gives mono 16-bit samples and the time of every <mark>
// the synthesiser passed. espeak-ng keeps its state in the library, so the
// calls of all instances take turns.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace lark {

class EspeakSynthesizer {
public:
    struct Mark {
        std::string name;
        double seconds = 0;
    };
    struct Speech {
        int rate = 0;
        std::vector<std::int16_t> samples;
        std::vector<Mark> marks;
    };

    // `voice` as espeak-ng names it ("cmn-latn-pinyin").
    explicit EspeakSynthesizer(std::string voice);

    // None when espeak-ng or the voice cannot be loaded. `maxSeconds` stops
    // the speech of a huge text there.
    std::optional<Speech> speak(const std::string& ssml, double maxSeconds) const;
    // The phonemes espeak-ng reads the plain text as ("ts.hw'A35N_|" ...).
    std::optional<std::string> phonemes(const std::string& text) const;

private:
    std::string voice_;
};

}  // namespace lark
