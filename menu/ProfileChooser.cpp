/*
 * Runs a panel with two views, a list of the children and a form for one child. At most one of
 * list_ and form_ is set, and that pointer is the state: back and touchBegan read it to decide
 * what to do. open builds the nodes, and close drops them together with the pointers into them.
 * Both views read the children anew from Profiles, and what is typed or picked in the form reaches
 * Profiles only through keep.
 */
#include "menu/ProfileChooser.h"

#include "app/Profiles.h"
#include "app/SenceBase.h"
#include "app/Shell.h"
#include "app/TextUtils.h"
#include "engine/core/Director.h"
#include "engine/core/Engine.h"
#include "engine/core/Label.h"
#include "engine/core/Sprite.h"
#include "engine/core/TextLayout.h"
#include "engine/ui/TextFloor.h"

#include <algorithm>
#include <string>

namespace {

constexpr lark::Color3B kInk{60, 50, 90};
constexpr lark::Color4B kWarning{200, 50, 40, 255};
// Across the panel, in % of the window: one slot for each child and the add button.
constexpr float kSlot = 16;
constexpr float kFaceY = 62, kNameY = 49;
constexpr float kFormNameY = 58, kMessageY = 45, kPicturesY = 28;

std::string pictureImage(int picture)
{
    return "child_" + std::to_string(picture) + ".png";
}

lark::Size windowSize()
{
    return lark::Engine::current().director().getWinSize();
}

std::size_t characterCount(const std::string& text)
{
    return lark::decodeUtf8(text).size();
}

}  // namespace

ProfileChooser* ProfileChooser::create(SenceBase& screen, std::function<void()> childChanged)
{
    auto* chooser = lark::autoreleased(new ProfileChooser(screen, std::move(childChanged)));
    chooser->setName("profile.chooser");
    chooser->setVisible(false);
    screen.addChild(chooser, kZOrder);
    return chooser;
}

void ProfileChooser::open()
{
    // Clears what an earlier opening left, since becomeCurrent only hides the chooser. build
    // relies on starting without nodes.
    close();
    build();
    setVisible(true);
}

void ProfileChooser::close()
{
    setVisible(false);
    removeAllChildren();
    // These all point into the nodes just removed. Emptying them keeps later null checks and hit
    // tests off dead sprites.
    children_.clear();
    pictures_.clear();
    list_ = form_ = okButton_ = nullptr;
    addButton_ = closeButton_ = nullptr;
    nameBox_ = nullptr;
    message_ = nullptr;
}

void ProfileChooser::back()
{
    if (form_) {
        buildList();
        return;
    }
    close();
}

lark::Label* ProfileChooser::addText(const std::string& words, float size, lark::Vec2 at, lark::Node* parent)
{
    lark::Label* text = lark::Label::createWithSystemFont(words, "Arial", size * screen_.designScale());
    text->setAnchorPoint({0.5f, 0.5f});
    text->setTextColor({kInk.r, kInk.g, kInk.b, 255});
    text->setPosition(at);
    parent->addChild(text, 2);
    lark::ui::TextFloor::raiseToReadable(*text, windowSize());
    return text;
}

void ProfileChooser::build()
{
    // The panel and the close button hang on the chooser itself, so they stay put while buildList
    // and showForm swap the view above them.
    lark::Sprite* panel = lark::Sprite::create("panel_bg.png");
    panel->setName("profile.panel");
    panel->setPosition(screen_.percent(50, 50));
    screen_.stretchToWindow(panel, 1.6f, 1.3f);
    addChild(panel);
    closeButton_ = lark::Sprite::create("parent_gate_close.png");
    closeButton_->setName("profile.close");
    closeButton_->setPosition(screen_.percent(84, 78));
    screen_.setScaleFactor(closeButton_, 0.6f);
    addChild(closeButton_, 2);
    buildList();
}

