// The second thought before a drawing goes: a small panel over a record
// tile with a ✓ and a ✗ picture, no words. ✓ answers yes, ✗ no; either
// way the panel's owner takes it away. The buttons act when a touch ends
// on them, like every button of the gallery.
#pragma once

#include "engine/core/Node.h"

#include <functional>

namespace lark::ui {
class Button;
}

class DeleteConfirmation : public lark::Node {
public:
    static constexpr const char* kYesImage = "record_del_yes.png";
    static constexpr const char* kNoImage = "record_del_no.png";
    using Answer = std::function<void(bool confirmed)>;

    // A panel for a tile of `tileSize`, to be added to the tile, which
    // places it over its upper part.
    static DeleteConfirmation* create(lark::Size tileSize, Answer answer);

    lark::ui::Button* yesButton() const { return yes_; }
    lark::ui::Button* noButton() const { return no_; }

private:
    explicit DeleteConfirmation(Answer answer) : answer_(std::move(answer)) {}
    void build(lark::Size tileSize);
    lark::ui::Button* addButton(const char* image, float x, float y, bool confirmed);

    Answer answer_;
    lark::ui::Button* yes_ = nullptr;
    lark::ui::Button* no_ = nullptr;
};
