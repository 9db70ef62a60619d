// The second thought before a drawing goes: a small panel over a record
// tile with a ✓ and a ✗ picture, each with its word under it ("删除",
// "保留"; the nodes "records.confirm" and "records.keep"). ✓ answers yes,
// ✗ no; either way the panel's owner takes it away. The buttons act when a touch ends
// on them, like every button of the gallery.
#pragma once

#include "engine/core/Node.h"

#include <functional>
#include <string>
#include <vector>

namespace lark {
class Label;
namespace ui {
class Button;
}
}  // namespace lark

class DeleteConfirmation : public lark::Node {
public:
    static constexpr const char* kYesImage = "record_del_yes.png";
    static constexpr const char* kNoImage = "record_del_no.png";
    using Answer = std::function<void(bool confirmed)>;

    // A panel for a tile of `tileSize`, to be added to the tile, which
    // places it over its upper part.
    static DeleteConfirmation* create(lark::Size tileSize, Answer answer);

    // Raises the words to the readable size, once the panel is in place.
    void keepWordsReadable(lark::Size window);

    lark::ui::Button* yesButton() const { return yes_; }
    lark::ui::Button* noButton() const { return no_; }

private:
    explicit DeleteConfirmation(Answer answer) : answer_(std::move(answer)) {}
    void build(lark::Size tileSize);
    lark::ui::Button* addButton(const char* image, float x, float y, bool confirmed);
    void addWord(lark::ui::Button* button, const std::string& word);

    Answer answer_;
    lark::ui::Button* yes_ = nullptr;
    lark::ui::Button* no_ = nullptr;
    std::vector<lark::Label*> words_;
};
