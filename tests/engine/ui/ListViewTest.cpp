/*
 * Tests a list view in three setups: six real cards, a million virtual ones that are made and
 * bound on demand, and a hundred cards for flings. They share one placement, with cards 100 wide
 * every 120 points, so a window point x shows container position x - 200 - offset, and most
 * expected numbers follow from that. Gestures go in through the simulated finger; a frame is run
 * after a tap before the results are read. The event vector collects the list's selection events
 * and is cleared where a test needs a fresh start.
 */
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "tests/engine/core/RecordingRenderer.h"
#include "tests/engine/ui/UiTest.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace lark::ui::test {
namespace {

using ListEvent = ListView::EventType;

// The list both fixtures test: 400 x 150, horizontal, items 20 apart,
// centred on (400, 240), reporting its events into `events`.
ListView* placeTestList(ListView* list, std::vector<ListEvent>& events)
{
    list->setDirection(ScrollView::Direction::HORIZONTAL);
    list->setContentSize({400, 150});
    list->setItemsMargin(20);
    // With the anchor in the middle, the position below names the centre, which puts the box at
    // 200..600 x 165..315.
    list->setAnchorPoint({0.5f, 0.5f});
    list->setPosition(400, 240);
    // The listener keeps a reference to the caller's vector, so that vector must live as long as
    // the list can report; the fixtures pass a member.
    list->addEventListener([&events](Ref*, ListEvent type) { events.push_back(type); });
    return list;
}

// A 100 x 100 card with a button in its middle.
Layout* makeCard(Button* button)
{
    button->setScale9Enabled(true);
    // Relative to the card's lower left corner, so the button moves along with the card.
    button->setPosition(50, 50);
    Layout* card = Layout::create();
    card->setContentSize({100, 100});
    card->addChild(button);
    return card;
}

// A horizontal list 400 x 150 centred at (400, 240), so its box is
// 200..600 x 165..315, holding six 100 x 100 cards 20 apart, each a
// container with a button in its middle: card i spans 120 i .. 120 i + 100
// in the container, and offsets run from -300 to 0.
class ListViewTest : public UiTest {
protected:
    void SetUp() override
    {
        list = placeTestList(add(ListView::create()), events);
        for (int i = 0; i < 6; ++i) {
            Button* button = Button::create("card.png");
            // The tag equals the item index, which lets a test compare the clicked button with the
            // selected item.
            button->setTag(i);
            button->addTouchEventListener([this](Ref* sender, Widget::TouchEventType type) {
                // Counts completed clicks, so a press that turns into a drag leaves the vector
                // empty.
                if (type == Widget::TouchEventType::ENDED) clicked.push_back(static_cast<Node*>(sender)->getTag());
            });
            list->pushBackCustomItem(makeCard(button));
        }
    }

