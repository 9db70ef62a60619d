/*
 * Turns marked pinyin into syllables that end in a tone digit. Converter eats the input from the
 * front: letters and the tone gather in a pending syllable, and a separator or the end of the
 * input writes it out, so the digit lands after the last letter wherever the mark stood. A
 * Converter keeps its output between calls, so toneNumbered makes a new one for each text.
 */
#include "data/PinyinToneNumbers.h"

#include <array>
#include <string_view>

namespace pinyin_tone_numbers {
namespace {

struct MarkedVowel {
    std::string_view utf8;
    char base;
    int tone;
};

// ü is written "v" in the numbered form.
constexpr std::array<MarkedVowel, 29> kVowels{{
    {"ā", 'a', 1}, {"á", 'a', 2}, {"ǎ", 'a', 3}, {"à", 'a', 4}, {"ē", 'e', 1}, {"é", 'e', 2},
    {"ě", 'e', 3}, {"è", 'e', 4}, {"ī", 'i', 1}, {"í", 'i', 2}, {"ǐ", 'i', 3}, {"ì", 'i', 4},
    {"ō", 'o', 1}, {"ó", 'o', 2}, {"ǒ", 'o', 3}, {"ò", 'o', 4}, {"ū", 'u', 1}, {"ú", 'u', 2},
    {"ǔ", 'u', 3}, {"ù", 'u', 4}, {"ǖ", 'v', 1}, {"ǘ", 'v', 2}, {"ǚ", 'v', 3}, {"ǜ", 'v', 4},
    {"ü", 'v', 0}, {"ń", 'n', 2}, {"ň", 'n', 3}, {"ǹ", 'n', 4}, {"ḿ", 'm', 2},
}};

constexpr std::array<std::pair<std::string_view, char>, 9> kPunctuation{{
    {"，", ','},
    {"。", '.'},
    {"？", '?'},
    {"！", '!'},
    {"、", ','},
    {"；", ';'},
    {"：", ':'},
    {"—", ','},
    {"…", '.'},
}};

class Converter {
public:
    std::string run(std::string_view in)
    {
        for (std::size_t i = 0; i < in.size();) i += step(in.substr(i));
        endSyllable();
        return out_;
    }

private:
    std::size_t step(std::string_view rest)
    {
        for (const auto& v : kVowels)
            if (rest.starts_with(v.utf8)) {
                syllable_ += v.base;
                // A plain ü carries tone 0, which must not wipe a tone already found in the
                // syllable.
                if (v.tone) tone_ = v.tone;
                return v.utf8.size();
            }
        for (const auto& [mark, ascii] : kPunctuation)
            if (rest.starts_with(mark)) return separator(ascii), mark.size();
        const char c = rest.front();
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) {
            // Setting bit 0x20 lowers an ASCII capital: 'L' 0x4c becomes 'l' 0x6c.
            syllable_ += static_cast<char>(c | 0x20);
        } else if (c == '#') {
            versePause();
        } else if (c == ' ' || c == '\'' || c == '\t' || c == '\n') {
            separator(' ');
        } else if (static_cast<unsigned char>(c) < 0x80) {
            separator(c);
        }
        return 1;  // other non-ASCII bytes (stray characters) are dropped
    }

    void separator(char c)
    {
        endSyllable();
        if (c == ' ') {
            if (!out_.empty() && out_.back() != ' ') out_ += ' ';
            return;
        }
        while (!out_.empty() && out_.back() == ' ') out_.pop_back();
        out_ += c;
        out_ += ' ';
    }

    // Verses end with a pause unless their own punctuation already makes one.
    void versePause()
    {
        // Ending the syllable also strips blanks, so the last character tells the case: yè#shān
        // leaves "ye4", a digit, and gets a comma, "ye4, shan1"; after "ye4," only a blank
        // follows.
        endSyllable();
        const char last = out_.empty() ? ' ' : out_.back();
        separator((last >= '0' && last <= '9') ? ',' : ' ');
    }

    void endSyllable()
    {
        // Blanks are stripped even with nothing pending, so a mark directly follows its syllable
        // and the result has no blank at its end.
        if (syllable_.empty()) {
            while (!out_.empty() && out_.back() == ' ') out_.pop_back();
            return;
        }
        if (!out_.empty() && out_.back() != ' ') out_ += ' ';
        out_ += syllable_;
        out_ += static_cast<char>('0' + (tone_ ? tone_ : 5));
        syllable_.clear();
        tone_ = 0;
    }

    std::string out_;
    std::string syllable_;
    int tone_ = 0;
};

}  // namespace

std::string toneNumbered(const std::string& marked)
{
    return Converter().run(marked);
}

}  // namespace pinyin_tone_numbers
