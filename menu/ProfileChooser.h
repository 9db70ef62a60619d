// The children's chooser over the menu, opened through the parent gate: a
// panel ("profile.panel") with each child's picture and name
// ("profile.1" ... "profile.4"; a tap makes that child current and opens
// the menu again for them) and, while fewer than four, "profile.add", which
// shows a name box ("profile.name"), the six pictures
// ("profile.picture.1" ... "profile.picture.6") and "profile.ok".
// "profile.close" and the back key (forwarded) close it.
#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/Node.h"

#include <vector>

class SenceBase;

namespace lark {
class Sprite;
namespace ui {
class EditBox;
}
}  // namespace lark

class ProfileChooser : public lark::Node {
public:
    static constexpr int kZOrder = 25;
    static ProfileChooser* create(SenceBase& screen);

    void open();
    bool isOpen() const { return isVisible(); }
    void close();
    // A touch that began at the window point while the chooser is open.
    void touchBegan(lark::Vec2 point);

private:
    explicit ProfileChooser(SenceBase& screen) : screen_(screen) {}
    void build();
    void showAdding();
    void pickPicture(int picture);
    void addNewChild();
    void becomeCurrent(int id);

    SenceBase& screen_;
    lark::Sprite* closeButton_ = nullptr;
    lark::Sprite* addButton_ = nullptr;
    std::vector<std::pair<int, lark::Sprite*>> children_;
    lark::Node* adding_ = nullptr;
    lark::ui::EditBox* nameBox_ = nullptr;
    std::vector<lark::Sprite*> pictures_;
    lark::Node* okButton_ = nullptr;
    int picture_ = 1;
};
