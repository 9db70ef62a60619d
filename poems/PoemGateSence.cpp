/*
 * Builds the list screen of a poem module and fills its cards on demand. build() opens the list
 * for the stored search; poems then holds its length and ids, while rowAt() fetches the texts in
 * blocks when the list view asks for a card. While poems.readFrom is set the list is incomplete,
 * and readOnList() extends it frame by frame. Positions are 1-based in the settings, the queries
 * and poemRows but 0-based in the list view, so the callbacks convert between the two.
 */
#include "poems/PoemGateSence.h"

#include "app/Shell.h"
#include "data/ResourcesDbSqliteManager.h"
#include "engine/core/Engine.h"
#include "engine/core/EventLog.h"
#include "engine/core/Files.h"
#include "engine/core/Input.h"
#include "engine/core/Label.h"
#include "engine/core/SettingsStore.h"
#include "engine/core/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "poems/PoemQueries.h"
#include "poems/PoemSettings.h"
#include "poems/PoemText.h"

#include <algorithm>
#include <cstdlib>

namespace {
constexpr int kTitleTag = 1, kLineTag = 2, kAuthorTag = 3;
// Shares the value 1 with kTitleTag; the two don't clash because onButtonClicked() sees the button
// and editBoxEditingDidBegin() sees the boxes.
constexpr int kSearchTag = 1;
constexpr float kBarY = 73;
constexpr float kCardScale = 0.25f;
constexpr lark::Color3B kCardTextColor{213, 110, 11};
constexpr lark::Color3B kGrey{166, 166, 166};
// These tags are looked up among the children of one card, so they need to differ only within a
// card.
constexpr int kCardTitleTag = 1, kCardAuthorTag = 2, kCardVariantTag = 3;
// The 异文 mark of a variant: a small seal-red word beside the title's top.
constexpr lark::Color3B kVariantColor{178, 34, 34};
// Rows read from the database at a time as the list scrolls.
constexpr int kRowBlock = 64;
// The part of the count badge's width the count label may take.
constexpr float kCountRoom = 0.8f;
// Panels keep this part of the window's height from its edges.
constexpr float kEdgeMargin = 0.02f;
constexpr const char* kReadOnKey = "read_on";
}  // namespace

PoemGateSence::PoemGateSence(const PoemModuleDescriptor& module) : SenceBase({.interval = 2}), module(module) {}

// Defined here because the header only declares ResourcesDbSqliteManager, and unique_ptr needs the
// complete type to delete it.
PoemGateSence::~PoemGateSence() = default;

bool PoemGateSence::build()
{
    editFontSize = 40;
    dbManager = std::make_unique<ResourcesDbSqliteManager>();
    canSelect = true;
    addBackground(module.named("_gatebg.png"), false);
    backButton = addSprite("btn_fallback4.png", 93, 90, 1, 0, false);
    backButton->setName("back");
    // The same search fills the boxes and opens the list, so the boxes show what the cards were
    // found with.
    const PoemSearch search = PoemSettings(module, lark::Engine::current().settings()).search();
    addSearchBar(search);
    poems = poem_queries::openList(*dbManager, module, search);
    addPoemList();
    // Tested after addPoemList(), which may read more of the list. An empty list that is still
    // open says nothing yet; readOnList() decides once it is whole.
    if (poems.count == 0 && !poems.readFrom) addNothingFound();
    addCount();
    // A list still being read grows a stretch each frame, its count told
    // once it is whole.
    if (poems.readFrom) schedule([this](float) { readOnList(); }, 0, kReadOnKey);
    return true;
}

// Reads one stretch per call and tells the list view the new length, so the added positions can be
// scrolled to. When readFrom clears, this was the last stretch and the scheduled call is removed.
void PoemGateSence::readOnList()
{
    poem_queries::readOn(*dbManager, module, poems);
    poemList->setVirtualCount(poems.count);
    if (poems.readFrom) return;
    unschedule(kReadOnKey);
    if (poems.count == 0) addNothingFound();
    // addCount() creates a new badge and label on each call, so the old pair has to go first or
    // both would be drawn.
    countBadge->removeFromParent();
    countLabel->removeFromParent();
    addCount();
}

