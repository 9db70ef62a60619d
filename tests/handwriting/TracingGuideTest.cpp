// The outline to trace on the character practice screen through real
// input: the faint character and the next stroke's numbered start dot show
// by default, the "描红" switch hides and shows them and the choice is kept;
// without them a well-shaped character of any size anywhere in the frame is
// taken, and with them the judging stays where the outline is.
#include "engine/core/Label.h"
#include "engine/core/SettingsStore.h"
#include "tests/handwriting/StrokePracticeTest.h"

#include <functional>

namespace {

class TracingGuideTest : public StrokePracticeTest {
protected:
    // The stroke pictures laid over the writing area: the outline.
    std::vector<lark::Sprite*> outline()
    {
        std::vector<lark::Sprite*> strokes;
        for (lark::Sprite* sprite : app.findAll<lark::Sprite>())
            if (imageOf(sprite).find("_stroke") != std::string::npos && sprite->getParent() &&
                imageOf(dynamic_cast<lark::Sprite*>(sprite->getParent())) == "game301write_userbg.png")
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
            if (outlineShown() != outlineOn) switchOutline();  // the choice is kept from the last practice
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

}  // namespace
