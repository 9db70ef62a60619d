/*
 * Rewrites each run of letters, digits and non-ASCII bytes as one syllable and copies what lies
 * between runs unchanged, so syllables need a separator between them. Inside a run ü is folded to
 * the single byte v while the vowel is chosen, and unfolded on output.
 */
#include "tools/assets/src/ToneMarks.h"

#include <array>
#include <cctype>
#include <string_view>

namespace vsassets {

namespace {

// Vowel -> its four marked forms (UTF-8).
struct Marks {
    char vowel;
    std::array<std::string_view, 4> forms;
};

constexpr Marks kMarks[] = {
    {'a', {"ā", "á", "ǎ", "à"}}, {'e', {"ē", "é", "ě", "è"}}, {'i', {"ī", "í", "ǐ", "ì"}},
    {'o', {"ō", "ó", "ǒ", "ò"}}, {'u', {"ū", "ú", "ǔ", "ù"}}, {'v', {"ǖ", "ǘ", "ǚ", "ǜ"}},
};

bool isVowel(char c)
{
    return c == 'a' || c == 'e' || c == 'i' || c == 'o' || c == 'u' || c == 'v';
}

// Index of the vowel carrying the mark: a or e, the o of ou, else the last vowel.
std::size_t markIndex(const std::string& s)
{
    // The order of the tests decides: niao gives the a at 2, gou the o at 1, while liu falls
    // through to its last vowel, the u at 2.
    for (char preferred : {'a', 'e'})
        if (auto at = s.find(preferred); at != std::string::npos) return at;
    if (auto at = s.find("ou"); at != std::string::npos) return at;
    std::size_t last = std::string::npos;
    for (std::size_t i = 0; i < s.size(); ++i)
        if (isVowel(s[i])) last = i;
    return last;
}

std::string markSyllable(const std::string& syllable)
{
    const std::string_view umlaut = "ü";
    std::string s;
    for (std::size_t i = 0; i < syllable.size();) {
        if (syllable.compare(i, umlaut.size(), umlaut) == 0) {
            s += 'v';
            i += umlaut.size();
        } else {
            s += syllable[i++];
        }
    }
    int tone = 0;
    if (!s.empty() && std::isdigit(static_cast<unsigned char>(s.back()))) {
        tone = s.back() - '0';
        s.pop_back();
    }
    // For lv4 the tone is 4, `at` is 1 and forms[3] gives lǜ. With npos the loop below matches no
    // position, so a syllable with tone 5 comes out unmarked, its digit already removed.
    const std::size_t at = (tone >= 1 && tone <= 4) ? markIndex(s) : std::string::npos;
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (i == at) {
            for (const auto& m : kMarks)
                if (m.vowel == s[i]) out += m.forms[tone - 1];
        } else {
            out += s[i] == 'v' ? std::string("ü") : std::string(1, s[i]);
        }
    }
    return out;
}

}  // namespace

std::string markTones(const std::string& numbered)
{
    std::string out, syllable;
    for (char c : numbered) {
        // The cast matters: a negative char is undefined input for isalnum(). Taking bytes from
        // 0x80 up keeps a UTF-8 letter such as ü whole.
        if (std::isalnum(static_cast<unsigned char>(c)) || static_cast<unsigned char>(c) >= 0x80) {
            syllable += c;
            continue;
        }
        out += markSyllable(syllable);
        syllable.clear();
        out += c;
    }
    return out + markSyllable(syllable);
}

}  // namespace vsassets