void PoemGateSence::addSearchBar(const PoemSearch& search)
{
    lark::Sprite* bar = addSprite(module.named("_gate_searchbg.png"), 50, kBarY, 1, 0, false);
    stretchToWindow(bar, 1.3f, 0.65f);
    bar->setName("search.panel");
    // One entry per box, with horizontal places in percent of the window. The text member is a
    // reference into search, so the table must not outlive this call.
    const struct {
        const char* captionKey;
        const char* node;
        float captionX, boxX;
        int tag;
        const std::string& text;
        lark::ui::EditBox** box;
    } boxes[] = {
        {"_author", "search.author", 9, 21, kAuthorTag, search.author, &authorBox},
        {"_shiming", "search.title", 34, 46, kTitleTag, search.title, &titleBox},
        {"_shiju", "search.line", 59, 71, kLineTag, search.line, &lineBox},
    };
    for (const auto& b : boxes) {
        addLabel(text(module.named(b.captionKey)), 36, b.captionX, kBarY, 0.5f, 1, lark::Color3B::black());
        *b.box = addEditBox(b.boxX, b.tag, b.text);
        (*b.box)->setName(b.node);
    }
    lark::ui::Button* searchButton =
        lark::ui::Button::create(module.named("_search_btn_search.png"), module.named("_search_btn_search_light.png"));
    searchButton->setPosition(percent(87, kBarY));
    setScaleFactor(searchButton, 0.32f);
    searchButton->setTag(kSearchTag);
    searchButton->setName("search.go");
    searchButton->addTouchEventListener(
        [this](lark::Ref* sender, lark::ui::Widget::TouchEventType type) { onButtonClicked(sender, type); });
    addChild(searchButton);
}

lark::ui::EditBox* PoemGateSence::addEditBox(float x, int tag, const std::string& typed)
{
    lark::ui::EditBox* box = lark::ui::EditBox::create({290, 60}, module.named("_search_editbox.png"));
    box->setPosition(percent(x, kBarY));
    setScaleFactor(box, 0.5f);
    box->setTag(tag);
    box->setFontName("Marker Felt");
    box->setFontSize(editFontSize);
    box->setFontColor(lark::Color3B::black());
    box->setPlaceHolder(text(module.named("_buxian")));
    box->setPlaceholderFontColor(kGrey);
    box->setPlaceholderFontSize(editFontSize);
    box->setMaxLength(kMaxSearchCharacters);
    box->setInputMode(lark::ui::EditBox::InputMode::SINGLE_LINE);
    box->setDelegate(this);
    box->setText(typed);
    addChild(box);
    return box;
}

// Needs poems to be open already, since the length and the start position come from it.
void PoemGateSence::addPoemList()
{
    poemList = lark::ui::ListView::create();
    poemList->setDirection(lark::ui::ScrollView::Direction::HORIZONTAL);
    poemList->setBounceEnabled(true);
    poemList->setItemsMargin(10);
    poemList->setAnchorPoint({0.5f, 0.5f});
    poemList->setScrollBarPositionFromCorner({7, 7});
    poemList->setPosition(percent(50, 30));
    setViewBox(poemList, {800, 280});
    poemList->addEventListener(
        [this](lark::Ref* sender, lark::ui::ListView::EventType type) { selectedItemEvent(sender, type); });
    poemList->addScrollEventListener(
        [this](lark::Ref* sender, lark::ui::ScrollView::EventType type) { selectedItemEventScrollView(sender, type); });
    addChild(poemList);

    // A list still being read is read as far as the remembered position.
    const int remembered = PoemSettings(module, lark::Engine::current().settings()).selectedIndex();
    // Nothing is read if the list already reaches the remembered position. With 120 poems held and
    // 200 remembered it reads on until 200 are there or readOn() returns false, which ends the
    // loop for a position past the end.
    while (poems.count < remembered && poem_queries::readOn(*dbManager, module, poems)) {
    }
    // Cards exist for the positions in view only; each fetches its row.
    poemList->setVirtualItems(
        poems.count, [this] { return newPoemCard(); },
        [this](lark::Node* card, int index) { showPoem(card, index + 1); });
    // The list view counts from 0, so remembered position 37 is item 36. The items must be set
    // before this jump.
    poemList->jumpToItem(remembered - 1, {0.5f, 0.5f}, {0.5f, 0.5f});
}

// An empty list says so where its cards would be; one cut short by the
// time limit says that the search was too slow rather than that nothing is there.
void PoemGateSence::addNothingFound()
{
    // Damage is asked about first, because an empty result from a damaged content file says
    // nothing about the search itself.
    const bool damaged = lark::Engine::current().files().isPackageDamaged(std::string(module.dbFile));
    addLabel(damaged          ? text("content_damaged")
             : poems.complete ? text(module.named("_meiyou"))
                              : text("list_too_slow"),
             56, 50, 30, 0.5f, 1, kCardTextColor)
        ->setName("list.empty");
}

