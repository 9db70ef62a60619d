#include "poems/PinyinSearch.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "data/ContentSearchIndex.h"
#include "data/PinyinSearchIndex.h"
#include "data/ResourcesDbSqliteManager.h"
#include "poems/PoemQueries.h"
#include "poems/PoemSearchPlan.h"

namespace pinyin_search {
namespace {

namespace index = pinyin_search_index;

// The syllables of Mandarin without tones ("ü" as "v").
constexpr std::string_view kSyllables =
    "a ai an ang ao ba bai ban bang bao bei ben beng bi bian biang biao bie bin bing bo bu ca cai can cang cao ce cei "
    "cen ceng cha chai chan chang chao che chen cheng chi chong chou chu chua chuai chuan chuang chui chun chuo ci "
    "cong cou cu cuan cui cun cuo da dai dan dang dao de dei den deng di dia dian diao die din ding diu dong dou du "
    "duan dui dun duo e ei en eng er fa fan fang fei fen feng fiao fo fou fu ga gai gan gang gao ge gei gen geng gong "
    "gou gu gua guai guan guang gui gun guo ha hai han hang hao he hei hen heng hong hou hu hua huai huan huang hui "
    "hun huo ji jia jian jiang jiao jie jin jing jiong jiu ju juan jue jun ka kai kan kang kao ke kei ken keng kong "
    "kou ku kua kuai kuan kuang kui kun kuo la lai lan lang lao le lei leng li lia lian liang liao lie lin ling liu "
    "lo long lou lu luan lun luo lv lve ma mai man mang mao me mei men meng mi mian miao mie min ming miu mo mou mu "
    "na nai nan nang nao ne nei nen neng ni nian niang niao nie nin ning niu nong nou nu nuan nun nuo nv nve o ou pa "
    "pai pan pang pao pei pen peng pi pian piao pie pin ping po pou pu qi qia qian qiang qiao qie qin qing qiong qiu "
    "qu quan que qun ran rang rao re ren reng ri rong rou ru ruan rui run ruo sa sai san sang sao se sen seng sha "
    "shai shan shang shao she shei shen sheng shi shou shu shua shuai shuan shuang shui shun shuo si song sou su suan "
    "sui sun suo ta tai tan tang tao te teng ti tian tiao tie ting tong tou tu tuan tui tun tuo wa wai wan wang wei "
    "wen weng wo wong wu xi xia xian xiang xiao xie xin xing xiong xiu xu xuan xue xun ya yan yang yao ye yi yin ying "
    "yo yong you yu yuan yue yun za zai zan zang zao ze zei zen zeng zha zhai zhan zhang zhao zhe zhen zheng zhi "
    "zhong zhou zhu zhua zhuai zhuan zhuang zhui zhun zhuo zi zong zou zu zuan zui zun zuo";

// Cuts of one text beyond these are not tried: they only come from long
// texts of vowels, which no one types.
constexpr std::size_t kMaxReadings = 16;
constexpr std::size_t kLongestSyllable = 6;

struct Inventory {
    std::unordered_set<std::string_view> whole, begun;
    Inventory()
    {
        for (std::size_t start = 0; start < kSyllables.size();) {
            const std::size_t end = std::min(kSyllables.find(' ', start), kSyllables.size());
            const std::string_view syllable = kSyllables.substr(start, end - start);
            whole.insert(syllable);
            for (std::size_t n = 1; n <= syllable.size(); ++n) begun.insert(syllable.substr(0, n));
            start = end + 1;
        }
    }
};

const Inventory& inventory()
{
    static const Inventory syllables;
    return syllables;
}

// How "lüe" and "nüe" are usually typed.
std::string spelled(std::string_view syllable)
{
    if (syllable == "lue") return "lve";
    if (syllable == "nue") return "nve";
    return std::string(syllable);
}

using Cuts = std::vector<std::vector<std::string>>;

// Every cut of `letters` into syllables, appended to `units`; the last may be
// only begun when `lastBegun`.
void cut(std::string_view letters, bool lastBegun, std::vector<std::string>& units, Cuts& out)
{
    if (out.size() >= kMaxReadings) return;
    if (letters.empty()) return out.push_back(units);
    for (std::size_t n = std::min(kLongestSyllable, letters.size()); n >= 1; --n) {
        const std::string_view head = letters.substr(0, n);
        const bool whole = inventory().whole.count(head) || head == "lue" || head == "nue";
        if (!whole && !(lastBegun && n == letters.size() && inventory().begun.count(head))) continue;
        units.push_back(spelled(head));
        cut(letters.substr(n), lastBegun, units, out);
        units.pop_back();
    }
}

// The cuts of the parts one after the other, each part cut on its own.
Cuts cutParts(const std::vector<std::string>& parts, bool lastBegun)
{
    Cuts whole{{}};
    for (std::size_t p = 0; p < parts.size(); ++p) {
        Cuts own, joined;
        std::vector<std::string> units;
        cut(parts[p], lastBegun && p + 1 == parts.size(), units, own);
        for (const auto& before : whole)
            for (const auto& after : own) {
                if (joined.size() >= kMaxReadings) break;
                joined.push_back(before);
                joined.back().insert(joined.back().end(), after.begin(), after.end());
            }
        whole = std::move(joined);
    }
    return whole;
}

std::vector<std::string> parts(const std::string& text)
{
    std::vector<std::string> out(1);
    for (const char c : text) {
        if (c == ' ' || c == '\'') {
            if (!out.back().empty()) out.emplace_back();
            continue;
        }
        out.back() += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    }
    if (out.back().empty()) out.pop_back();
    return out;
}

// The units of one phrase of a stored text as a reading compares them.
std::vector<std::string> unitsOf(const std::vector<std::string>& phrase, bool initials)
{
    std::vector<std::string> units;
    for (const auto& syllable : phrase) units.push_back(index::unit(syllable, initials));
    return units;
}

bool holdsAt(const std::vector<std::string>& units, std::size_t at, const Reading& reading)
{
    for (std::size_t i = 0; i < reading.units.size(); ++i) {
        const bool last = i + 1 == reading.units.size();
        if (last && reading.lastBegun ? !units[at + i].starts_with(reading.units[i])
                                      : units[at + i] != reading.units[i])
            return false;
    }
    return true;
}

std::string quoted(const std::string& token)
{
    return "\"" + token + "\"";
}

// The FTS5 expression of one reading on a syllables or initials table.
std::string matchExpression(const Reading& reading)
{
    const std::string begun = reading.lastBegun ? " *" : "";
    if (reading.units.size() == 1) return "one : " + quoted(reading.units.front()) + begun;
    std::string tokens;
    for (std::size_t i = 0; i + 1 < reading.units.size(); ++i)
        tokens += (i ? " " : "") + index::pairToken(reading.units[i], reading.units[i + 1]);
    return "two : " + quoted(tokens) + begun;
}

// The LIKE pattern of one reading on the author table's framed phrases.
std::string likePattern(const Reading& reading)
{
    std::string units;
    for (std::size_t i = 0; i < reading.units.size(); ++i)
        units += (i && !reading.initials ? " " : "") + reading.units[i];
    if (reading.initials) return "%" + units + "%";
    return "% " + units + (reading.lastBegun ? "%" : " %");
}

struct Box {
    const char* ftsPrefix;  // "t_pinyin_title", ...; null for the author
    const std::string* text;
    const char* column;         // its pinyin in the rows read on the plain path
    const char* literalColumn;  // its text in the list query
};

// The poem table's column of a title or line box.
std::string poemColumn(const Box& box)
{
    return std::string(box.literalColumn).substr(2);
}

// The query of the poems whose column holds the box text as it is, as the
// list query's LIKE finds them: through the character table, exactly for
// one or two letters, else narrowed to the rows holding all of its pairs,
// which the LIKE then confirms.
void addLiteralCandidates(const Box& box, std::vector<std::string>& candidates, std::vector<std::string>& parameters)
{
    const std::string pattern = "%" + *box.text + "%";
    if (!box.ftsPrefix) {
        candidates.push_back(
            "select s3.id from t_shici s3 where s3.fk_author_id in (select id from t_author where "
            "d_name like ?)");
        parameters.push_back(pattern);
        return;
    }
    namespace chars = content_search_index;
    const std::vector<std::string> names = chars::charNames(*box.text);
    std::string phrase;
    if (names.size() <= 2) phrase = "\"" + chars::shortTextToken(names, 0, names.size()) + "\"";
    for (std::size_t i = 0; names.size() > 2 && i + 1 < names.size(); ++i)
        phrase += (phrase.empty() ? "\"" : " \"") + chars::shortTextToken(names, i, 2) + "\"";
    for (const chars::FtsTable& table : chars::kFtsTables) {
        if (table.order || table.column != poemColumn(box)) continue;
        const std::string name = table.name;
        parameters.push_back(phrase);
        if (names.size() <= 2) {
            candidates.push_back("select rowid as id from " + name + " where " + name + " match ?");
            return;
        }
        candidates.push_back("select s3.id from " + name + " cross join t_shici s3 on s3.id = " + name +
                             ".rowid where " + name + " match ? and s3." + poemColumn(box) + " like ?");
        parameters.push_back(pattern);
        return;
    }
}

// Whether the box text is in `text` as LIKE finds it: ASCII letters in any case.
bool holdsLiterally(const std::string& text, const std::string& wanted)
{
    const auto lower = [](std::string s) {
        for (char& c : s)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        return s;
    };
    return lower(text).find(lower(wanted)) != std::string::npos;
}

// The query of the poems whose box text, read as pinyin, its column holds.
void addCandidates(const Box& box, const std::vector<Reading>& readings, std::vector<std::string>& candidates,
                   std::vector<std::string>& parameters)
{
    const bool initials = readings.front().initials;
    if (!box.ftsPrefix) {
        std::string test;
        for (const Reading& reading : readings) {
            test += std::string(test.empty() ? "" : " or ") + (initials ? "initials" : "syllables") + " like ?";
            parameters.push_back(likePattern(reading));
        }
        candidates.push_back("select s2.id from t_shici s2 where s2.fk_author_id in (select id from " +
                             std::string(index::kAuthorTable) + " where " + test + ")");
        return;
    }
    const std::string table = std::string(box.ftsPrefix) + (initials ? "_initials" : "_syllables");
    std::string expression;
    for (const Reading& reading : readings) expression += (expression.empty() ? "" : " OR ") + matchExpression(reading);
    candidates.push_back("select rowid as id from " + table + " where " + table + " match ?");
    parameters.push_back(expression);
}

std::string order(const PoemModuleDescriptor& module)
{
    return module.orderByFileName ? " order by s.d_filename, s.id" : " order by s.id";
}

std::vector<long long> indexedIds(ResourcesDbSqliteManager& db, const PoemModuleDescriptor& module,
                                  const std::vector<Box>& boxes)
{
    std::vector<std::string> candidates, parameters, conditions, conditionParameters;
    if (module.onlyWithRecording) conditions.push_back("s.d_filename <> ''");
    for (const Box& box : boxes) {
        if (box.text->empty()) continue;
        if (!isPinyin(*box.text)) {
            conditions.push_back(std::string(box.literalColumn) + " like ?");
            conditionParameters.push_back("%" + *box.text + "%");
            continue;
        }
        // Either way of matching: the union of both candidate queries.
        std::vector<std::string> either;
        const std::vector<Reading> found = readings(*box.text);
        if (!found.empty()) addCandidates(box, found, either, parameters);
        addLiteralCandidates(box, either, parameters);
        std::string joined;
        for (const std::string& query : either) joined += (joined.empty() ? "" : " union ") + query;
        candidates.push_back("select id from (" + joined + ")");
    }
    std::string text = "select s.id from (";
    for (std::size_t i = 0; i < candidates.size(); ++i) text += (i ? " intersect " : "") + candidates[i];
    // With no Chinese box, what is left (the recording name) is in the id
    // index: many candidates need no row read.
    const bool onlyFixed = conditionParameters.empty();
    text += onlyFixed ? ") c cross join t_shici s indexed by i_search_id on s.id = c.id"
                      : ") c cross join t_shici s on s.id = c.id left join t_author a on s.fk_author_id = a.id";
    for (std::size_t i = 0; i < conditions.size(); ++i) text += (i ? " and " : " where ") + conditions[i];
    parameters.insert(parameters.end(), conditionParameters.begin(), conditionParameters.end());
    return db.searchIntegers(text + order(module), parameters);
}

// Poems read for their pinyin at a time on the plain path.
constexpr std::size_t kStretch = 500;

std::vector<Box> boxesOf(const PoemSearch& search)
{
    return {{nullptr, &search.author, "d_name_py", "a.d_name"},
            {"t_pinyin_title", &search.title, "d_title_py", "s.d_title"},
            {"t_pinyin_content", &search.line, "d_content_py", "s.d_content"}};
}

}  // namespace

std::vector<long long> unindexedListIds(ResourcesDbSqliteManager& db, const PoemModuleDescriptor& module,
                                        const PoemSearch& search)
{
    const std::vector<Box> boxes = boxesOf(search);
    PoemSearch chinese = search;
    for (std::string* text : {&chinese.author, &chinese.title, &chinese.line})
        if (isPinyin(*text)) text->clear();
    std::vector<std::pair<const Box*, std::vector<Reading>>> tests;
    for (const Box& box : boxes)
        if (isPinyin(*box.text)) tests.emplace_back(&box, readings(*box.text));
    const SqlQuery plain = poem_queries::listQuery(module, chinese);
    const std::vector<long long> all = db.searchIntegers(plain.text, plain.parameters);
    std::vector<long long> kept;
    for (std::size_t start = 0; start < all.size(); start += kStretch) {
        const std::size_t end = std::min(all.size(), start + kStretch);
        std::string text =
            "select s.id, s.d_title, s.d_title_py, s.d_content, s.d_content_py, a.d_name, a.d_name_py from t_shici s "
            "left join t_author a on s.fk_author_id = a.id where s.id in (";
        // The ids are the database's own numbers, written into the query as such.
        for (std::size_t i = start; i < end; ++i) text += (i > start ? ", " : "") + std::to_string(all[i]);
        std::unordered_map<long long, Row> rows;
        for (Row& row : db.searchData(text + ")"))
            rows.emplace(std::strtoll(row["id"].c_str(), nullptr, 10), std::move(row));
        for (std::size_t i = start; i < end; ++i) {
            const auto row = rows.find(all[i]);
            if (row == rows.end()) continue;
            const bool matches = std::all_of(tests.begin(), tests.end(), [&](const auto& test) {
                Row& values = row->second;
                return holdsLiterally(values[std::string(test.first->literalColumn).substr(2)], *test.first->text) ||
                       holds(values[test.first->column], test.second);
            });
            if (matches) kept.push_back(all[i]);
        }
    }
    return kept;
}

bool isPinyin(const std::string& text)
{
    bool letter = false;
    for (const char c : text) {
        const bool isLetter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (!isLetter && c != ' ' && c != '\'') return false;
        letter |= isLetter;
    }
    return letter;
}

std::vector<Reading> readings(const std::string& text)
{
    const std::vector<std::string> letters = parts(text);
    std::vector<Reading> found;
    for (const bool lastBegun : {false, true}) {
        for (auto& units : cutParts(letters, lastBegun)) found.push_back({std::move(units), lastBegun, false});
        if (!found.empty()) return found;
    }
    Reading initials{{}, false, true};
    for (const auto& part : letters)
        for (const char c : part) {
            // No syllable begins with these.
            if (c == 'i' || c == 'u' || c == 'v') return {};
            initials.units.emplace_back(1, c);
        }
    if (!initials.units.empty()) found.push_back(std::move(initials));
    return found;
}

bool holds(const std::string& pinyin, const std::vector<Reading>& readings)
{
    const auto phrases = index::phrases(pinyin);
    for (const Reading& reading : readings)
        for (const auto& phrase : phrases) {
            if (phrase.size() < reading.units.size()) continue;
            const std::vector<std::string> units = unitsOf(phrase, reading.initials);
            for (std::size_t at = 0; at + reading.units.size() <= units.size(); ++at)
                if (holdsAt(units, at, reading)) return true;
        }
    return false;
}

bool tablesAgree(ResourcesDbSqliteManager& db)
{
    if (!poem_search_plan::indexesAgree(db)) return false;
    std::vector<std::string> schema{index::authorTableSql(), index::stateTableSql()};
    for (const index::FtsTable& table : index::kFtsTables) schema.push_back(index::ftsTableSql(table));
    std::string places = "?1";
    for (std::size_t i = 2; i <= schema.size(); ++i) places += ", ?" + std::to_string(i);
    const std::string state = index::kStateTable;
    // The version and the count are this program's own numbers, written into the query as such.
    return db.searchIntegers("select 1 from " + state + " st where st.version = " + std::to_string(index::kVersion) +
                                 " and (select count(*) from " + state +
                                 ") = 1 and st.poems = (select coalesce(max(pos), 0) from t_search_order_id) and "
                                 "(select count(*) from sqlite_master where sql in (" +
                                 places + ")) = " + std::to_string(schema.size()),
                             schema)
               .size() == 1;
}

std::optional<std::vector<long long>> listIds(ResourcesDbSqliteManager& db, const PoemModuleDescriptor& module,
                                              const PoemSearch& search)
{
    if (!isPinyin(search.author) && !isPinyin(search.title) && !isPinyin(search.line)) return std::nullopt;
    return tablesAgree(db) ? indexedIds(db, module, boxesOf(search)) : unindexedListIds(db, module, search);
}

}  // namespace pinyin_search
