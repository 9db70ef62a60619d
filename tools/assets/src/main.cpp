// Draws the sample pictures and writes the text resources of the asset folder.
//
//   versolark_assetgen --content DIR --out DIR [--shard I --shards N] [--texts] [--list] [--text-sizes FILE]
//   versolark_assetgen --icon SIZE --out FILE
//
// A shard draws every N-th picture starting at I, so separate processes can
// share the work; --texts writes "strings.plist" and each character's stroke
// centre lines ("game301_<n>_strokes.txt"); --list prints the picture names;
// --text-sizes lists the smallest font size of each picture with words (for
// the tests that check what a reader sees); --icon writes the launcher icon
// at one size instead.
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <string>

#include "tools/assets/src/Art.h"
#include "tools/assets/src/Content.h"
#include "tools/assets/src/Fonts.h"
#include "tools/assets/src/IconArt.h"
#include "tools/assets/src/PlistWriter.h"

namespace {

struct Options {
    std::string content, out, textSizes;
    int shard = 0, shards = 1;
    int icon = 0;  // the launcher icon's size, or 0 for the asset folder
    bool texts = false, list = false;
};

Options parse(int argc, char** argv)
{
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) throw std::runtime_error(arg + " needs a value");
            return argv[++i];
        };
        if (arg == "--content")
            o.content = value();
        else if (arg == "--out")
            o.out = value();
        else if (arg == "--shard")
            o.shard = std::stoi(value());
        else if (arg == "--shards")
            o.shards = std::stoi(value());
        else if (arg == "--texts")
            o.texts = true;
        else if (arg == "--list")
            o.list = true;
        else if (arg == "--text-sizes")
            o.textSizes = value();
        else if (arg == "--icon")
            o.icon = std::stoi(value());
        else
            throw std::runtime_error("unknown option " + arg);
    }
    if (o.icon != 0) {
        if (o.icon < 16 || o.icon > 1024 || o.out.empty())
            throw std::runtime_error("--icon wants a size of 16 to 1024 and --out");
        return o;
    }
    if (o.content.empty() || (o.out.empty() && !o.list)) throw std::runtime_error("--content and --out are required");
    if (o.shards < 1 || o.shard < 0 || o.shard >= o.shards) throw std::runtime_error("bad --shard/--shards");
    return o;
}

void writeStrings(const vsassets::Content& content, const std::string& path)
{
    vsassets::PlistWriter plist;
    for (const auto& [key, text] : content.strings) plist.addString(key, text);
    for (const auto& ch : content.characters) {
        const std::string n = std::to_string(ch.number);
        // One frame per stroke: the card's stroke count and its animation cannot disagree.
        plist.addInteger("game301_anim_num_" + n, ch.strokeCount());
        plist.addString("game301_py_" + n, ch.pinyin);
        plist.addString("game301_zi_" + n, ch.glyph);
        plist.addString("game301_bs_" + n, ch.radical);
        plist.addString("game301_bh_" + n, std::to_string(ch.strokeCount()));
        plist.addString("game301_ci_" + n, ch.words);
    }
    plist.save(path);
}

// The centre lines the practice screen checks strokes against: one stroke a
// line in writing order, x y pairs in the record's 1024-unit box (y up, top
// at 900), rounded to whole units.
void writeStrokeCentreLines(const vsassets::Content& content, const std::string& outDir)
{
    for (const auto& ch : content.characters) {
        const std::string path = outDir + "/game301_" + std::to_string(ch.number) + "_strokes.txt";
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << "# " << ch.glyph << ": centre lines of hanzi-writer-data (game301_strokes.LICENSE.txt)\n";
        for (const auto& median : ch.strokeOrder.medians) {
            const char* separator = "";
            for (const auto& point : median) {
                out << separator << std::lround(point.x) << ' ' << std::lround(point.y);
                separator = " ";
            }
            out << '\n';
        }
        if (!out.flush()) throw std::runtime_error("cannot write " + path);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    try {
        const Options options = parse(argc, argv);
        if (options.icon != 0) {
            vsassets::requireFonts();
            vsassets::writeAppIcon(options.out, options.icon);
            return EXIT_SUCCESS;
        }
        const auto content = vsassets::Content::load(options.content);
        vsassets::JobList jobs;
        vsassets::addMenuArt(jobs, content);
        vsassets::addFormArt(jobs);
        vsassets::addPoemArt(jobs);
        vsassets::addCharacterArt(jobs, content);
        vsassets::addPinyinArt(jobs, content);
        vsassets::addChildArt(jobs);
        if (options.list) {
            for (const auto& name : jobs.names()) std::cout << name << '\n';
            return EXIT_SUCCESS;
        }
        vsassets::requireFonts();
        std::filesystem::create_directories(options.out);
        if (options.texts) {
            writeStrings(content, options.out + "/strings.plist");
            writeStrokeCentreLines(content, options.out);
        }
        std::ofstream textSizes;
        if (!options.textSizes.empty()) {
            textSizes.open(options.textSizes, std::ios::trunc);
            if (!textSizes) throw std::runtime_error("cannot write " + options.textSizes);
        }
        jobs.run(options.out, options.shard, options.shards, textSizes.is_open() ? &textSizes : nullptr);
        return EXIT_SUCCESS;
    } catch (const std::exception& e) {
        std::cerr << "versolark_assetgen: " << e.what() << '\n';
        return EXIT_FAILURE;
    }
}
