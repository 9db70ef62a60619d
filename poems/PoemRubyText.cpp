/*
 * Lays out lines of characters with pinyin as label nodes, then recolours, hides and reveals them
 * in place. The build step runs once from create: it measures the cells, has them wrapped into
 * rows and records each row's node and top, each line's span and each cell's labels. The later
 * calls work on those records by line and cell index, so the indexes follow the lines and cells
 * given to create. A cell's hidden flag holds its lasting state, while label visibility is what
 * shows at the moment, and the two differ during a reveal.
 */
#include "poems/PoemRubyText.h"

#include "engine/core/Action.h"
#include "engine/core/Director.h"
#include "engine/core/Engine.h"
#include "engine/core/Label.h"
#include "engine/core/TextLayout.h"
#include "poems/RubyRows.h"

#include <algorithm>

namespace {

// Text rows are this many times their font size high, as the labels' lines.
constexpr float kRowLeading = 1.25f;
// Space beside a syllable, in its font size, so neighbours read apart.
constexpr float kSyllablePadding = 0.5f;
// Between the rows of one wrapped line, in the characters' font size, so a
// row's pinyin stays clear of the characters above it.
constexpr float kWrapGap = 0.25f;
// What stands in for a hidden character: an empty circle.
constexpr const char* kCircle = "○";

// The first code point of a cell's text; 0 for an empty one.
char32_t leadingCodePoint(const std::string& character)
{
    const std::u32string decoded = lark::decodeUtf8(character);
    return decoded.empty() ? 0 : decoded.front();
}

// Anything that is neither Han nor an ASCII letter or digit counts, so a space does too. An empty
// cell, code point 0, does not, and takes the line's pitch like a character.
bool isPunctuation(char32_t c)
{
    if (c == 0) return false;
    const bool asciiWord = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    return !pinyin_alignment::isHan(c) && !asciiWord;
}

lark::Label* makeLabel(const std::string& text, const std::string& family, float size, lark::Color4B color)
{
    lark::Label* label = lark::Label::createWithSystemFont(text, family, size);
    label->setTextColor(color);
    return label;
}

}  // namespace

PoemRubyText* PoemRubyText::create(const std::vector<std::vector<pinyin_alignment::RubyCell>>& lines,
                                   const Style& style, float maxHeight)
{
    auto* text = new PoemRubyText();
    text->style_ = style;
    // Without a syllable anywhere, the rows keep no room for pinyin.
    bool anySyllable = false;
    for (const auto& line : lines)
        for (const pinyin_alignment::RubyCell& cell : line) anySyllable |= !cell.syllable.empty();
    // Must be settled before build, whose row height depends on it.
    text->style_.showPinyin = style.showPinyin && anySyllable;
    text->build(lines, maxHeight);
    text->autorelease();
    return text;
}

// With the default style this is 1.25 * (49 + 22) = 88.75, or 61.25 without pinyin.
float PoemRubyText::rowHeight() const
{
    return kRowLeading * (style_.fontSize + (style_.showPinyin ? style_.pinyinSize : 0));
}

