// The lines of a poem (or its title) with the pinyin over each character:
// every character of a line stands at one even pitch, the widest of the
// line's characters and syllables, with its syllable centred over it;
// punctuation takes only its own width and no syllable. Cells run in rows
// centred in the text's width and wrap with their line, and each line is
// followed by a gap. One line can be highlighted, its
// pinyin with it. Rows outside the window are not drawn, so a long poem
// costs what is on screen.
#pragma once

#include "data/PinyinAlignment.h"
#include "engine/core/Node.h"

#include <optional>
#include <string>
#include <vector>

namespace lark {
class Label;
}

class PoemRubyText : public lark::Node {
public:
    struct Style {
        std::string family = "Arial";
        float fontSize = 49;
        float pinyinSize = 22;
        float width = 820;
        bool showPinyin = true;
        // Space after each line, in lines of the text's font (1: an empty line).
        float lineGap = 1;
        lark::Color4B color{0, 0, 0, 255};
        lark::Color4B highlight{214, 69, 27, 255};
    };

    // Lines past `maxHeight` (0: no limit) are left out.
    static PoemRubyText* create(const std::vector<std::vector<pinyin_alignment::RubyCell>>& lines, const Style& style,
                                float maxHeight = 0);

    int lineCount() const { return static_cast<int>(lines_.size()); }
    // -1 highlights none.
    void setHighlightedLine(int line);
    int highlightedLine() const { return highlighted_; }
    // The line's top and bottom, measured down from the top of the text.
    struct Span {
        float top = 0, bottom = 0;
    };
    Span lineSpan(int line) const;
    // The labels of a line: its characters and its syllables.
    const std::vector<lark::Label*>& lineLabels(int line) const { return lines_[line].labels; }

    // A hidden cell shows an empty circle where its character stands, and
    // no syllable; a shown one its character and syllable again.
    void setCellHidden(int line, int cell, bool hidden);
    bool isCellHidden(int line, int cell) const;
    // Shows a hidden cell's character and syllable for `seconds`, then hides
    // them again if the cell is still hidden.
    void reveal(int line, int cell, float seconds);
    struct CellIndex {
        int line = -1, cell = -1;
    };
    // The hidden cell whose circle is under the window point, if any.
    std::optional<CellIndex> hiddenCellAt(lark::Vec2 world) const;
    // The labels of a line that show now (characters, syllables, circles).
    std::vector<lark::Label*> shownLabels(int line) const;

    void visit(lark::Renderer& renderer, const lark::AffineTransform& parentToWorld, float parentOpacity) override;

private:
    struct Cell {
        lark::Label* character = nullptr;
        lark::Label* syllable = nullptr;
        lark::Label* circle = nullptr;  // made when the cell is first hidden
        bool hidden = false;
    };
    struct Line {
        std::vector<lark::Label*> labels;
        std::vector<Cell> cells;  // a cell cut off by the height limit keeps no labels
        Span span;
    };
    struct PlacedRow {
        lark::Node* node;
        float top;
    };

    void build(const std::vector<std::vector<pinyin_alignment::RubyCell>>& lines, float maxHeight);
    float rowHeight() const;
    void paint(int line, lark::Color4B color);
    Cell* cellOf(int line, int cell);
    void showCell(Cell& cell, bool characterShown);

    Style style_;
    std::vector<Line> lines_;
    std::vector<PlacedRow> rows_;
    int highlighted_ = -1;
};
