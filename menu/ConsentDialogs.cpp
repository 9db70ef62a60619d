/*
 * Builds two consent dialogs on the menu and tells which of their controls a point falls on. Each
 * dialog has one list of its nodes, for showing and hiding them together, and another that pairs
 * its touchable nodes with a Control, for hit testing. build() makes both dialogs up front and
 * leaves them hidden, so showing one later is only a matter of visibility. The hit functions just
 * name the control; acting on it is up to the caller.
 */
#include "menu/ConsentDialogs.h"

#include "app/SenceBase.h"
#include "engine/core/Label.h"
#include "engine/core/Sprite.h"

#include <initializer_list>
#include <utility>
#include <vector>

namespace {
constexpr int kDialogZ = 5;
constexpr lark::Color3B kBlack{0, 0, 0};
constexpr lark::Color3B kBlue{0, 0, 255};
}  // namespace

void ConsentDialogs::build(SenceBase& menu)
{
    // Both builders append to their node lists without clearing them, so a second build() would
    // add a second set of nodes beside the first.
    buildFirst(menu);
    buildSecond(menu);
    setFirstVisible(false);
    setSecondVisible(false);
}

void ConsentDialogs::buildFirst(SenceBase& m)
{
    // Puts the label into first_ itself, so callers must not push the returned node again; it is
    // returned for placing, naming or hit testing.
    auto label = [&](const char* key, float size, float x, float y, lark::Color3B color, lark::Size box = {}) {
        lark::Node* node = m.addLabel(m.text(key), size, x, y, 0.5f, kDialogZ, color, box);
        first_.push_back(node);
        return node;
    };
    first_.push_back(m.addSprite("yszc_blackbg.png", 50, 50, 1, kDialogZ, true));
    m.coverWindow(first_.back());
    first_.back()->setModal(true);
    // Clear of the window's top and bottom by more than 2 % of its height.
    lark::Node* panel = m.addSprite("yszc_bg.png", 51, 49, 1, kDialogZ, true);
    m.stretchToWindow(panel, 0.46f, 0.8f);
    panel->setName("consent.first.panel");
    first_.push_back(panel);
    label("yszc_yyxy_title", 60, 50, 81, kBlack);
    lark::Node* body = label("yszc_yyxy_content", 38, 50, 47, kBlack, {690, 500});
    // The link lines start where the body's lines do, their pieces one
    // after another.
    const float left = body->getBoundingBox().minX();
    // Sets the pieces end to end from `left`, each one moving x on by its measured width: with
    // left at 100 and widths of 80 and 60 the pieces start at 100 and 180, and a third would start
    // at 240. Measuring keeps the links in place whatever the length of the texts. The nodes come
    // back in the order given.
    const auto line = [&](std::initializer_list<std::pair<const char*, lark::Color3B>> pieces, float y) {
        std::vector<lark::Node*> placed;
        float x = left;
        for (const auto& [key, color] : pieces) {
            lark::Node* piece = label(key, 38, 50, y, color);
            // The x of 50 passed to label() is only provisional. Anchoring at the left edge makes
            // x the place where the piece starts; the height stays as addLabel set it.
            piece->setAnchorPoint({0, 0.5f});
            piece->setPosition(x, piece->getPosition().y);
            x += piece->getBoundingBox().size.width;
            placed.push_back(piece);
        }
        return placed;
    };
    const std::vector<lark::Node*> policies = line(
        {{"yszc_yyxy_dianjichakan", kBlack}, {"yszc_title", kBlue}, {"yszc_yyxy_ji", kBlack}, {"yhxy_title", kBlue}},
        34);
    // The indices follow the order of the pieces above: 0 and 2 are the black words, 1 and 3 the
    // blue links. A piece added or moved there has to be matched here, or the wrong text becomes
    // the link.
    lark::Node* privacy = policies[1];
    lark::Node* agreement = policies[3];
    lark::Node* children = line({{"yszc_yyxy_dianjichakan", kBlack}, {"etyszc_title", kBlue}}, 24)[1];
    lark::Node* decline = m.addSprite("yszc_btn_cancel.png", 37, 13, 0.5f, kDialogZ, true);
    lark::Node* agree = m.addSprite("yszc_btn_ok.png", 63, 13, 0.5f, kDialogZ, true);
    first_.push_back(decline);
    first_.push_back(agree);
    // The links carry the names of the menu's buttons that open the same pages' dialog.
    decline->setName("consent.decline");
    agree->setName("consent.agree");
    privacy->setName("menu.privacy");
    agreement->setName("menu.agreement");
    children->setName("menu.children_policy");
    // Only the two buttons and the blue links are listed, so a touch on the black words around the
    // links yields None.
    firstTargets_ = {{agree, Control::FirstAgree},
                     {decline, Control::FirstDecline},
                     {privacy, Control::PrivacyLink},
                     {agreement, Control::AgreementLink},
                     {children, Control::ChildrenLink}};
}

void ConsentDialogs::buildSecond(SenceBase& m)
{
    second_.push_back(m.addSprite("yszc_blackbg.png", 50, 50, 1, kDialogZ, true));
    m.coverWindow(second_.back());
    second_.back()->setModal(true);
    lark::Node* panel = m.addSprite("yszc_bg.png", 51, 39, 1, kDialogZ, true);
    m.stretchToWindow(panel, 0.46f, 0.4f);
    panel->setName("consent.second.panel");
    second_.push_back(panel);
    second_.push_back(m.addLabel(m.text("second_yszc_yhxy_title"), 60, 50, 53, 0.5f, kDialogZ, kBlack));
    second_.push_back(m.addLabel(m.text("second_yszc_yyxy_content"), 38, 50, 35, 0.5f, kDialogZ, kBlack, {710, 200}));
    // Kept in a member, unlike the agree button, which is reachable only through the lists.
    secondExit_ = m.addSprite("yszc_btn_second_exit.png", 37, 25, 0.5f, kDialogZ, true);
    lark::Node* agree = m.addSprite("yszc_btn_second_ok.png", 63, 25, 0.5f, kDialogZ, true);
    second_.push_back(secondExit_);
    second_.push_back(agree);
    // The same two names as in the first dialog, so a name alone does not tell which dialog a
    // button belongs to.
    secondExit_->setName("consent.decline");
    agree->setName("consent.agree");
    secondTargets_ = {{agree, Control::SecondAgree}, {secondExit_, Control::SecondExit}};
}

void ConsentDialogs::setVisible(const std::vector<lark::Node*>& nodes, bool visible)
{
    for (lark::Node* node : nodes) node->setVisible(visible);
}

ConsentDialogs::Control ConsentDialogs::hitFirst(lark::Vec2 point) const
{
    return hit(firstTargets_, point);
}

ConsentDialogs::Control ConsentDialogs::hitSecond(lark::Vec2 point) const
{
    return hit(secondTargets_, point);
}

ConsentDialogs::Control ConsentDialogs::hit(const std::vector<Target>& targets, lark::Vec2 point)
{
    // The first match in list order wins, so where two targets overlap the one listed earlier,
    // such as agree, is reported.
    for (const Target& target : targets)
        if (lark::hitTest(target.node, point, true)) return target.control;
    return Control::None;
}