// Makes a card without poem data; showPoem() fills in the texts through the tags given here, so
// the two must agree on them.
lark::Node* PoemGateSence::newPoemCard()
{
    lark::ui::Button* button =
        lark::ui::Button::create(module.named("_gate_listbg.png"), module.named("_gate_listbg_light.png"));
    button->setScale9Enabled(true);
    button->setScale(kCardScale);
    // The content size leaves out the button's own scale, so the card takes it times kCardScale: a
    // 400 wide image gives a 100 wide card.
    const lark::Size size = button->getContentSize();
    const lark::Size cardSize{size.width * kCardScale, size.height * kCardScale};
    lark::ui::Layout* card = lark::ui::Layout::create();
    card->setContentSize(cardSize);
    button->setPosition(cardSize.width / 2, cardSize.height / 2);
    card->addChild(button);

    // x and y are fractions of the card's size. The box is in the label's own units before its
    // scale of 0.5, so a box 60 wide covers 30 on the card.
    const auto addText = [&](int tag, float fontSize, float x, float y, lark::Size box, lark::TextVAlignment v) {
        lark::Label* label =
            lark::Label::createWithSystemFont("", "Arial", fontSize, box, lark::TextHAlignment::Center, v);
        label->setPosition(cardSize.width * x, cardSize.height * y);
        label->setTextColor({kCardTextColor.r, kCardTextColor.g, kCardTextColor.b, 255});
        label->setScale(0.5f);
        label->setTag(tag);
        card->addChild(label);
    };
    // A box 60 wide has room for one character of size 50 across, so a Chinese title wraps into a
    // column read downwards.
    addText(kCardTitleTag, 50, 0.34f, 0.50f, {60, 400}, lark::TextVAlignment::Top);
    addText(kCardAuthorTag, 44, 0.67f, 0.36f, {60, 300}, lark::TextVAlignment::Bottom);
    addText(kCardVariantTag, 34, 0.52f, 0.80f, {40, 90}, lark::TextVAlignment::Top);
    auto* variant = static_cast<lark::Label*>(card->getChildByTag(kCardVariantTag));
    variant->setName("card.variant");
    variant->setString("异文");
    variant->setTextColor({kVariantColor.r, kVariantColor.g, kVariantColor.b, 255});
    return card;
}

void PoemGateSence::showPoem(lark::Node* card, int position)
{
    card->setName("list.item." + std::to_string(position));
    const Row& row = rowAt(position);
    // Hides the screen's own text() inside this method; a column the row lacks gives an empty
    // string.
    const auto text = [&row](const char* column) {
        const auto found = row.find(column);
        return found == row.end() ? std::string() : found->second;
    };
    static_cast<lark::Label*>(card->getChildByTag(kCardTitleTag))->setString(poem_text::cardTitle(text("d_title")));
    static_cast<lark::Label*>(card->getChildByTag(kCardAuthorTag))->setString(text("d_name"));
    // Set for both outcomes, so a card filled a second time doesn't keep the mark of its previous
    // poem.
    card->getChildByTag(kCardVariantTag)->setVisible(text("variant") == "1");
}

// The rows are read a block at a time around the position asked for; blocks
// far from it are let go, so the screen holds what it shows and a little more.
const Row& PoemGateSence::rowAt(int position)
{
    // The returned reference points into poemRows, and a later call may erase that row, so use it
    // before asking for another.
    const auto found = poemRows.find(position);
    if (found != poemRows.end()) return found->second;
    // First position of the block that holds this one: for 130, 129 / 64 is 2, so the block starts
    // at 2 * 64 + 1 = 129.
    const int first = (position - 1) / kRowBlock * kRowBlock + 1;
    // Keeps rows up to 128 positions from the block's start; with first at 257, rows 129 to 385
    // stay and 1 to 128 go.
    std::erase_if(poemRows, [first](const auto& entry) { return std::abs(entry.first - first) > 2 * kRowBlock; });
    const Rows rows = poem_queries::listRows(*dbManager, module,
                                             poem_queries::listIdsAt(*dbManager, module, poems, first, kRowBlock));
    // Row i belongs to position first + i, which relies on the rows coming back in the order of
    // the ids and without gaps.
    for (std::size_t i = 0; i < rows.size(); ++i) poemRows[first + static_cast<int>(i)] = rows[i];
    // If the query gave no row for this position, the index operator stores an empty one, and the
    // card shows blank texts.
    return poemRows[position];
}