// Tops are measured downwards while the rows are placed, because the total height that turns them
// into upward node positions is known only at the end.
void PoemRubyText::build(const std::vector<std::vector<pinyin_alignment::RubyCell>>& lines, float maxHeight)
{
    const float height = rowHeight();
    const float characterRow = kRowLeading * style_.fontSize;
    float top = 0;
    for (const auto& cells : lines) {
        if (maxHeight > 0 && top + height > maxHeight) break;
        Line line;
        line.span.top = top;
        // Sized for the whole line up front, so cell indexes match the input even when later rows
        // are cut off.
        line.cells.resize(cells.size());
        std::vector<ruby_rows::Cell> widths;
        std::vector<std::pair<lark::Label*, lark::Label*>> made;
        // Every character of the line takes the same pitch, the widest of its
        // characters and syllables; punctuation only its own width.
        float pitch = 0;
        for (const pinyin_alignment::RubyCell& cell : cells) {
            lark::Label* character = makeLabel(cell.character, style_.family, style_.fontSize, style_.color);
            lark::Label* syllable = nullptr;
            const char32_t leading = leadingCodePoint(cell.character);
            const bool punctuation = isPunctuation(leading);
            const bool opening = punctuation && ruby_rows::isOpeningMark(leading);
            float width = character->getContentSize().width;
            if (style_.showPinyin && !cell.syllable.empty() && !punctuation) {
                syllable = makeLabel(cell.syllable, style_.family, style_.pinyinSize, style_.color);
                // The padding widens the cell, not the label: a 60 wide syllable at size 22 asks
                // for 60 + 11 = 71, and if that is the widest, the line's pitch is 71.
                width = std::max(width, syllable->getContentSize().width + kSyllablePadding * style_.pinyinSize);
            }
            if (!punctuation) pitch = std::max(pitch, width);
            widths.push_back({width, punctuation, opening});
            made.emplace_back(character, syllable);
        }
        // A second pass, since the pitch is known only after the whole line is measured. It must
        // come before wrapping, which works from these widths.
        for (ruby_rows::Cell& cell : widths)
            if (!cell.punctuation) cell.width = pitch;
        bool firstRow = true;
        for (const ruby_rows::Row& row : ruby_rows::wrap(widths, style_.width)) {
            const float gap = firstRow ? 0 : kWrapGap * style_.fontSize;
            // The gap counts towards the limit, and is added to the top only once the row is sure
            // to be placed, so a refused row leaves the line's bottom unchanged.
            if (maxHeight > 0 && top + gap + height > maxHeight) break;
            top += gap;
            firstRow = false;
            lark::Node* rowNode = lark::Node::create();
            rowNode->setContentSize({style_.width, height});
            float x = (style_.width - row.width) / 2;
            for (std::size_t i = row.first; i < row.first + row.count; ++i) {
                auto [character, syllable] = made[i];
                const float centre = x + widths[i].width / 2;
                character->setPosition(centre, characterRow / 2);
                rowNode->addChild(character);
                line.cells[i].character = character;
                line.cells[i].syllable = syllable;
                line.labels.push_back(character);
                if (syllable) {
                    // The syllable is centred in the band above the character row: by default
                    // 61.25 + 27.5 / 2 = 75 up from the row's bottom.
                    syllable->setPosition(centre, characterRow + (height - characterRow) / 2);
                    rowNode->addChild(syllable);
                    line.labels.push_back(syllable);
                }
                x += widths[i].width;
            }
            addChild(rowNode);
            rows_.push_back({rowNode, top});
            top += height;
        }
        // Taken before the line gap is added, so neither the span nor the total height includes
        // the space after a line.
        line.span.bottom = top;
        lines_.push_back(std::move(line));
        top += style_.lineGap * characterRow;
    }
    const float total = lines_.empty() ? 0 : lines_.back().span.bottom;
    setContentSize({style_.width, total});
    // Flips tops into positions from the bottom. One line wrapped into two default rows has tops 0
    // and 101 and a total of 189.75, so the rows go to 101 and 0.
    for (PlacedRow& row : rows_) row.node->setPosition(0, total - row.top - height);
}

PoemRubyText::Span PoemRubyText::lineSpan(int line) const
{
    return line >= 0 && line < lineCount() ? lines_[line].span : Span{};
}

void PoemRubyText::setHighlightedLine(int line)
{
    // Repeating the current line repaints nothing. Otherwise the old line gets its plain colour
    // back before the new one is painted, and an index out of range is kept as -1.
    if (line == highlighted_) return;
    if (highlighted_ >= 0 && highlighted_ < lineCount()) paint(highlighted_, style_.color);
    highlighted_ = line >= 0 && line < lineCount() ? line : -1;
    if (highlighted_ >= 0) paint(highlighted_, style_.highlight);
}

// Circles are not among the line's labels, so they are coloured separately. Labels that are hidden
// now are coloured too, and so have the right colour when they show again.
void PoemRubyText::paint(int line, lark::Color4B color)
{
    for (lark::Label* label : lines_[line].labels) label->setTextColor(color);
    for (const Cell& cell : lines_[line].cells)
        if (cell.circle) cell.circle->setTextColor(color);
}

PoemRubyText::Cell* PoemRubyText::cellOf(int line, int cell)
{
    if (line < 0 || line >= lineCount()) return nullptr;
    std::vector<Cell>& cells = lines_[line].cells;
    // A cell cut off by the height limit exists but has no character label, so it is refused like
    // an index out of range.
    if (cell < 0 || cell >= static_cast<int>(cells.size()) || !cells[cell].character) return nullptr;
    return &cells[cell];
}

void PoemRubyText::showCell(Cell& cell, bool characterShown)
{
    cell.character->setVisible(characterShown);
    if (cell.syllable) cell.syllable->setVisible(characterShown);
    if (cell.circle) cell.circle->setVisible(!characterShown);
}

