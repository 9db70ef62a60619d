/*
 * Turns path text with the absolute commands M, L, Q, C and Z into a list of segments that each
 * carry their own points. parseStrokePath() runs the loop and decides which command applies, while
 * Reader keeps the position, skips blanks and commas and checks the numbers. The first error
 * throws std::runtime_error with its offset, so a caller never gets a partial path.
 */
#include "tools/assets/src/StrokePath.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <optional>
#include <stdexcept>

namespace vsassets {

namespace {

// The records use a 1024-unit box; anything far beyond it is a damaged record.
constexpr double kCoordinateLimit = 4096;

class Reader {
public:
    // Only a reference is kept, so the text must outlive the reader.
    explicit Reader(const std::string& text) : text_(text) {}

    bool atEnd()
    {
        skipSpace();
        return pos_ >= text_.size();
    }
    bool nextIsNumber()
    {
        skipSpace();
        return pos_ < text_.size() && (std::isdigit(static_cast<unsigned char>(text_[pos_])) || text_[pos_] == '-' ||
                                       text_[pos_] == '+' || text_[pos_] == '.');
    }
    char command()
    {
        skipSpace();
        // There is no end check here; atEnd() must have returned false first, as the loop in
        // parseStrokePath() ensures.
        return text_[pos_++];
    }
    // Braces guarantee evaluation from left to right, so x is read before y. As arguments in
    // parentheses the two calls could run in either order.
    PathPoint point() { return {number(), number()}; }
    [[noreturn]] void fail(const std::string& what, std::size_t at) const
    {
        throw std::runtime_error("stroke path, offset " + std::to_string(at) + ": " + what);
    }
    std::size_t position() const { return pos_; }

private:
    void skipSpace()
    {
        while (pos_ < text_.size() && (std::isspace(static_cast<unsigned char>(text_[pos_])) || text_[pos_] == ','))
            ++pos_;
    }
    double number()
    {
        if (!nextIsNumber()) fail("a number is missing", pos_);
        // std::from_chars accepts a minus sign but not a plus, so a leading plus is stepped over.
        const std::size_t start = pos_ + (text_[pos_] == '+' ? 1 : 0);
        double value = 0;
        const auto [end, error] = std::from_chars(text_.data() + start, text_.data() + text_.size(), value);
        if (error != std::errc() || !std::isfinite(value)) fail("not a number", pos_);
        if (std::abs(value) > kCoordinateLimit) fail("coordinate out of range", pos_);
        // Reading resumes right where the number ended, so no separator is needed: "10-5" gives 10
        // and then -5.
        pos_ = static_cast<std::size_t>(end - text_.data());
        return value;
    }

    const std::string& text_;
    std::size_t pos_ = 0;
};

std::optional<PathSegment::Op> opOf(char command)
{
    switch (command) {
        case 'M':
            return PathSegment::Op::Move;
        case 'L':
            return PathSegment::Op::Line;
        case 'Q':
            return PathSegment::Op::Quad;
        case 'C':
            return PathSegment::Op::Cubic;
        case 'Z':
            return PathSegment::Op::Close;
        default:
            return std::nullopt;
    }
}

}  // namespace

// Tells the parser how many points to read for each segment; Close takes none.
int pointCount(PathSegment::Op op)
{
    switch (op) {
        case PathSegment::Op::Move:
        case PathSegment::Op::Line:
            return 1;
        case PathSegment::Op::Quad:
            return 2;
        case PathSegment::Op::Cubic:
            return 3;
        case PathSegment::Op::Close:
            return 0;
    }
    return 0;
}

std::vector<PathSegment> parseStrokePath(const std::string& text)
{
    Reader in(text);
    std::vector<PathSegment> segments;
    while (!in.atEnd()) {
        // atEnd() has already skipped the blanks, so this offset is that of the command letter
        // itself.
        const std::size_t at = in.position();
        const char command = in.command();
        const auto op = opOf(command);
        if (!op) in.fail(std::string("unknown command '") + command + "'", at);
        PathSegment segment{*op};
        if (segments.empty() && segment.op != PathSegment::Op::Move) in.fail("a path starts with M", at);
        // SVG lets numbers follow without repeating the command; after M they are lines.
        do {
            // "M 0 0 10 0 10 10" passes here three times and gives a Move and two Lines. Z reads
            // nothing and ends the run, so a number after it is reported as an unknown command.
            for (int i = 0; i < pointCount(segment.op); ++i) segment.points[i] = in.point();
            segments.push_back(segment);
            if (segment.op == PathSegment::Op::Move) segment.op = PathSegment::Op::Line;
        } while (segment.op != PathSegment::Op::Close && in.nextIsNumber());
    }
    // Reached only for text that is empty or holds nothing but blanks and commas, since any
    // command either adds a segment or throws.
    if (segments.empty()) in.fail("the path is empty", 0);
    return segments;
}

}  // namespace vsassets
