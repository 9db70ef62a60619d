#include "tools/content/PublicRecord.h"

#include "tools/content/ContentError.h"

#include <array>
#include <string_view>
#include <utility>

namespace versolark::content {
namespace {

// The first of `keys` the record has, or the first key when it has none, so
// that the error names the usual field.
const char* presentKey(const JsonRecord& record, std::initializer_list<const char*> keys)
{
    for (const char* key : keys)
        if (record.has(key)) return key;
    return *keys.begin();
}

std::string dynastyName(const std::string& given)
{
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 8> kRomanised{{
        {"tang", "唐"},
        {"song", "宋"},
        {"yuan", "元"},
        {"ming", "明"},
        {"qing", "清"},
        {"han", "汉"},
        {"wei", "魏"},
        {"jin", "晋"},
    }};
    for (const auto& [romanised, chinese] : kRomanised)
        if (given == romanised) return std::string(chinese);
    return given;
}

// "（唐）孟浩然", as the children's anthologies name a poet: the dynasty
// in full-width brackets before the name.
void splitDynastyFromAuthor(PublicPoem& poem)
{
    static constexpr std::string_view kOpen = "（", kClose = "）";
    if (!poem.author.starts_with(kOpen)) return;
    const std::size_t close = poem.author.find(kClose);
    if (close == std::string::npos || close + kClose.size() == poem.author.size()) return;
    if (poem.dynasty.empty()) poem.dynasty = poem.author.substr(kOpen.size(), close - kOpen.size());
    poem.author.erase(0, close + kClose.size());
}

// A song of the Yuan qu without verses has them in its title, after the
// tune: "尾・对着盏半明不灭的孤灯双眉皱，…", or after nothing when the
// tune is not known.
bool splitVersesFromTitle(PublicPoem& poem)
{
    for (const std::string_view dot : {"・", "·"}) {
        const std::size_t at = poem.title.find(dot);
        if (at == std::string::npos || at + dot.size() == poem.title.size()) continue;
        poem.content = poem.title.substr(at + dot.size());
        poem.title.erase(at);
        return true;
    }
    return false;
}

}  // namespace

PublicPoem readPublicPoem(const JsonRecord& record)
{
    PublicPoem poem;
    const char* titleKey = presentKey(record, {"title", "rhythmic"});
    poem.title = record.text(titleKey);
    const char* versesKey = presentKey(record, {"paragraphs", "content", "para"});
    poem.content = record.lines(versesKey, "#");
    if (poem.content.empty() && !splitVersesFromTitle(poem)) record.fail(std::string("\"") + versesKey + "\" is empty");
    if (poem.title.empty()) poem.title = kUntitled;
    poem.author = record.optionalText("author");
    poem.dynasty = dynastyName(record.optionalText("dynasty"));
    splitDynastyFromAuthor(poem);
    if (record.has("spells")) {
        // The pinyin is a help, not the poem: a malformed one is left out.
        try {
            poem.contentPinyin = record.lines("spells", "#");
        } catch (const ContentError&) {
        }
    }
    return poem;
}

PublicAuthor readPublicAuthor(const JsonRecord& record)
{
    PublicAuthor author{record.text("name"),
                        record.optionalText(presentKey(record, {"description", "desc", "short_description"}))};
    if (author.name.empty()) record.fail("\"name\" is empty");
    return author;
}

}  // namespace versolark::content