void PoemRubyText::setCellHidden(int line, int index, bool hidden)
{
    Cell* cell = cellOf(line, index);
    if (!cell) return;
    cell->hidden = hidden;
    if (hidden && !cell->circle) {
        // A circle made while its line is highlighted must start in the highlight colour, as paint
        // runs only when the highlight changes.
        const lark::Color4B color = line == highlighted_ ? style_.highlight : style_.color;
        cell->circle = makeLabel(kCircle, style_.family, style_.fontSize, color);
        // The circle shares the character's parent row, so the same position puts it in the same
        // place.
        cell->circle->setPosition(cell->character->getPosition());
        cell->character->getParent()->addChild(cell->circle);
    }
    // Drops the pending end of an earlier reveal, which runs as an action on the circle. The
    // circle itself is kept for the next hiding.
    if (cell->circle) cell->circle->stopAllActions();
    showCell(*cell, !hidden);
}

bool PoemRubyText::isCellHidden(int line, int index) const
{
    return line >= 0 && line < lineCount() && index >= 0 && index < static_cast<int>(lines_[line].cells.size()) &&
           lines_[line].cells[index].hidden;
}

// The hidden flag stays true throughout, so isCellHidden still reports the cell as hidden while
// its character shows.
void PoemRubyText::reveal(int line, int index, float seconds)
{
    Cell* cell = cellOf(line, index);
    if (!cell || !cell->hidden) return;
    showCell(*cell, true);
    // A second reveal restarts the time; otherwise the first one's end would hide the character
    // early. The circle exists here because a cell is only marked hidden together with making it.
    cell->circle->stopAllActions();
    cell->circle->runAction(
        lark::Sequence::create({lark::DelayTime::create(seconds), lark::CallFunc::create([this, line, index] {
                                    // The cell is looked up again by index and its flag tested,
                                    // since it may have been shown for good during the delay.
                                    Cell* again = cellOf(line, index);
                                    if (again && again->hidden) showCell(*again, false);
                                })}));
}

// Goes by the hidden flag and not by visibility, so a cell being revealed is still found. Edges
// count as inside, and where boxes touch the first cell in reading order wins.
std::optional<PoemRubyText::CellIndex> PoemRubyText::hiddenCellAt(lark::Vec2 world) const
{
    for (int l = 0; l < lineCount(); ++l)
        for (int c = 0; c < static_cast<int>(lines_[l].cells.size()); ++c) {
            const Cell& cell = lines_[l].cells[c];
            if (!cell.hidden || !cell.circle) continue;
            const lark::Node* row = cell.circle->getParent();
            const lark::Rect box = cell.circle->getBoundingBox();
            // The circle's box is in its row's coordinates, so both corners are converted through
            // the row before they are compared with the window point.
            const lark::Vec2 low = row->convertToWorldSpace({box.minX(), box.minY()});
            const lark::Vec2 high = row->convertToWorldSpace({box.maxX(), box.maxY()});
            if (world.x >= low.x && world.x <= high.x && world.y >= low.y && world.y <= high.y) return CellIndex{l, c};
        }
    return std::nullopt;
}

// Tests each label's own visibility flag, so a cell being revealed gives its character and
// syllable, and a hidden one its circle.
std::vector<lark::Label*> PoemRubyText::shownLabels(int line) const
{
    std::vector<lark::Label*> shown;
    if (line < 0 || line >= lineCount()) return shown;
    for (const Cell& cell : lines_[line].cells)
        for (lark::Label* label : {cell.character, cell.syllable, cell.circle})
            if (label && label->isVisible()) shown.push_back(label);
    return shown;
}

// Visits the recorded rows rather than the children, so a node added to this one in another way
// would not be drawn.
void PoemRubyText::visit(lark::Renderer& renderer, const lark::AffineTransform& parentToWorld, float parentOpacity)
{
    if (!isVisible()) return;
    const lark::AffineTransform toWorld = parentToWorld * nodeToParentTransform();
    const float opacity = parentOpacity * static_cast<float>(getOpacity()) / 255.0f;
    const lark::Size window = lark::Engine::current().director().getVisibleSize();
    const lark::Rect screen{0, 0, window.width, window.height};
    for (const PlacedRow& row : rows_) {
        // The row's box is brought to window coordinates with the same transform its drawing gets,
        // so the test follows scrolling and scaling of the parents.
        const lark::Rect box = toWorld.apply(row.node->getBoundingBox());
        if (box.intersects(screen)) row.node->visit(renderer, toWorld, opacity);
    }
}
