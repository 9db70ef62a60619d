/*
 * Draws the whole page once from stored data: build takes the current child, then lays out the
 * week's bars, the poems, the characters and the setting rows. Nothing is updated in place; choose
 * stores a new setting and replaces the scene with a freshly built one. Each tappable label except
 * the back button sits in choices, and its node name is its command, which onTouchBegan passes to
 * choose or turns into askRemove. An open dialog comes before the back key and the page's own
 * touches.
 */
#include "menu/ParentSence.h"

#include "app/ChoiceDialog.h"
#include "app/Profiles.h"
#include "app/RestKeeper.h"
#include "app/SettingsKeys.h"
#include "app/Shell.h"
#include "app/TextUtils.h"
#include "data/LearnedRecords.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Label.h"
#include "engine/core/LocalDate.h"
#include "engine/core/SettingsStore.h"
#include "engine/core/Sprite.h"
#include "engine/ui/TextFloor.h"

#include <algorithm>
#include <map>

namespace {

constexpr lark::Color3B kInk{60, 50, 90};
// Quieter than the ink, still readable on the panel's cream (contrast over 4:1).
constexpr lark::Color3B kFaint{120, 114, 135};
// Indexed by star count 0 to 3, so addCharacters clamps the count before it looks here.
constexpr lark::Color3B kStarColours[] = {{150, 145, 160}, {255, 159, 28}, {46, 196, 182}, {232, 74, 60}};
constexpr int kCharacters = 98, kGridColumns = 14;
constexpr int kPoemsShown = 3, kPractiseShown = 6;
// parent_bar.png is 32 units tall; the design window 480: a percent of its height.
constexpr float kBarUnitsPerPercent = 4.8f / 32;
constexpr const char* kWeekdays[] = {"一", "二", "三", "四", "五", "六", "日"};

// The poem's title from its lasting key (title, author, first line).
std::string titleOf(const std::string& key)
{
    // A key without a tab comes back whole, since find then gives npos.
    return key.substr(0, key.find('\t'));
}

}  // namespace

std::string ParentSence::filled(const std::string& key, const std::string& value) const
{
    std::string pattern = text(key);
    string_replace(pattern, "%1", value);
    return pattern;
}

bool ParentSence::build()
{
    childId = Profiles(lark::Engine::current()).current().id;
    const ChildProfile child = Profiles(lark::Engine::current()).current();
    addBackground("menubg.png", false)->setColor({235, 235, 245});
    lark::Sprite* panel = addSprite("panel_bg.png", 50, 45, 1, 0, false);
    stretchToWindow(panel, 1.9f, 1.32f);
    panel->setName("parent.panel");
    addText(filled("parents_title", child.name), 26, 50, 93, kInk);
    backButton = addSprite("btn_fallback.png", 93, 93, 0.8f, 3, true);
    backButton->setName("parent.back");
    addWeek();
    addPoems();
    addCharacters();
    addChoices();
    // The child with id 1 gets no remove label. The label shares choices with the minute settings,
    // and onTouchBegan tells it apart by its name.
    if (childId > 1) {
        lark::Label* remove = addText(text("parents_remove"), 16, 85, 13, {232, 74, 60});
        remove->setName("parent.remove");
        choices.push_back(remove);
    }
    // keyback and onTouchBegan use dialog without a null check, so it has to exist before build
    // returns.
    dialog = ChoiceDialog::create(*this);
    return true;
}

lark::Label* ParentSence::addText(const std::string& words, float size, float x, float y, lark::Color3B colour, int z)
{
    lark::Label* label = addLabel(words, size, x, y, 1, z, colour);
    lark::ui::TextFloor::raiseToReadable(*label, winSize);
    return label;
}

