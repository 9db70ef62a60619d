#include "poems/PoemGateSence.h"

#include "app/SettingsKeys.h"
#include "data/ResourcesDbSqliteManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Label.h"
#include "engine/core/SettingsStore.h"
#include "engine/core/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "menu/GateSence.h"
#include "poems/PoemGameSence.h"
#include "poems/PoemQueries.h"
#include "poems/PoemSettings.h"
#include "poems/PoemText.h"

namespace {
constexpr int kTitleTag = 1, kLineTag = 2, kAuthorTag = 3;
constexpr int kSearchTag = 1;
constexpr float kBarY = 73;
constexpr float kCardScale = 0.25f;
constexpr lark::Color3B kCardTextColor{213, 110, 11};
constexpr lark::Color3B kGrey{166, 166, 166};
}  // namespace

template <const PoemModuleDescriptor& M>
lark::Scene* PoemGateSence<M>::createScene()
{
    return PoemGateSence::sceneWithNewScreen();
}

template <const PoemModuleDescriptor& M>
PoemGateSence<M>::PoemGateSence() : Sence<PoemGateSence>({.interval = 2})
{
}

template <const PoemModuleDescriptor& M>
PoemGateSence<M>::~PoemGateSence() = default;

template <const PoemModuleDescriptor& M>
bool PoemGateSence<M>::build()
{
    editFontSize = 40;
    dbManager = std::make_unique<ResourcesDbSqliteManager>();
    canSelect = true;
    this->addSprite(M.named("_gatebg.png"), 50, 50, 1, -1, false);
    backButton = this->addSprite("btn_fallback4.png", 93, 90, 1, 0, false);
    const PoemSearch search = PoemSettings(M, lark::Engine::current().settings()).search();
    addSearchBar(search);
    addPoemList(searchFromDb(search.author, search.title, search.line));
    this->addSprite(M.named("_gate_numbg.png"), 7, 90, 0.45f, 0, false);
    addCount();
    return true;
}

template <const PoemModuleDescriptor& M>
void PoemGateSence<M>::addSearchBar(const PoemSearch& search)
{
    lark::Sprite* bar = this->addSprite(M.named("_gate_searchbg.png"), 50, kBarY, 1, 0, false);
    this->setScaleFactors(bar, 1.3f, 0.65f);
    const struct {
        const char* captionKey;
        float captionX, boxX;
        int tag;
        const std::string& text;
        lark::ui::EditBox** box;
    } boxes[] = {
        {"_author", 9, 21, kAuthorTag, search.author, &authorBox},
        {"_shiming", 34, 46, kTitleTag, search.title, &titleBox},
        {"_shiju", 59, 71, kLineTag, search.line, &lineBox},
    };
    for (const auto& b : boxes) {
        this->addLabel(this->text(M.named(b.captionKey)), 36, b.captionX, kBarY, 0.5f, 1, lark::Color3B::black());
        *b.box = addEditBox(b.boxX, b.tag, b.text);
    }
    lark::ui::Button* searchButton =
        lark::ui::Button::create(M.named("_search_btn_search.png"), M.named("_search_btn_search_light.png"));
    searchButton->setPosition(this->percent(87, kBarY));
    this->setScaleFactor(searchButton, 0.32f);
    searchButton->setTag(kSearchTag);
    searchButton->addTouchEventListener(
        [this](lark::Ref* sender, lark::ui::Widget::TouchEventType type) { onButtonClicked(sender, type); });
    this->addChild(searchButton);
}

template <const PoemModuleDescriptor& M>
lark::ui::EditBox* PoemGateSence<M>::addEditBox(float x, int tag, const std::string& text)
{
    lark::ui::EditBox* box = lark::ui::EditBox::create({290, 60}, M.named("_search_editbox.png"));
    box->setPosition(this->percent(x, kBarY));
    this->setScaleFactor(box, 0.5f);
    box->setTag(tag);
    box->setFontName("Marker Felt");
    box->setFontSize(editFontSize);
    box->setFontColor(lark::Color3B::black());
    box->setPlaceHolder(this->text(M.named("_buxian")));
    box->setPlaceholderFontColor(kGrey);
    box->setPlaceholderFontSize(editFontSize);
    box->setMaxLength(20);
    box->setInputMode(lark::ui::EditBox::InputMode::SINGLE_LINE);
    box->setDelegate(this);
    box->setText(text);
    this->addChild(box);
    return box;
}

template <const PoemModuleDescriptor& M>
void PoemGateSence<M>::addPoemList(const Rows& rows)
{
    poemList = lark::ui::ListView::create();
    poemList->setDirection(lark::ui::ScrollView::Direction::HORIZONTAL);
    poemList->setBounceEnabled(true);
    poemList->setContentSize({800, 280});
    poemList->setItemsMargin(10);
    poemList->setAnchorPoint({0.5f, 0.5f});
    poemList->setScrollBarPositionFromCorner({7, 7});
    poemList->setPosition(this->percent(50, 30));
    this->setScaleFactor(poemList, 1);
    poemList->addEventListener(
        [this](lark::Ref* sender, lark::ui::ListView::EventType type) { selectedItemEvent(sender, type); });
    poemList->addScrollEventListener(
        [this](lark::Ref* sender, lark::ui::ScrollView::EventType type) { selectedItemEventScrollView(sender, type); });
    this->addChild(poemList);

    int position = 1;
    for (const Row& row : rows) {
        poemRows.emplace(position++, row);
        addPoemCard(row);
    }
    const int remembered = PoemSettings(M, lark::Engine::current().settings()).selectedIndex();
    poemList->jumpToItem(remembered - 1, {0.5f, 0.5f}, {0.5f, 0.5f});
}