void PoemGateSence::addCount()
{
    countBadge = addSprite(module.named("_gate_numbg.png"), 7, 90, 0.45f, 0, false);
    countBadge->setName("count.panel");
    // The part a search cut short by the time limit found (or a list still
    // being read holds) has no count worth telling.
    countText = poems.complete ? text(module.named("_gong")) + " " + std::to_string(poems.count) + " " +
                                     text(module.named("_shou"))
                               : text("list_partial");
    countLabel = addLabel(countText, 44, 6, 90.5f, 0.5f, 0, lark::Color3B::black());
    countLabel->setName("list.count");
    // Logged only for a list that is no longer being read, so the call from build() on an open
    // list writes no event.
    if (!poems.readFrom)
        lark::Engine::current().log().write(
            "list", {{"count", static_cast<double>(poems.count)}, {"complete", poems.complete}});
    // A long count widens its badge rather than shrinking below a readable
    // size; the badge keeps clear of the window's left edge, the count
    // centred on it.
    const lark::Rect badge = countBadge->getBoundingBox();
    const float centre = countLabel->getPosition().x;
    const float width = countLabel->getBoundingBox().size.width;
    // Twice the distance to the nearer badge edge, as the label is centred on its own point: a
    // badge from 0 to 100 with the label at 40 gives 2 * 40 * 0.8 = 64.
    const float room = 2 * std::min(centre - badge.minX(), badge.maxX() - centre) * kCountRoom;
    if (width > room && badge.size.width > 0) {
        // Adding the label's offset from the badge's middle leaves enough room on the nearer side.
        // In that example a label 80 wide needs 80 / 1.6 + 10 = 60, so the badge becomes 120 wide.
        // The width test above keeps the division below from meeting zero.
        const float halfWidth = width / (2 * kCountRoom) + std::abs(centre - (badge.minX() + badge.maxX()) / 2);
        countBadge->setScaleX(countBadge->getScaleX() * 2 * halfWidth / badge.size.width);
    }
    // The left edge is measured again because widening has moved it.
    const float edge = winSize.height * kEdgeMargin, left = countBadge->getBoundingBox().minX();
    if (left >= edge) return;
    // Badge and label move by the same amount, so the label keeps its place on the badge.
    const lark::Vec2 shift{edge - left, 0};
    countBadge->setPosition(countBadge->getPosition() + shift);
    countLabel->setPosition(countLabel->getPosition() + shift);
}

void PoemGateSence::selectedItemEvent(lark::Ref*, lark::ui::ListView::EventType eventType)
{
    if (eventType != lark::ui::ListView::EventType::ON_SELECTED_ITEM_END || !canSelect) return;
    // Cleared before the scene change, so a second tap during the fade can't start another one.
    canSelect = false;
    SenceBase::playButtonSound();
    const int position = poemList->getCurSelectedIndex() + 1;
    PoemSettings(module, lark::Engine::current().settings()).setSelectedIndex(position);
    // The player is opened by poem id, not by position, so the position is looked up in the same
    // list the cards came from.
    const std::vector<long long> id = poem_queries::listIdsAt(*dbManager, module, poems, position, 1);
    if (id.empty()) return;
    SenceBase::replaceScene(lark::Transition::Kind::Fade, module.playerScene(static_cast<int>(id.front())));
}

void PoemGateSence::selectedItemEventScrollView(lark::Ref*, lark::ui::ScrollView::EventType) {}

void PoemGateSence::onButtonClicked(lark::Ref* sender, lark::ui::Widget::TouchEventType type)
{
    if (type != lark::ui::Widget::TouchEventType::ENDED) return;
    if (static_cast<lark::Node*>(sender)->getTag() != kSearchTag) return;
    SenceBase::playButtonSound();
    PoemSettings settings(module, lark::Engine::current().settings());
    // The values are matched by order alone: author, title, line. All three are strings, so a swap
    // would still compile.
    settings.setSearch({authorBox->getText(), titleBox->getText(), lineBox->getText()});
    // The old position belonged to the old list, so the new one starts at its first poem.
    settings.setSelectedIndex(1);
    SenceBase::replaceScene(lark::Transition::Kind::Fade, module.gateScene());
}

void PoemGateSence::editBoxEditingDidBegin(lark::ui::EditBox* box)
{
    const int tag = box->getTag();
    if (tag == kTitleTag || tag == kLineTag || tag == kAuthorTag) box->setFontSize(editFontSize);
}

void PoemGateSence::onTouchEnded(lark::Touch* touch)
{
    // The back button is a plain sprite without a listener of its own, so the touch is tested
    // against it here.
    if (lark::hitTest(backButton, touch->getLocation())) keyback();
}

void PoemGateSence::keyback()
{
    backToModuleSelection(lark::Transition::Kind::FlipX);
}