// Monday to Sunday of the week holding today, one bar a day.
void ParentSence::addWeek()
{
    lark::Engine& engine = lark::Engine::current();
    const auto today = lark::local_date::dayNumber(engine.localDate());
    if (!today) return;
    // Day 0 is a Thursday, so adding 3 makes the remainder count the days since Monday: day 0
    // gives 3 and a Monday of -3, day 4 gives 0 and is its own Monday.
    const long long monday = *today - (*today + 3) % 7;  // 1970-01-01 was a Thursday
    // Has to run before usePerDay reads the records, or today's figure would lack the time not yet
    // written.
    rest_keeper::writeUse(engine);                       // today's bar holds this run's use so far
    const std::map<std::string, int> use =
        LearnedRecords().usePerDay(lark::local_date::dateOfDay(monday), lark::local_date::dateOfDay(monday + 6));
    // The scale never drops below half an hour, which keeps a light week from looking busy and the
    // division below from meeting zero. With no day longer than that, 10 minutes is 18 * 600 /
    // 1800 = 6 percent high; once the busiest day is an hour, the same 10 minutes is 3.
    int most = 30 * 60;
    for (const auto& [date, seconds] : use) most = std::max(most, seconds);
    addText(text("parents_week"), 16, 25, 81, kInk);
    for (int d = 0; d < 7; ++d) {
        const auto found = use.find(lark::local_date::dateOfDay(monday + d));
        const int seconds = found == use.end() ? 0 : found->second;
        const float x = 9 + d * 5.5f;
        // Bars stand on the day's name, up to a fifth of the window for the busiest day.
        const float height = 18.0f * static_cast<float>(seconds) / static_cast<float>(most);
        lark::Sprite* bar = addSprite("parent_bar.png", x, 54, 1, 1, false);
        bar->setAnchorPoint({0.5f, 0});
        // An unused day still shows a sliver of half a percent. A full bar is scaled by 18 * 0.15
        // = 2.7, and 2.7 * 32 units is 86.4, or 18 percent of 480.
        stretchToWindow(bar, 0.9f, std::max(height, 0.5f) * kBarUnitsPerPercent);
        bar->setColor(monday + d == *today ? lark::Color3B{255, 159, 28} : lark::Color3B{63, 167, 245});
        bar->setName("parent.day." + std::to_string(d + 1));
        // Rounded to the nearest minute: 89 seconds shows 1, 90 shows 2.
        addText(std::to_string((seconds + 30) / 60), 14, x, 57 + height, kInk)
            ->setName("parent.day." + std::to_string(d + 1) + ".minutes");
        addText(kWeekdays[d], 14, x, 50.5f, monday + d == *today ? kInk : kFaint);
    }
}

void ParentSence::addPoems()
{
    LearnedRecords records;
    // Three of each kind are enough, as the three newest overall cannot include more than three of
    // one kind. The two lists are merged, sorted with the highest id first, and cut to three.
    std::vector<LearnedRecords::Row> poems = records.latest("heard", kPoemsShown);
    for (const auto& row : records.latest("recited", kPoemsShown)) poems.push_back(row);
    std::sort(poems.begin(), poems.end(), [](const auto& a, const auto& b) { return a.id > b.id; });
    if (poems.size() > static_cast<std::size_t>(kPoemsShown)) poems.resize(kPoemsShown);
    addText(text("parents_poems"), 16, 25, 44, kInk);
    if (poems.empty()) addText(text("parents_none"), 14, 25, 38, kFaint);
    for (std::size_t i = 0; i < poems.size(); ++i) {
        const bool recited = poems[i].happening.kind == "recited";
        lark::Label* title =
            addText(filled(recited ? "parents_recited" : "parents_heard", titleOf(poems[i].happening.item)), 14, 25,
                    38 - static_cast<float>(i) * 5, kInk);
        title->setName("parent.poem." + std::to_string(i + 1));
    }
}

void ParentSence::addCharacters()
{
    const std::map<int, LearnedRecords::Practice> practice = LearnedRecords().practiceOf("game301");
    addText(text("parents_characters"), 16, 73, 81, kInk);
    for (int n = 1; n <= kCharacters; ++n) {
        const auto found = practice.find(n);
        const int stars = found == practice.end() ? 0 : std::clamp(found->second.bestStars, 0, 3);
        // Numbers start at 1, places at 0: character 15 gives column 0, row 1, and 98 gives column
        // 13, row 6.
        const int column = (n - 1) % kGridColumns, row = (n - 1) / kGridColumns;
        lark::Label* cell = addText(text("game301_zi_" + std::to_string(n)), 15, 53 + column * 3.0f, 77 - row * 5.4f,
                                    kStarColours[stars]);
        cell->setName("parent.char." + std::to_string(n) + "." + std::to_string(stars));
    }
    // Copied into a vector because a map cannot be sorted by its values. Characters without a
    // record are absent and so not listed.
    std::vector<std::pair<int, LearnedRecords::Practice>> written(practice.begin(), practice.end());
    std::sort(written.begin(), written.end(), [](const auto& a, const auto& b) {
        if (a.second.bestStars != b.second.bestStars) return a.second.bestStars < b.second.bestStars;
        return a.second.helped > b.second.helped;
    });
    std::string practise;
    for (std::size_t i = 0; i < written.size() && i < static_cast<std::size_t>(kPractiseShown); ++i) {
        // Among three-star characters the helped ones sort first, so the first one without help
        // means the rest need no practice either, and the list can stop short of six.
        if (written[i].second.bestStars >= 3 && written[i].second.helped == 0) break;
        practise += text("game301_zi_" + std::to_string(written[i].first)) + " ";
    }
    lark::Label* toPractise =
        addText(filled("parents_practise", practise.empty() ? text("parents_nothing") : practise), 16, 73, 36, kInk);
    toPractise->setName("parent.practise");
}

