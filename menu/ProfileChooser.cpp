#include "menu/ProfileChooser.h"

#include "app/Profiles.h"
#include "app/SenceBase.h"
#include "app/Shell.h"
#include "engine/core/Director.h"
#include "engine/core/Engine.h"
#include "engine/core/Label.h"
#include "engine/core/Sprite.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/TextFloor.h"

#include <string>

namespace {

constexpr lark::Color3B kInk{60, 50, 90};

std::string pictureImage(int picture)
{
    return "child_" + std::to_string(picture) + ".png";
}

}  // namespace

ProfileChooser* ProfileChooser::create(SenceBase& screen)
{
    auto* chooser = lark::autoreleased(new ProfileChooser(screen));
    chooser->setName("profile.chooser");
    chooser->setVisible(false);
    screen.addChild(chooser, kZOrder);
    return chooser;
}

void ProfileChooser::open()
{
    removeAllChildren();
    children_.clear();
    pictures_.clear();
    build();
    setVisible(true);
}

void ProfileChooser::close()
{
    setVisible(false);
    removeAllChildren();
    children_.clear();
    pictures_.clear();
    nameBox_ = nullptr;
}

void ProfileChooser::build()
{
    const lark::Size window = lark::Engine::current().director().getWinSize();
    lark::Sprite* panel = lark::Sprite::create("panel_bg.png");
    panel->setName("profile.panel");
    panel->setPosition(screen_.percent(50, 50));
    screen_.stretchToWindow(panel, 1.6f, 1.3f);
    addChild(panel);
    const auto label = [&](const std::string& words, float size, lark::Vec2 at, lark::Node* parent) {
        lark::Label* text = lark::Label::createWithSystemFont(words, "Arial", size);
        text->setAnchorPoint({0.5f, 0.5f});
        text->setTextColor({kInk.r, kInk.g, kInk.b, 255});
        text->setPosition(at);
        parent->addChild(text, 2);
        lark::ui::TextFloor::raiseToReadable(*text, window);
        return text;
    };
    label(screen_.text("profile_who"), 24 * screen_.designScale(), screen_.percent(50, 78), this);
    const std::vector<ChildProfile> children = Profiles(lark::Engine::current()).children();
    const float step = 16, first = 50 - step * static_cast<float>(children.size()) / 2 + step / 2 -
                                   (children.size() < Profiles::kMaxChildren ? step / 2 : 0);
    for (std::size_t i = 0; i < children.size(); ++i) {
        lark::Sprite* face = lark::Sprite::create(pictureImage(children[i].picture));
        face->setName("profile." + std::to_string(children[i].id));
        face->setPosition(screen_.percent(first + step * static_cast<float>(i), 60));
        screen_.setScaleFactor(face, 0.4f);
        addChild(face, 1);
        label(children[i].name, 16 * screen_.designScale(), screen_.percent(first + step * static_cast<float>(i), 47),
              this);
        children_.emplace_back(children[i].id, face);
    }
    addButton_ = nullptr;
    if (children.size() < Profiles::kMaxChildren) {
        addButton_ = lark::Sprite::create("profile_add_btn.png");
        addButton_->setName("profile.add");
        addButton_->setPosition(screen_.percent(first + step * static_cast<float>(children.size()), 60));
        screen_.setScaleFactor(addButton_, 0.4f);
        addChild(addButton_, 1);
        label("+", 40 * screen_.designScale(), addButton_->getPosition(), this)->setTextColor({255, 255, 255, 255});
        label(screen_.text("profile_add"), 16 * screen_.designScale(),
              screen_.percent(first + step * static_cast<float>(children.size()), 47), this);
    }
    closeButton_ = lark::Sprite::create("parent_gate_close.png");
    closeButton_->setName("profile.close");
    closeButton_->setPosition(screen_.percent(84, 78));
    screen_.setScaleFactor(closeButton_, 0.6f);
    addChild(closeButton_, 2);
    adding_ = lark::Node::create();
    adding_->setVisible(false);
    addChild(adding_, 3);
}

void ProfileChooser::showAdding()
{
    const lark::Size window = lark::Engine::current().director().getWinSize();
    adding_->setVisible(true);
    nameBox_ = lark::ui::EditBox::create({300, 60}, "comment_editbox_bg.png");
    nameBox_->setName("profile.name");
    nameBox_->setPosition(screen_.percent(42, 35));
    screen_.setScaleFactor(nameBox_, 0.8f);
    nameBox_->setFontSize(28);
    nameBox_->setFontColor(lark::Color3B::black());
    nameBox_->setPlaceHolder(screen_.text("profile_name_hint"));
    nameBox_->setMaxLength(12);
    adding_->addChild(nameBox_);
    for (int p = 1; p <= Profiles::kPictures; ++p) {
        lark::Sprite* picture = lark::Sprite::create(pictureImage(p));
        picture->setName("profile.picture." + std::to_string(p));
        picture->setPosition(screen_.percent(30 + static_cast<float>(p - 1) * 8, 22));
        adding_->addChild(picture);
        pictures_.push_back(picture);
    }
    lark::Label* ok =
        lark::Label::createWithSystemFont(screen_.text("profile_ok"), "Arial", 22 * screen_.designScale());
    ok->setName("profile.ok");
    ok->setTextColor({232, 74, 60, 255});
    ok->setPosition(screen_.percent(68, 35));
    adding_->addChild(ok);
    lark::ui::TextFloor::raiseToReadable(*ok, window);
    okButton_ = ok;
    pickPicture(static_cast<int>(children_.size()) % Profiles::kPictures + 1);
}

void ProfileChooser::pickPicture(int picture)
{
    picture_ = picture;
    for (std::size_t i = 0; i < pictures_.size(); ++i)
        screen_.setScaleFactor(pictures_[i], static_cast<int>(i) + 1 == picture ? 0.24f : 0.17f);
}

void ProfileChooser::addNewChild()
{
    const auto id = Profiles(lark::Engine::current()).add(nameBox_ ? nameBox_->getText() : "", picture_);
    if (id) becomeCurrent(*id);
}

void ProfileChooser::becomeCurrent(int id)
{
    Profiles(lark::Engine::current()).switchTo(id);
    SenceBase::replaceScene(lark::Transition::Kind::Fade, shell().menuScene());
    setVisible(false);
}

void ProfileChooser::touchBegan(lark::Vec2 point)
{
    if (lark::hitTest(closeButton_, point)) {
        SenceBase::playButtonSound();
        close();
        return;
    }
    if (adding_->isVisible()) {
        for (std::size_t i = 0; i < pictures_.size(); ++i)
            if (lark::hitTest(pictures_[i], point)) pickPicture(static_cast<int>(i) + 1);
        if (lark::hitTest(okButton_, point)) addNewChild();
        return;
    }
    for (const auto& [id, face] : children_) {
        if (lark::hitTest(face, point)) {
            SenceBase::playButtonSound();
            becomeCurrent(id);
            return;
        }
    }
    if (addButton_ && lark::hitTest(addButton_, point)) {
        SenceBase::playButtonSound();
        showAdding();
    }
}