// Each child's picture with a pencil at its upper right and the name
// below, wrapped to its slot; then the add button while a slot is free.
void ProfileChooser::buildList()
{
    // Reached from an empty panel, from the form and after a save, so it drops whichever view is
    // up. The pointers into that view are cleared before new nodes are made.
    if (list_) removeChild(list_);
    if (form_) removeChild(form_);
    form_ = okButton_ = nullptr;
    nameBox_ = nullptr;
    message_ = nullptr;
    pictures_.clear();
    children_.clear();
    list_ = lark::Node::create();
    addChild(list_, 1);
    addText(screen_.text("profile_who"), 24, screen_.percent(50, 78), list_);
    const std::vector<ChildProfile> children = Profiles(lark::Engine::current()).children();
    const bool canAdd = children.size() < Profiles::kMaxChildren;
    const float slots = static_cast<float>(children.size() + (canAdd ? 1 : 0));
    // Centres the row whatever its length. Two children and the add button make 3 slots: 50 - 24 +
    // 8 puts the first at 34, the next at 50 and the button, i = 2, at 66.
    const auto slotX = [&](std::size_t i) {
        return 50 - kSlot * slots / 2 + kSlot / 2 + kSlot * static_cast<float>(i);
    };
    const float s = screen_.designScale();
    for (std::size_t i = 0; i < children.size(); ++i) {
        lark::Sprite* face = lark::Sprite::create(pictureImage(children[i].picture));
        face->setName("profile." + std::to_string(children[i].id));
        face->setPosition(screen_.percent(slotX(i), kFaceY));
        screen_.setScaleFactor(face, 0.4f);
        list_->addChild(face, 1);
        lark::Sprite* edit = lark::Sprite::create("profile_edit_btn.png");
        edit->setName("profile.edit." + std::to_string(children[i].id));
        edit->setPosition(face->getPosition() + lark::Vec2{38 * s, 30 * s});
        screen_.setScaleFactor(edit, 0.36f);
        list_->addChild(edit, 3);
        lark::Label* name = addText(children[i].name, 16, screen_.percent(slotX(i), kNameY), list_);
        name->setName("profile." + std::to_string(children[i].id) + ".name");
        // A slot less 6 percent, which leaves a gap between neighbours: about 120 pixels in a
        // window 800 wide. Only a wider name is given a width to wrap in.
        const float slotWidth = kSlot / 100 * windowSize().width * 0.94f;
        if (name->getContentSize().width > slotWidth) {
            name->setDimensions({slotWidth, 0});
            name->setAlignment(lark::TextHAlignment::Center, lark::TextVAlignment::Center);
        }
        children_.push_back({children[i].id, face, edit});
    }
    // The old button went with the old list. It stays null when no more children fit, which
    // touchList checks.
    addButton_ = nullptr;
    if (canAdd) {
        addButton_ = lark::Sprite::create("profile_add_btn.png");
        addButton_->setName("profile.add");
        addButton_->setPosition(screen_.percent(slotX(children.size()), kFaceY));
        screen_.setScaleFactor(addButton_, 0.4f);
        list_->addChild(addButton_, 1);
        addText("+", 40, addButton_->getPosition(), list_)->setTextColor({255, 255, 255, 255});
        addText(screen_.text("profile_add"), 16, screen_.percent(slotX(children.size()), kNameY), list_);
    }
}

// The name box, the six pictures and the ok button, on the panel in the
// list's place: for child `id`, filled with its name and picture, or for
// a new child.
void ProfileChooser::showForm(int id)
{
    const std::vector<ChildProfile> children = Profiles(lark::Engine::current()).children();
    const auto child =
        std::find_if(children.begin(), children.end(), [id](const ChildProfile& c) { return c.id == id; });
    // An id that is not stored leaves the list as it is, so this check has to come before the list
    // is taken down.
    if (id != kNewChild && child == children.end()) return;
    removeChild(list_);
    list_ = nullptr;
    children_.clear();
    addButton_ = nullptr;
    editing_ = id;
    form_ = lark::Node::create();
    addChild(form_, 3);
    addText(screen_.text(id == kNewChild ? "profile_add_title" : "profile_edit_title"), 24, screen_.percent(50, 78),
            form_);
    nameBox_ = lark::ui::EditBox::create({380, 60}, "comment_editbox_bg.png");
    nameBox_->setName("profile.name");
    nameBox_->setPosition(screen_.percent(43, kFormNameY));
    screen_.setScaleFactor(nameBox_, 0.8f);
    nameBox_->setFontSize(28);
    nameBox_->setFontColor(lark::Color3B::black());
    nameBox_->setPlaceHolder(screen_.text("profile_name_hint"));
    nameBox_->setMaxLength(static_cast<int>(Profiles::kMaxNameCharacters));
    // Filled before the delegate is set, so this cannot reach editBoxTextChanged, which would
    // write to message_ before it exists.
    if (child != children.end()) nameBox_->setText(child->name);
    nameBox_->setDelegate(this);
    form_->addChild(nameBox_);
    for (int p = 1; p <= Profiles::kPictures; ++p) {
        lark::Sprite* picture = lark::Sprite::create(pictureImage(p));
        picture->setName("profile.picture." + std::to_string(p));
        picture->setPosition(screen_.percent(30 + static_cast<float>(p - 1) * 8, kPicturesY));
        form_->addChild(picture);
        pictures_.push_back(picture);
    }
    lark::Sprite* ok = lark::Sprite::create("dialog_btn.png");
    ok->setName("profile.ok");
    ok->setPosition(screen_.percent(72, kFormNameY));
    screen_.setScaleFactor(ok, 0.6f);
    form_->addChild(ok, 1);
    addText(screen_.text("profile_ok"), 22, ok->getPosition(), form_)->setTextColor({255, 255, 255, 255});
    okButton_ = ok;
    message_ = addText("", 16, screen_.percent(50, kMessageY), form_);
    message_->setName("profile.message");
    message_->setTextColor(kWarning);
    // Runs last because it resizes the sprites in pictures_. A new child is offered the picture
    // after the count of children, so with one child picture 2 is suggested; the remainder wraps
    // past the last picture to 1.
    pickPicture(child != children.end() ? child->picture : static_cast<int>(children.size()) % Profiles::kPictures + 1);
}

