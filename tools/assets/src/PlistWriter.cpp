/*
 * Builds a property list as text in memory and then writes it out in one go. Each add call escapes
 * its strings and stores a finished XML fragment; xml() joins the fragments in call order between
 * a fixed head and tail, and save() writes that result. Keys aren't compared, so adding one twice
 * leaves two entries.
 */
#include "tools/assets/src/PlistWriter.h"

#include <fstream>
#include <stdexcept>

namespace vsassets {

namespace {

// Works one character at a time on the input, so the ampersands it produces are never escaped
// again: "a&b" becomes "a&amp;b".
std::string escape(const std::string& text)
{
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

}  // namespace

void PlistWriter::addString(const std::string& key, const std::string& value)
{
    entries_.push_back("\t\t<key>" + escape(key) + "</key>\n\t\t<string>" + escape(value) + "</string>\n");
}

void PlistWriter::addInteger(const std::string& key, int value)
{
    entries_.push_back("\t\t<key>" + escape(key) + "</key>\n\t\t<integer>" + std::to_string(value) + "</integer>\n");
}

std::string PlistWriter::xml() const
{
    std::string out =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        "<plist version=\"1.0\">\n<dict>\n"
        "\t<key>metadata</key>\n\t<dict>\n\t\t<key>format</key>\n\t\t<integer>1</integer>\n\t</dict>\n"
        "\t<key>data</key>\n\t<dict>\n";
    for (const auto& entry : entries_) out += entry;
    out += "\t</dict>\n</dict>\n</plist>\n";
    return out;
}

void PlistWriter::save(const std::string& path) const
{
    std::ofstream out(path, std::ios::binary);
    out << xml();
    // A failed open leaves the stream in a failed state too, so this one test also covers it.
    if (!out) throw std::runtime_error("cannot write " + path);
}

}  // namespace vsassets
