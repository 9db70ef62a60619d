// What the writing frame shows the child on the character practice screen,
// through real input: the faint character and the next stroke's numbered
// start dot show by default, the "描红" switch hides and shows them and the
// choice is kept; without them a well-shaped character of any size anywhere
// in the frame is taken, and with them the judging stays where the outline
// is. After a miss the expected stroke draws itself in the frame, where the
// child writes.
#include "engine/core/Label.h"
#include "engine/core/SettingsStore.h"
#include "handwriting/ChildsPlacement.h"
#include "tests/handwriting/StrokePracticeTest.h"

#include <cmath>
#include <functional>

namespace {

class TracingGuideTest : public StrokePracticeTest {
protected:
    // The stroke pictures laid over the writing area: the outline.
    std::vector<lark::Sprite*> outline()
    {
        std::vector<lark::Sprite*> strokes;
        for (lark::Sprite* sprite : app.findAll<lark::Sprite>())
            if (sprite->getName().starts_with("practice.trace.") &&
                sprite->getParent() == app.findByName("practice.area"))
                strokes.push_back(sprite);
        return strokes;
    }
    bool outlineShown()
    {
        const std::vector<lark::Sprite*> strokes = outline();
        return !strokes.empty() &&
               std::all_of(strokes.begin(), strokes.end(), [](lark::Sprite* s) { return s->isVisible(); });
    }
    lark::Node* startDot() { return app.findByName("practice.start"); }
    std::string startNumber()
    {
        for (lark::Node* child : startDot()->getChildren())
            if (auto* label = dynamic_cast<lark::Label*>(child)) return label->getString();
        return "";
    }
    // Where the dot is, in the character's box.
    lark::Vec2 startDotInBox()
    {
        const lark::Rect bounds = startDot()->getParent()->nodeToWorldTransform().apply(startDot()->getBoundingBox());
        const lark::Rect b = box();
        return {(bounds.minX() + bounds.size.width / 2 - b.minX()) / b.size.width,
                (bounds.minY() + bounds.size.height / 2 - b.minY()) / b.size.height};
    }
    lark::Vec2 inBox(lark::Vec2 window)
    {
        const lark::Rect b = box();
        return {(window.x - b.minX()) / b.size.width, (window.y - b.minY()) / b.size.height};
    }
    // The hint's dots now shown, in the character's box, in drawing order.
    Line hintShown()
    {
        Line shown;
        lark::Node* hint = app.findByName("practice.hint");
        if (!hint || !hint->isVisible()) return shown;
        for (lark::Node* dot : hint->getChildren())
            if (dot->isVisible()) shown.push_back(inBox(hint->nodeToWorldTransform().apply(dot->getPosition())));
        return shown;
    }
    int storedOutline() { return app.engine().settings().getIntegerForKey("game301_outline", -1); }
    void switchOutline()
    {
        app.tapNode(app.findByName("practice.outline"));
        app.frames(1);
    }
};

TEST_F(TracingGuideTest, TheOutlineAndTheNextStartShowByDefault)
{
    practise(kShi);
    EXPECT_EQ(outline().size(), 2u);
    EXPECT_TRUE(outlineShown());
    EXPECT_FALSE(hasInk()) << "the outline is not in the drawing";
    for (int stroke = 0; stroke < 2; ++stroke) {
        ASSERT_TRUE(startDot()->isVisible()) << stroke;
        EXPECT_EQ(startNumber(), std::to_string(stroke + 1));
        const lark::Vec2 at = startDotInBox(), expected = centreLine(kShi, stroke).front();
        EXPECT_NEAR(at.x, expected.x, 0.01f) << stroke;
        EXPECT_NEAR(at.y, expected.y, 0.01f) << stroke;
        forwards(kShi, stroke);
    }
    EXPECT_FALSE(startDot()->isVisible()) << "the character is written";
    EXPECT_FALSE(outlineShown()) << "what shows is what the child wrote";
}

TEST_F(TracingGuideTest, TheSwitchHidesAndShowsTheOutlineAndKeepsTheChoice)
{
    practise(kShi);
    EXPECT_EQ(storedOutline(), -1) << "nothing stored until the child chooses";
    switchOutline();
    EXPECT_FALSE(outlineShown());
    EXPECT_FALSE(startDot()->isVisible());
    EXPECT_EQ(storedOutline(), 0);

    app.stop();
    practise(kShi);
    EXPECT_FALSE(outlineShown()) << "kept for the next practice";
    EXPECT_FALSE(startDot()->isVisible());
    switchOutline();
    EXPECT_TRUE(outlineShown());
    EXPECT_TRUE(startDot()->isVisible());
    EXPECT_EQ(storedOutline(), 1);
    forwards(kShi, 0);
    EXPECT_EQ(judged("ok"), std::vector<std::string>{"true"}) << "the switch is no stroke";
}

// 大 at half size in each quarter of the frame: taken without the outline,
// refused where the outline would have it elsewhere.
TEST_F(TracingGuideTest, WithoutTheOutlineAHalfSizeCharacterAnywhereIsTaken)
{
    for (bool outlineOn : {false, true})
        for (int quarter = 0; quarter < 4; ++quarter) {
            practise(kDa);
            showOutline(outlineOn);
            for (int stroke = 0; stroke < 3; ++stroke) {
                Line half;
                for (lark::Vec2 p : centreLine(kDa, stroke))
                    half.push_back(p * 0.5f + lark::Vec2{0.5f * (quarter % 2), 0.5f * (quarter / 2)});
                trace(half);
            }
            const std::vector<std::string> ok = judged("ok");
            const std::string what = "quarter " + std::to_string(quarter) + (outlineOn ? " with the outline" : "");
            if (outlineOn) {
                EXPECT_NE(ok, (std::vector<std::string>{"true", "true", "true"})) << what;
            } else {
                EXPECT_EQ(ok, (std::vector<std::string>{"true", "true", "true"})) << what;
                EXPECT_EQ(app.eventValues("stars", "count"), std::vector<std::string>{"3"}) << what;
            }
        }
}

TEST_F(TracingGuideTest, AfterAMissTheStrokeDrawsItselfInTheFrameWhereTheChildWrites)
{
    const ScaleShift full{}, half{0.5f, {0.5f, 0}};  // the box, or its bottom right quarter
    for (const ScaleShift& place : {full, half}) {
        practise(kShi);
        showOutline(place.scale == 1);
        trace(place.apply(centreLine(kShi, 0)));
        trace(synthetic::reversed(place.apply(centreLine(kShi, 1))));
        ASSERT_EQ(judged("ok"), (std::vector<std::string>{"true", "false"})) << place.scale;
        // Drawn from the start along the stroke, a little more each frame, for about 0.6 s.
        const Line expected = place.apply(centreLine(kShi, 1));
        std::size_t last = 0;
        int frames = 0;
        for (; frames < 60 && hintShown().size() >= last; ++frames, app.frames(1)) {
            const Line shown = hintShown();
            if (!shown.empty()) {
                const float fromStart =
                    std::hypot(shown.front().x - expected.front().x, shown.front().y - expected.front().y);
                EXPECT_LT(fromStart, 0.02f) << place.scale << " frame " << frames;
            }
            if (shown.size() == last && last > 0) break;
            last = shown.size();
        }
        EXPECT_GE(frames, 15) << "it takes its time: " << place.scale;
        EXPECT_LE(frames, 25) << place.scale;
        const Line whole = hintShown();
        ASSERT_FALSE(whole.empty());
        EXPECT_LT(std::hypot(whole.back().x - expected.back().x, whole.back().y - expected.back().y), 0.02f)
            << "and reaches the stroke's end: " << place.scale;
        app.advance(1.2);
        EXPECT_TRUE(hintShown().empty()) << "then goes";
        EXPECT_FALSE(penHasInk());
    }
}

}  // namespace
