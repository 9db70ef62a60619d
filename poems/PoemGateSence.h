// The entry screen of a poem module: a search bar with author, title and
// line boxes, the count of poems found and a horizontal list of poem cards.
// A search stores the three texts and rebuilds the screen; a card opens the
// player. The texts and the chosen position are remembered in the settings
// store, where the player finds them for next and previous.
#pragma once

#include "app/SenceBase.h"
#include "data/Row.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/ListView.h"
#include "poems/PoemModuleDescriptor.h"
#include "poems/PoemQueries.h"
#include "poems/PoemSettings.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class ResourcesDbSqliteManager;

namespace lark {
class Label;
class Sprite;
}  // namespace lark

// The shared poem list; each module's entry screen (PoemModules.h) gives it
// the module's descriptor.
class PoemGateSence : public SenceBase, public lark::ui::EditBoxDelegate {
public:
    ~PoemGateSence() override;

    void keyback() override;
    void onTouchEnded(lark::Touch* touch) override;
    void onButtonClicked(lark::Ref* sender, lark::ui::Widget::TouchEventType type);
    void selectedItemEvent(lark::Ref* sender, lark::ui::ListView::EventType eventType);
    void selectedItemEventScrollView(lark::Ref* sender, lark::ui::ScrollView::EventType eventType);
    void editBoxEditingDidBegin(lark::ui::EditBox* box) override;
    void editBoxTextChanged(lark::ui::EditBox*, const std::string&) override {}
    void editBoxReturn(lark::ui::EditBox*) override {}

protected:
    explicit PoemGateSence(const PoemModuleDescriptor& module);

private:
    bool build() override;
    void addSearchBar(const PoemSearch& search);
    lark::ui::EditBox* addEditBox(float x, int tag, const std::string& typed);
    void addPoemList();
    lark::Node* newPoemCard();
    void showPoem(lark::Node* card, int position);
    const Row& rowAt(int position);
    void addCount();
    void addNothingFound();
    void readOnList();

    const PoemModuleDescriptor& module;
    std::string countText;
    lark::Sprite* backButton = nullptr;
    int editFontSize = 40;
    lark::ui::EditBox* titleBox = nullptr;
    lark::ui::EditBox* lineBox = nullptr;
    lark::ui::EditBox* authorBox = nullptr;
    std::unique_ptr<ResourcesDbSqliteManager> dbManager;
    // The list's length and ids; rows only for the positions near the view.
    poem_queries::PoemList poems;
    std::map<int, Row> poemRows;
    lark::ui::ListView* poemList = nullptr;
    lark::Sprite* countBadge = nullptr;
    lark::Label* countLabel = nullptr;
    bool canSelect = true;
};