    ListView* list = nullptr;
    std::vector<ListEvent> events;
    std::vector<int> clicked;
};

TEST_F(ListViewTest, LaysItsItemsOutInARowCentredAcross)
{
    // Six cards of 100 and five gaps of 20 make 700; no gap follows the last card. Less the view's
    // 400, that leaves 300 to scroll.
    EXPECT_EQ(list->getInnerContainerSize(), Size(700, 150));
    for (int i = 0; i < 6; ++i) {
        // The y of 25 centres a card of 100 in the height of 150.
        EXPECT_EQ(list->getItem(i)->getBoundingBox(), Rect(120.0f * i, 25, 100, 100)) << i;
    }
    // -1 stands for no selection yet.
    EXPECT_EQ(list->getCurSelectedIndex(), -1);
}

TEST_F(ListViewTest, TapOnAnItemGivesStartThenEndWithItsIndex)
{
    struct Case {
        Vec2 at;
        int index;
    };
    // At offset 0 these x values lie at 50, 170 and 330 in the container, inside cards 0 (0..100),
    // 1 (120..220) and 2 (240..340).
    const Case cases[] = {{{250, 240}, 0}, {{370, 200}, 1}, {{530, 280}, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        events.clear();
        clicked.clear();
        host().tap(c.at);
        frames(1);
        EXPECT_EQ(events, (std::vector{ListEvent::ON_SELECTED_ITEM_START, ListEvent::ON_SELECTED_ITEM_END}));
        EXPECT_EQ(list->getCurSelectedIndex(), c.index);
        EXPECT_EQ(clicked, std::vector{c.index}) << "the card's button sees the tap too";
    }
}

TEST_F(ListViewTest, TouchesOffTheItemsSelectNothing)
{
    // Selects card 1 first, so the check at the end can tell that a miss keeps the old selection
    // instead of clearing it.
    host().tap({370, 240});
    frames(1);
    events.clear();
    const Vec2 misses[] = {
        {310, 240},  // the gap between cards 0 and 1
        {370, 170},  // below the cards, inside the list
        {700, 240},  // card 4 lies there, clipped by the list's box
    };
    for (Vec2 p : misses) {
        host().tap(p);
        frames(1);
    }
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(list->getCurSelectedIndex(), 1);
}

TEST_F(ListViewTest, DragScrollsAndReportsNoEnd)
{
    // The press lands at 290 in the container, on card 2, which gives the START. The 200 points of
    // travel then move the content by the same amount, and the lift must neither select nor click.
    drag({490, 240}, {290, 240});
    EXPECT_EQ(events, std::vector{ListEvent::ON_SELECTED_ITEM_START});
    EXPECT_EQ(list->getContentOffset().x, -200.0f);
    EXPECT_TRUE(clicked.empty());
    host().tap({400, 240});  // now card 3 (container 360..460, window 360..460)
    frames(1);
    EXPECT_EQ(list->getCurSelectedIndex(), 3);
    EXPECT_EQ(events.back(), ListEvent::ON_SELECTED_ITEM_END);
}

TEST_F(ListViewTest, JumpToItemPlacesTheItemAnchorAtTheViewAnchor)
{
    struct Case {
        int index;
        Vec2 inView, itemAnchor;
        float offset;
    };
    // The offset is inView.x * 400 less the item's start and itemAnchor.x * 100: for item 3, 200 -
    // (360 + 50) = -210. Item 0 would give 150 and item 5 -450, so both are clamped to the range
    // -300..0. The order matters: the two invalid indexes expect the -300 that item 5 left behind.
    const Case cases[] = {
        {3, {0.5f, 0.5f}, {0.5f, 0.5f}, -210},  // centre 410 to 200
        {2, {0, 0.5f}, {0, 0.5f}, -240},        // left edges meet
        {0, {0.5f, 0.5f}, {0.5f, 0.5f}, 0},     // the start is as far as it goes
        {5, {0.5f, 0.5f}, {0.5f, 0.5f}, -300},  // and the end
        {6, {0.5f, 0.5f}, {0.5f, 0.5f}, -300},  // past the last item: unchanged
        {-1, {0.5f, 0.5f}, {0.5f, 0.5f}, -300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        list->jumpToItem(c.index, c.inView, c.itemAnchor);
        EXPECT_FALSE(list->isAnimating());
        EXPECT_FLOAT_EQ(list->getContentOffset().x, c.offset);
    }
}

TEST_F(ListViewTest, HiddenItemsKeepTheirPlaceAndCannotBeChosen)
{
    list->getItem(1)->setVisible(false);
    host().tap({370, 240});
    frames(1);
    EXPECT_TRUE(events.empty());
    // 490 is 290 in the container, still card 2: hiding card 1 has not moved its neighbours up.
    host().tap({490, 240});
    frames(1);
    EXPECT_EQ(list->getCurSelectedIndex(), 2);
}

TEST_F(ListViewTest, VerticalListsStartWithTheFirstItemAtTheTop)
{
    // No direction or margin is set here, so this also covers the defaults: vertical, with no
    // gaps, four cells of 100 giving 400.
    ListView* column = add(ListView::create());
    column->setContentSize({100, 250});
    column->setPosition(0, 0);
    column->addEventListener([this](Ref*, ListEvent type) { events.push_back(type); });
    for (int i = 0; i < 4; ++i) {
        Layout* cell = Layout::create();
        cell->setContentSize({100, 100});
        column->pushBackCustomItem(cell);
    }
    EXPECT_EQ(column->getInnerContainerSize(), Size(100, 400));
    // The box covers y 0..250 with the first cell at its top, 150..250, and the second below it at
    // 50..150. The list of the fixture starts at x 200, so it gets neither tap.
    host().tap({50, 240});
    frames(1);
    EXPECT_EQ(column->getCurSelectedIndex(), 0);
    host().tap({50, 100});
    frames(1);
    EXPECT_EQ(column->getCurSelectedIndex(), 1);
    // Two taps, each with a START and an END.
    EXPECT_EQ(events.size(), 4u);
}

}  // namespace

namespace {

// The same list in virtual mode with a million cards of 100 x 100, 20
// apart: card i starts 120 i along the list.
class VirtualListViewTest : public UiTest {
protected:
    static constexpr int kCount = 1000000;
    void SetUp() override
    {
        list = placeTestList(add(ListView::create()), events);
        // The first function builds a blank card and the second binds it to an index. A card may
        // be bound again to another index, so the tag says what it shows now, while the counter
        // tells how many were really built.
        list->setVirtualItems(
            kCount,
            [this] {
                ++created;
                return makeCard(Button::create("card.png"));
            },
            [](Node* card, int index) { card->setTag(index); });
        // Runs a frame before a test looks at the list.
        frames(1);
    }
    // The index of the card under window point x (at the list's height).
    int cardAt(float x)
    {
        // Converts the point into each card's own space, where a hit lies in 0..100. Hidden cards
        // are passed over, and a point in a gap or beyond the last card falls through to -1.
        for (Node* card : list->getInnerContainer()->getChildren()) {
            const Vec2 local = card->convertToNodeSpace({x, 240});
            if (card->isVisible() && local.x >= 0 && local.x < 100) return card->getTag();
        }
        return -1;
    }

    ListView* list = nullptr;
    int created = 0;
    std::vector<ListEvent> events;
};

}  // namespace

TEST_F(VirtualListViewTest, HoldsCardsForTheViewOnly)
{
    EXPECT_EQ(list->getItemCount(), kCount);
    // A view of 400 can touch at most five cards at once, as with container range 99..499, so the
    // limit leaves room for one spare.
    EXPECT_LE(created, 6);
    EXPECT_EQ(cardAt(250), 0);
    EXPECT_EQ(cardAt(570), 3);
    EXPECT_EQ(list->getItem(0)->getTag(), 0);
    // Item 10 exists but starts at 1200, far outside the view, so it has no card and the result is
    // null.
    EXPECT_EQ(list->getItem(10), nullptr);
    // The full list would be almost 120 million points long, beyond the 16,777,216 up to which a
    // float holds every whole number. The container must therefore stay within 4096 positions,
    // 491,520 points.
    EXPECT_LE(list->getInnerContainerSize().width, 4096 * 120.0f);
}

TEST_F(VirtualListViewTest, JumpAndTapReachAnyPositionExactly)
{
    for (const int index : {500000, kCount - 1, 0, 123456}) {
        SCOPED_TRACE(index);
        list->jumpToItem(index, {0.5f, 0.5f}, {0.5f, 0.5f});
        const Node* card = list->getItem(index);
        ASSERT_NE(card, nullptr);
        const float centre = card->convertToWorldSpace({50, 50}).x;
        // Items near either end cannot be centred because the offset is clamped: item 0 stays with
        // its middle at 250. The tap below uses the measured centre, so it works for those too.
        if (index > 1 && index < kCount - 2) {
            EXPECT_NEAR(centre, 400, 0.01f);
        }
        events.clear();
        host().tap({centre, 240});
        frames(1);
        EXPECT_EQ(list->getCurSelectedIndex(), index);
        EXPECT_EQ(events, (std::vector{ListEvent::ON_SELECTED_ITEM_START, ListEvent::ON_SELECTED_ITEM_END}));
    }
    // Four distant jumps would need about four cards each if nothing were reused.
    EXPECT_LE(created, 8) << "cards are reused";
}

// The scroll bar shows the place in the whole list, at its shortest length.
TEST_F(VirtualListViewTest, ScrollBarShowsThePlaceInTheWholeList)
{
    for (const auto& [index, expected] :
         {std::pair{0, 0.0f}, std::pair{kCount / 2, 0.5f}, std::pair{kCount - 1, 1.0f}}) {
        list->jumpToItem(index, {0.5f, 0.5f}, {0.5f, 0.5f});
        // Records the draw calls instead of drawing, so the bar's size and place can be read as
        // numbers.
        lark::testing::RecordingRenderer renderer;
        list->visit(renderer, AffineTransform::identity(), 1);
        bool found = false;
        for (const auto& call : renderer.calls) {
            // The bar is recognised as a filled rectangle 4 high; other calls are skipped.
            if (call.op != "fill" || call.size.height != 4) continue;
            found = true;
            EXPECT_EQ(call.size.width, 12);
            // A bar of 12 in a track of 400 has 388 points of travel, so halfway through the list
            // it starts at 200 + 194 = 394.
            EXPECT_NEAR(call.transform.tx, 200 + (400 - 12) * expected, 1) << index;
        }
        // Without this check the test would pass if no bar were drawn at all.
        EXPECT_TRUE(found) << index;
    }
}

// A list that grows while it is shown (its items found a part at a time)
// keeps the place in view, and the new positions get cards as the view
// reaches them; one that shrinks frees the cards past its end.
TEST_F(VirtualListViewTest, GrowingOrShrinkingKeepsThePlaceInView)
{
    // Two cards end at 220 in the container, so window x 570, at 370, must be empty.
    list->setVirtualCount(2);
    frames(1);
    EXPECT_EQ(cardAt(250), 0);
    EXPECT_EQ(cardAt(570), -1);
    list->setVirtualCount(5000);
    frames(1);
    EXPECT_EQ(list->getItemCount(), 5000);
    EXPECT_EQ(cardAt(250), 0);
    // Card 3 appears without any scrolling, just because the list has grown.
    EXPECT_EQ(cardAt(570), 3);
    list->jumpToItem(3000, {0.5f, 0.5f}, {0.5f, 0.5f});
    list->setVirtualCount(kCount);
    frames(1);
    EXPECT_EQ(cardAt(400), 3000);
    // 360 points to the left are three cards of 120, which brings 3003 to the middle.
    drag({580, 240}, {220, 240}, 3);
    frames(1);
    EXPECT_EQ(cardAt(400), 3003);
    // Now 3001 is the last valid index. Both 3002 and 3003 must lose their cards, though 3003 was
    // in the middle of the view a moment ago.
    list->setVirtualCount(3002);
    frames(1);
    EXPECT_EQ(list->getItem(3002), nullptr);
    EXPECT_EQ(list->getItem(3003), nullptr);
    list->jumpToItem(3001, {0.5f, 0.5f}, {0.5f, 0.5f});
    EXPECT_NE(list->getItem(3001), nullptr);
}

// Far enough for the container's window of positions to move on: the cards
// keep following the finger, 360 points (three cards) a drag.
TEST_F(VirtualListViewTest, LongDragsWalkOnPastTheWindow)
{
    list->jumpToItem(2000, {0.5f, 0.5f}, {0.5f, 0.5f});
    frames(1);
    ASSERT_EQ(cardAt(400), 2000);
    for (int drag = 1; drag <= 400; ++drag) {
        // The loop variable hides the fixture's method of the same name, hence the explicit this.
        this->drag({580, 240}, {220, 240}, 3);
        frames(1);
        // FAIL leaves the test at the first mismatch, so one slip does not produce a failure for
        // each later drag.
        if (cardAt(400) != 2000 + 3 * drag) FAIL() << "after drag " << drag << ": " << cardAt(400);
    }
    EXPECT_LE(std::abs(list->getContentOffset().x), 4096 * 120.0f);
    host().tap({400, 240});
    frames(1);
    // 2000 plus 400 drags of three cards.
    EXPECT_EQ(list->getCurSelectedIndex(), 3200);
}

namespace {

// The test list with a hundred cards: offsets run from -11,580 to 0.
class FlingTest : public UiTest {
protected:
    // A hundred steps of 120 less the missing last gap give a length of 11,980; taking off the
    // view of 400 leaves the distance that can be scrolled.
    static constexpr float kEnd = -(100 * 120 - 20 - 400);
    void SetUp() override
    {
        list = placeTestList(add(ListView::create()), events);
        for (int i = 0; i < 100; ++i) {
            Button* button = Button::create("card.png");
            button->addTouchEventListener([this](Ref*, Widget::TouchEventType type) {
                if (type == Widget::TouchEventType::ENDED) ++clicks;
            });
            list->pushBackCustomItem(makeCard(button));
        }
    }
    // The offsets frame by frame until the list rests (at most ten seconds).
    std::vector<float> untilAtRest()
    {
        // The first entry is the offset before any frame runs, so a result of one entry means that
        // the list was already at rest.
        std::vector<float> offsets{list->getContentOffset().x};
        // The frame limit ends the loop without reporting anything, so a caller has to check for
        // itself that the fling is over.
        for (int frame = 0; frame < 400 && (list->isFlinging() || list->isAnimating()); ++frame) {
            frames(1);
            offsets.push_back(list->getContentOffset().x);
        }
        return offsets;
    }

    ListView* list = nullptr;
    std::vector<ListEvent> events;
    int clicks = 0;
};

}  // namespace

TEST_F(FlingTest, TheLiftCarriesTheContentOnOrStopsIt)
{
    enum class Gesture { Flick, HeldDrag, SlowDrag };
    enum class Outcome { MovesOnAndSlows, StopsAtOnce, BouncesAtTheEnd, StopsAtTheEnd };
    const struct Case {
        const char* name;
        Gesture gesture;
        // The cases at kEnd + 400 start one view width before the end. The flick itself covers 300
        // of that, so the fling has about 100 left before it runs into the end.
        float startOffset;
        bool bounce;
        Outcome outcome;
    } cases[] = {
        {"a fast lift moves on and slows", Gesture::Flick, -3000, true, Outcome::MovesOnAndSlows},
        {"a drag held still before the lift stops", Gesture::HeldDrag, -3000, true, Outcome::StopsAtOnce},
        {"a slow drag stops", Gesture::SlowDrag, -3000, true, Outcome::StopsAtOnce},
        {"a fling into the end bounces back", Gesture::Flick, kEnd + 400, true, Outcome::BouncesAtTheEnd},
        {"without bounce it stops at the end", Gesture::Flick, kEnd + 400, false, Outcome::StopsAtTheEnd},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        list->setBounceEnabled(c.bounce);
        list->setContentOffset({c.startOffset, 0});
        events.clear();
        // The flick and the held drag follow the same path in the same number of steps and differ
        // in the helper that lifts the finger. The slow drag covers just 30 points in 40 steps.
        switch (c.gesture) {
            case Gesture::Flick:
                flick({560, 240}, {260, 240}, 4);
                break;
            case Gesture::HeldDrag:
                drag({560, 240}, {260, 240}, 4);
                break;
            case Gesture::SlowDrag:
                drag({560, 240}, {530, 240}, 40);
                break;
        }
        // Read right after the lift, as the reference for how far the content moves on by itself.
        const float lifted = list->getContentOffset().x;
        const std::vector<float> offsets = untilAtRest();
        const float rest = offsets.back();
        EXPECT_FALSE(list->isFlinging());
        // Counts the ENDs alone, because the press may already have reported a START.
        EXPECT_EQ(std::count(events.begin(), events.end(), ListEvent::ON_SELECTED_ITEM_END), 0)
            << "a drag selects nothing";
        switch (c.outcome) {
            case Outcome::MovesOnAndSlows: {
                EXPECT_LT(rest, lifted - 1000) << "well past where the finger let go";
                // Starts at 2 because two steps need three offsets. The offset falls as the
                // content moves left, so a positive step is forward motion; each one may exceed
                // the step before by no more than 0.01, which allows for rounding.
                for (std::size_t i = 2; i < offsets.size(); ++i) {
                    const float step = offsets[i - 1] - offsets[i], before = offsets[i - 2] - offsets[i - 1];
                    ASSERT_GE(step, 0) << "frame " << i;
                    ASSERT_LE(step, before + 0.01f) << "frame " << i;
                }
                EXPECT_GT(offsets.size(), 40u) << "slows down over a second or more";
                break;
            }
            case Outcome::StopsAtOnce:
                EXPECT_EQ(offsets.size(), 1u);
                EXPECT_EQ(rest, lifted);
                break;
            case Outcome::BouncesAtTheEnd: {
                // Offsets are negative, so the smallest is the farthest.
                const float farthest = *std::min_element(offsets.begin(), offsets.end());
                EXPECT_LT(farthest, kEnd - 5) << "runs past the end";
                // The overshoot may reach 12 percent of the view, 48 points, so the lowest offset
                // must lie between -11,628 and -11,585 before the list returns to exactly kEnd.
                EXPECT_GE(farthest, kEnd - 0.12f * 400) << "but not far";
                EXPECT_EQ(rest, kEnd);
                break;
            }
            case Outcome::StopsAtTheEnd:
                // Looks at all frames, not just the last, so a brief overshoot would be caught as
                // well.
                EXPECT_GE(*std::min_element(offsets.begin(), offsets.end()), kEnd);
                EXPECT_EQ(rest, kEnd);
                break;
        }
    }
}

// A touch on the flung list stops it where it is and presses nothing; the
// next tap selects as before.
TEST_F(FlingTest, ATouchStopsAFlingAndSelectsNothing)
{
    list->setContentOffset({-3000, 0});
    flick({560, 240}, {260, 240}, 4);
    frames(5);
    // If the list were already at rest, the press below would be an ordinary one and would prove
    // nothing.
    ASSERT_TRUE(list->isFlinging());
    events.clear();
    const auto middleOfFirstWholeCard = [this] {
        const float offset = list->getContentOffset().x;
        // The rounded-up quotient is the index of the first card whose left edge is in view. At
        // offset -3050, 25.4 becomes 26, which starts at 3120, so the point is 200 - 3050 + 3120 +
        // 50 = 320. Aiming at the middle of a card matters: in a gap nothing would be selected
        // anyway.
        return Vec2{200 + offset + 120 * std::ceil(-offset / 120) + 50, 240};
    };
    const Vec2 card = middleOfFirstWholeCard();
    press(card);
    // Taken after the press, which should already have stopped the motion; the 22 frames that
    // follow must not change it.
    const float caught = list->getContentOffset().x;
    frames(2);
    release(card);
    frames(20);
    EXPECT_FALSE(list->isFlinging());
    EXPECT_EQ(list->getContentOffset().x, caught);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(clicks, 0);
    // The same place is tapped again with the list at rest, so the different result comes from the
    // fling alone.
    host().tap(middleOfFirstWholeCard());
    frames(1);
    EXPECT_EQ(events, (std::vector{ListEvent::ON_SELECTED_ITEM_START, ListEvent::ON_SELECTED_ITEM_END}));
    EXPECT_EQ(clicks, 1);
}

}  // namespace lark::ui::test