void ParentSence::addChoices()
{
    lark::SettingsStore& settings = lark::Engine::current().settings();
    addChoiceRow(text("parents_rest"), "parent.rest.",
                 {std::begin(rest_keeper::kRestChoices), std::end(rest_keeper::kRestChoices)},
                 settings.getIntegerForKey(settings_keys::restMinutes, rest_keeper::kRestDefaultMinutes), 21);
    addChoiceRow(text("parents_limit"), "parent.limit.",
                 {std::begin(rest_keeper::kLimitChoices), std::end(rest_keeper::kLimitChoices)},
                 settings.getIntegerForKey(settings_keys::limitMinutes, 0), 13);
}

// The node name is the prefix followed by the minutes, and choose reads the number back from it,
// so the prefixes given here and those tested there must stay the same. A stored value that is not
// among the choices leaves the whole row faint.
void ParentSence::addChoiceRow(const std::string& title, const char* prefix, const std::vector<int>& minutes,
                               int chosen, float y)
{
    addText(title, 16, 10, y, kInk);
    for (std::size_t i = 0; i < minutes.size(); ++i) {
        const std::string words =
            minutes[i] == 0 ? text("parents_off") : filled("parents_minutes", std::to_string(minutes[i]));
        lark::Label* choice = addText(words, 16, 22 + static_cast<float>(i) * 8, y,
                                      minutes[i] == chosen ? lark::Color3B{232, 74, 60} : kFaint);
        choice->setName(prefix + std::to_string(minutes[i]));
        choices.push_back(choice);
    }
}

// Relies on the names made by addChoiceRow: "parent.limit.0" loses its 13 characters of prefix and
// stores 0. A name with a prefix but no digits after it would make stoi throw.
void ParentSence::choose(const std::string& name)
{
    lark::SettingsStore& settings = lark::Engine::current().settings();
    const auto valueAfter = [&](const std::string& prefix) { return std::stoi(name.substr(prefix.size())); };
    if (name.starts_with("parent.rest."))
        settings.setIntegerForKey(settings_keys::restMinutes, valueAfter("parent.rest."));
    else if (name.starts_with("parent.limit."))
        settings.setIntegerForKey(settings_keys::limitMinutes, valueAfter("parent.limit."));
    // The red mark is set only while the rows are built, so the page is rebuilt to move it to the
    // new value.
    replaceScene(lark::Transition::Kind::Fade, createScene());
}

void ParentSence::askRemove()
{
    // Copied so that the last handler holds only the id and needs nothing from this screen.
    const int id = childId;
    dialog->ask(text("parents_remove_ask"), {{"dialog.confirm", text("parents_remove_yes"),
                                              [this, id] {
                                                  dialog->ask(text("parents_remove_again"),
                                                              {{"dialog.confirm", text("parents_remove_yes"),
                                                                [id] {
                                                                    // Removal comes first, so the menu scene is made
                                                                    // when the child is already gone.
                                                                    Profiles(lark::Engine::current()).remove(id);
                                                                    replaceScene(lark::Transition::Kind::Fade,
                                                                                 shell().menuScene());
                                                                }},
                                                               {"dialog.cancel", text("parents_remove_no"), [] {}}});
                                              }},
                                             {"dialog.cancel", text("parents_remove_no"), [] {}}});
}

void ParentSence::keyback()
{
    if (dialog->isOpen()) {
        dialog->back();
        return;
    }
    playButtonSound();
    replaceScene(lark::Transition::Kind::Fade, shell().menuScene());
}

bool ParentSence::onTouchBegan(lark::Touch* touch)
{
    if (dialog->isOpen()) return true;
    const lark::Vec2 point = touch->getLocation();
    if (lark::hitTest(backButton, point)) {
        keyback();
        return true;
    }
    for (lark::Node* choice : choices) {
        if (!lark::hitTest(choice, point)) continue;
        playButtonSound();
        if (choice->getName() == "parent.remove")
            askRemove();
        else
            choose(choice->getName());
        break;
    }
    return true;
}
