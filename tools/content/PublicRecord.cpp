#include "tools/content/PublicRecord.h"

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

}  // namespace

PublicPoem readPublicPoem(const JsonRecord& record)
{
    PublicPoem poem;
    const char* titleKey = presentKey(record, {"title", "rhythmic"});
    poem.title = record.text(titleKey);
    if (poem.title.empty()) record.fail(std::string("\"") + titleKey + "\" is empty");
    const char* versesKey = presentKey(record, {"paragraphs", "content"});
    poem.content = record.lines(versesKey, "#");
    if (poem.content.empty()) record.fail(std::string("\"") + versesKey + "\" is empty");
    poem.author = record.optionalText("author");
    poem.dynasty = dynastyName(record.optionalText("dynasty"));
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
