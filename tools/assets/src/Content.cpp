/*
 * Loads the tables and stroke records of one content directory into a single Content value.
 * readTsv checks the field count of each row first, which lets load address fields by position;
 * small helpers then turn them into numbers, texts and file paths. A malformed row ends the load
 * with an exception, so no partly filled Content is returned. Later lookups scan the vectors and
 * hand out pointers and references into them, which hold only while the Content lives unchanged.
 */
#include "tools/assets/src/Content.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace vsassets {

namespace {

std::vector<std::string> split(const std::string& line, char sep)
{
    std::vector<std::string> fields;
    std::string field;
    std::istringstream in(line);
    while (std::getline(in, field, sep)) fields.push_back(field);
    // getline reports no empty field after a final separator. Adding it here makes "a", tab, "b",
    // tab count as three fields, so a row with an empty last column passes the count check.
    if (!line.empty() && line.back() == sep) fields.emplace_back();
    return fields;
}

int toInt(const std::string& text, const std::string& where)
{
    try {
        std::size_t used = 0;
        const int value = std::stoi(text, &used);
        // stoi stops at the first character it cannot use, so "12x" yields 12 with used = 2 of 3
        // and falls through to the throw. Empty and overflowing text makes stoi throw, and ends in
        // the same message.
        if (used == text.size()) return value;
    } catch (const std::exception&) {
    }
    throw std::runtime_error(where + ": not a number: \"" + text + "\"");
}

// "\n" in a text field stands for a line break.
std::string unescape(const std::string& text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A backslash at the very end, or before any letter but n, is copied as it stands.
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            out += '\n';
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::string orEmpty(const std::string& field)
{
    return field == "-" ? std::string() : field;
}

// The record named by the character; a character that would lead elsewhere is refused.
std::string strokeRecordPath(const std::string& dir, const std::string& glyph, const std::string& where)
{
    // The empty test must come first, since front() needs a character. The leading dot also rules
    // out "..".
    if (glyph.empty() || glyph.find('/') != std::string::npos || glyph.front() == '.')
        throw std::runtime_error(where + ": unusable character \"" + glyph + "\"");
    return dir + "/strokes/" + glyph + ".json";
}

}  // namespace

std::vector<std::vector<std::string>> readTsv(const std::string& path, std::size_t columns)
{
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::vector<std::vector<std::string>> rows;
    std::string line;
    // Skipped lines still advance the number, so messages give the line as an editor shows it.
    for (int number = 1; std::getline(in, line); ++number) {
        if (line.empty() || line[0] == '#') continue;
        auto fields = split(line, '\t');
        if (fields.size() != columns)
            throw std::runtime_error(path + ":" + std::to_string(number) + ": expected " + std::to_string(columns) +
                                     " fields, found " + std::to_string(fields.size()));
        rows.push_back(std::move(fields));
    }
    return rows;
}

Content Content::load(const std::string& dir)
{
    Content content;
    const std::string characters = dir + "/characters.tsv";
    for (const auto& f : readTsv(characters, 7)) {
        const std::string where = characters + " record " + f[0];
        // The fields fill Character in its declaration order; reordering the string members there
        // would silently swap columns.
        content.characters.push_back({toInt(f[0], where), f[1], f[2], f[3], f[4], f[5], f[6],
                                      StrokeRecord::load(strokeRecordPath(dir, f[1], where))});
    }
    const std::string pinyin = dir + "/pinyin.tsv";
    for (const auto& f : readTsv(pinyin, 9)) {
        const std::string where = pinyin + " record " + f[0] + "/" + f[1];
        PinyinItem item{toInt(f[0], where), toInt(f[1], where), f[2],          {},           f[4],
                        orEmpty(f[5]),      orEmpty(f[6]),      orEmpty(f[7]), orEmpty(f[8])};
        if (f[3] != "-") item.tones = split(f[3], ' ');
        // Tones are split at single spaces, so a doubled space yields an empty fifth entry and is
        // refused here.
        if (item.type == 1 && item.tones.size() != 4) throw std::runtime_error(where + ": a final needs four tones");
        content.pinyin.push_back(std::move(item));
    }
    for (const auto& f : readTsv(dir + "/strings.tsv", 2)) content.strings.emplace_back(f[0], unescape(f[1]));
    return content;
}

std::vector<const PinyinItem*> Content::pinyinOfType(int type) const
{
    std::vector<const PinyinItem*> items;
    for (const auto& item : pinyin)
        if (item.type == type) items.push_back(&item);
    return items;
}

// With duplicate keys the first in file order wins.
const std::string& Content::string(const std::string& key) const
{
    for (const auto& [name, text] : strings)
        if (name == key) return text;
    throw std::runtime_error("strings.tsv has no text " + key);
}

}  // namespace vsassets