// Only remembers the choice and shows it by size; keep stores it. Sprite i stands for picture i +
// 1.
void ProfileChooser::pickPicture(int picture)
{
    picture_ = picture;
    for (std::size_t i = 0; i < pictures_.size(); ++i)
        screen_.setScaleFactor(pictures_[i], static_cast<int>(i) + 1 == picture ? 0.3f : 0.22f);
}

// An empty key clears the line. message_ exists only while the form is up, so callers need the
// form.
void ProfileChooser::say(const std::string& key)
{
    std::string words = key.empty() ? "" : screen_.text(key);
    string_replace(words, "%1", std::to_string(Profiles::kMaxNameCharacters));
    message_->setString(words);
}

void ProfileChooser::editBoxTextChanged(lark::ui::EditBox*, const std::string& text)
{
    // Warns on reaching the limit, not on passing it, because the box is given the same limit. Any
    // shorter text clears the line, including the notice about an empty name.
    say(characterCount(text) >= Profiles::kMaxNameCharacters ? "profile_name_long" : "");
}

// Keeps what the form shows; a name of only blanks keeps nothing and says so.
void ProfileChooser::keep()
{
    const std::string name = nameBox_->getText();
    if (Profiles::tidyName(name).empty()) {
        say("profile_name_empty");
        return;
    }
    Profiles profiles(lark::Engine::current());
    if (editing_ == kNewChild) {
        if (const auto id = profiles.add(name, picture_)) becomeCurrent(*id);
        return;
    }
    // The picture is written only if the name was taken, and childChanged_ runs only if both were.
    const bool kept = profiles.rename(editing_, name) && profiles.setPicture(editing_, picture_);
    buildList();
    if (kept && childChanged_) childChanged_();
}

void ProfileChooser::becomeCurrent(int id)
{
    // The switch has to come first, so that the menu scene is made with the new child already
    // current.
    Profiles(lark::Engine::current()).switchTo(id);
    SenceBase::replaceScene(lark::Transition::Kind::Fade, shell().menuScene());
    setVisible(false);
}

void ProfileChooser::touchBegan(lark::Vec2 point)
{
    // Tested before either view, so it also closes from the form and drops what was typed.
    if (closeButton_ && lark::hitTest(closeButton_, point)) {
        SenceBase::playButtonSound();
        close();
    } else if (form_) {
        touchForm(point);
    } else if (list_) {
        touchList(point);
    }
}

void ProfileChooser::touchForm(lark::Vec2 point)
{
    for (std::size_t i = 0; i < pictures_.size(); ++i)
        if (lark::hitTest(pictures_[i], point)) pickPicture(static_cast<int>(i) + 1);
    // Stays last: keep may take the form down, and pictures_ and okButton_ with it.
    if (lark::hitTest(okButton_, point)) keep();
}

// The pencils first: each stands over a corner of its picture.
void ProfileChooser::touchList(lark::Vec2 point)
{
    for (const Entry& child : children_) {
        if (lark::hitTest(child.edit, point)) {
            SenceBase::playButtonSound();
            showForm(child.id);
            // showForm empties children_ when it puts up the form, so child is gone and the loop
            // must not go on.
            return;
        }
    }
    for (const Entry& child : children_) {
        if (lark::hitTest(child.face, point)) {
            SenceBase::playButtonSound();
            becomeCurrent(child.id);
            return;
        }
    }
    if (addButton_ && lark::hitTest(addButton_, point)) {
        SenceBase::playButtonSound();
        showForm(kNewChild);
    }
}