template <const PoemModuleDescriptor& M>
void PoemGateSence<M>::addPoemCard(const Row& row)
{
    lark::ui::Button* button = lark::ui::Button::create(M.named("_gate_listbg.png"), M.named("_gate_listbg_light.png"));
    button->setScale9Enabled(true);
    button->setScale(kCardScale);
    const lark::Size size = button->getContentSize();
    const lark::Size cardSize{size.width * kCardScale, size.height * kCardScale};
    lark::ui::Layout* card = lark::ui::Layout::create();
    card->setContentSize(cardSize);
    button->setPosition(cardSize.width / 2, cardSize.height / 2);
    card->addChild(button);

    const auto addText = [&](const std::string& text, float fontSize, float x, float y, lark::Size box,
                             lark::TextVAlignment v) {
        lark::Label* label =
            lark::Label::createWithSystemFont(text, "Arial", fontSize, box, lark::TextHAlignment::Center, v);
        label->setPosition(cardSize.width * x, cardSize.height * y);
        label->setTextColor({kCardTextColor.r, kCardTextColor.g, kCardTextColor.b, 255});
        label->setScale(0.5f);
        card->addChild(label);
    };
    addText(poem_text::cardTitle(row.at("d_title")), 50, 0.34f, 0.50f, {60, 400}, lark::TextVAlignment::Top);
    addText(row.at("d_name"), 44, 0.67f, 0.36f, {60, 300}, lark::TextVAlignment::Bottom);
    poemList->pushBackCustomItem(card);
}

template <const PoemModuleDescriptor& M>
void PoemGateSence<M>::addCount()
{
    countText =
        this->text(M.named("_gong")) + " " + std::to_string(poemRows.size()) + " " + this->text(M.named("_shou"));
    countLabel = this->addLabel(countText, 44, 6, 90.5f, 0.5f, 0, lark::Color3B::black());
}

template <const PoemModuleDescriptor& M>
Rows PoemGateSence<M>::searchFromDb(std::string author, std::string title, std::string line)
{
    return poem_queries::searchList(*dbManager, M, {std::move(author), std::move(title), std::move(line)});
}

template <const PoemModuleDescriptor& M>
void PoemGateSence<M>::selectedItemEvent(lark::Ref*, lark::ui::ListView::EventType eventType)
{
    if (eventType != lark::ui::ListView::EventType::ON_SELECTED_ITEM_END || !canSelect) return;
    canSelect = false;
    SenceBase::playButtonSound();
    const int position = poemList->getCurSelectedIndex() + 1;
    PoemSettings(M, lark::Engine::current().settings()).setSelectedIndex(position);
    const auto found = poemRows.find(position);
    if (found == poemRows.end()) return;
    const int id = poem_text::leadingInt(found->second.at("id"));
    SenceBase::replaceScene(lark::Transition::Kind::Fade, PoemGameSence<M>::createScene(id));
}

template <const PoemModuleDescriptor& M>
void PoemGateSence<M>::selectedItemEventScrollView(lark::Ref*, lark::ui::ScrollView::EventType)
{
}

template <const PoemModuleDescriptor& M>
void PoemGateSence<M>::onButtonClicked(lark::Ref* sender, lark::ui::Widget::TouchEventType type)
{
    if (type != lark::ui::Widget::TouchEventType::ENDED) return;
    if (static_cast<lark::Node*>(sender)->getTag() != kSearchTag) return;
    SenceBase::playButtonSound();
    PoemSettings settings(M, lark::Engine::current().settings());
    settings.setSearch({authorBox->getText(), titleBox->getText(), lineBox->getText()});
    settings.setSelectedIndex(1);
    SenceBase::replaceScene(lark::Transition::Kind::Fade, createScene());
}

template <const PoemModuleDescriptor& M>
void PoemGateSence<M>::editBoxEditingDidBegin(lark::ui::EditBox* box)
{
    const int tag = box->getTag();
    if (tag == kTitleTag || tag == kLineTag || tag == kAuthorTag) box->setFontSize(editFontSize);
}

template <const PoemModuleDescriptor& M>
void PoemGateSence<M>::onTouchEnded(lark::Touch* touch)
{
    if (lark::hitTest(backButton, touch->getLocation())) keyback();
}

template <const PoemModuleDescriptor& M>
void PoemGateSence<M>::keyback()
{
    SenceBase::playButtonSound();
    const int item = lark::Engine::current().settings().getIntegerForKey(settings_keys::savedItemNo,
                                                                         settings_keys::savedItemNoDefault);
    SenceBase::replaceScene(lark::Transition::Kind::FlipX, GateSence::createScene(item, true));
}

template class PoemGateSence<kPoemSongModule>;
template class PoemGateSence<kRecitedPoemModule>;
