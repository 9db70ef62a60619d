// The children's chooser over the menu, opened through the parent gate: a
// panel ("profile.panel") with each child's picture ("profile.1" ...
// "profile.4"; a tap makes that child current and opens the menu again for
// them) and name ("profile.<n>.name"), beside each picture a pencil
// ("profile.edit.<n>") and, while fewer than four, "profile.add". The
// pencil and the add button show the name form on the panel: a name box
// ("profile.name", filled with the child's name when editing), the six
// pictures ("profile.picture.1" ... "profile.picture.6") and "profile.ok",
// with a line ("profile.message") that tells why a name was not taken.
// Nothing is kept before "profile.ok"; the back key leaves the form for the
// list, and "profile.close" or the back key on the list closes it.
#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/Node.h"
#include "engine/ui/EditBox.h"

#include <functional>
#include <vector>

class SenceBase;

namespace lark {
class Label;
class Sprite;
}  // namespace lark

class ProfileChooser : public lark::Node, private lark::ui::EditBoxDelegate {
public:
    static constexpr int kZOrder = 25;
    // `childChanged` runs after a child's name or picture was kept.
    static ProfileChooser* create(SenceBase& screen, std::function<void()> childChanged);

    void open();
    bool isOpen() const { return isVisible(); }
    void close();
    // The back key: the form goes back to the list, the list closes.
    void back();
    // A touch that began at the window point while the chooser is open.
    void touchBegan(lark::Vec2 point);

private:
    static constexpr int kNewChild = 0;

    ProfileChooser(SenceBase& screen, std::function<void()> childChanged)
        : screen_(screen), childChanged_(std::move(childChanged))
    {
    }
    void build();
    void buildList();
    void showForm(int id);
    void pickPicture(int picture);
    void keep();
    void say(const std::string& key);
    void becomeCurrent(int id);
    void touchList(lark::Vec2 point);
    void touchForm(lark::Vec2 point);
    lark::Label* addText(const std::string& words, float size, lark::Vec2 at, lark::Node* parent);
    void editBoxTextChanged(lark::ui::EditBox* box, const std::string& text) override;

    SenceBase& screen_;
    std::function<void()> childChanged_;
    lark::Sprite* closeButton_ = nullptr;
    lark::Node* list_ = nullptr;
    lark::Sprite* addButton_ = nullptr;
    struct Entry {
        int id;
        lark::Sprite* face;
        lark::Sprite* edit;
    };
    std::vector<Entry> children_;
    lark::Node* form_ = nullptr;
    lark::ui::EditBox* nameBox_ = nullptr;
    std::vector<lark::Sprite*> pictures_;
    lark::Node* okButton_ = nullptr;
    lark::Label* message_ = nullptr;
    int editing_ = kNewChild;
    int picture_ = 1;
};
