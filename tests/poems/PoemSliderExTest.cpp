/*
 * Feeds a slider, created once a scene is started, ratios inside and outside 0 to 1 and checks the
 * whole percent it keeps.
 */
#include "engine/core/Scene.h"
#include "poems/PoemModules.h"
#include "tests/poems/PoemScreenFixture.h"

#include <cmath>

TEST_F(PoemScreenTest, SetRatioClampsAndTruncatesToWholePercent)
{
    start([] { return lark::Scene::create(); });
    PoemSliderEx* slider = PoemSliderEx::create(kPoemSongModule);
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(slider->getContentSize(), (lark::Size{220, 20}));
    // Fractions are dropped, not rounded: 0.999 gives 99. NAN must land on 0.
    const struct {
        float ratio;
        int percent;
    } cases[] = {{-0.5f, 0},  {1.7f, 100}, {0.505f, 50}, {0.999f, 99},   {0.5f, 50},
                 {1.0f, 100}, {0.0f, 0},   {NAN, 0},     {INFINITY, 100}};
    for (const auto& c : cases) {
        slider->setRatio(c.ratio);
        EXPECT_EQ(slider->getPercent(), c.percent) << c.ratio;
        EXPECT_FLOAT_EQ(slider->getRatio(), c.percent / 100.0f) << c.ratio;
    }
}
