/*
 * Checks how the director changes scenes, at once or through a transition, and what a transition
 * draws on the way. A replacement is only requested by the call and takes place at the end of the
 * frame, so tests run one frame before they count the transition's own. One second is 40 frames,
 * which makes frame 39 the last of the transition and frame 40 the handover. Lifetimes are watched
 * with a scene that flags its destruction, drawing with a renderer that records its calls.
 */
#include "engine/core/Transition.h"
#include "tests/engine/core/EngineFixture.h"
#include "tests/engine/core/RecordingRenderer.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace lark::testing {
namespace {

using Kind = Transition::Kind;
using Call = RecordingRenderer::Call;

class ProbeScene : public Scene {
public:
    static ProbeScene* create(bool* destroyed)
    {
        auto* scene = new ProbeScene;
        // Building with new goes past Scene::create, so the scene has to be initialised by hand.
        scene->init();
        // The flag belongs to the test and must outlive the scene, whose destructor writes to it.
        scene->destroyed_ = destroyed;
        return autoreleased(scene);
    }
    ~ProbeScene() override { *destroyed_ = true; }

private:
    bool* destroyed_ = nullptr;
};

class TransitionTest : public EngineFixture {
protected:
    TransitionTest()
    {
        // Set in the constructor, so it is in place before a test body asks for its first scene.
        engine_.director().onSceneShown = [this](Scene* scene) { shown_.push_back(scene); };
    }

    // Starts a transition to a new scene; after this the transition runs.
    Scene* startTransition(Kind kind, float seconds = 1.0f)
    {
        Scene* next = Scene::create();
        engine_.director().replaceScene(Transition::create(kind, seconds, next));
        // Spends the frame that makes the switch. After it, frames(n) leaves the transition
        // exactly n frames in.
        frames(1);
        return next;
    }

    // Plain pointers that keep nothing alive; they serve only for comparing which scene was
    // reported.
    std::vector<Scene*> shown_;
};

class TransitionKindTest : public TransitionTest, public ::testing::WithParamInterface<Kind> {};

TEST_P(TransitionKindTest, TakesItsSecondThenShowsTheIncomingScene)
{
    Scene* next = startTransition(GetParam());
    // While it lasts, the transition itself is the running scene, whereas getCurrentScene already
    // names the scene it leads to.
    EXPECT_NE(engine_.director().getRunningScene(), next);
    EXPECT_EQ(engine_.director().getCurrentScene(), next);
    EXPECT_TRUE(next->isRunning()) << "built and entered before the transition";
    frames(39);
    EXPECT_NE(engine_.director().getRunningScene(), next);
    frames(1);
    EXPECT_EQ(engine_.director().getRunningScene(), next);
    // One report in all: the incoming scene at the handover, and none for the transition.
    ASSERT_EQ(shown_.size(), 1u);
    EXPECT_EQ(shown_[0], next);
}

INSTANTIATE_TEST_SUITE_P(AllKinds, TransitionKindTest,
                         ::testing::Values(Kind::Fade, Kind::FadeDownTiles, Kind::FlipX, Kind::SlideInLeft,
                                           Kind::SlideInRight, Kind::SplitCols, Kind::PageTurnForward,
                                           Kind::PageTurnBackward));

TEST_F(TransitionTest, TheOutgoingSceneIsReleasedAtTheEnd)
{
    bool destroyed = false;
    engine_.director().replaceScene(ProbeScene::create(&destroyed));
    // Puts the probe scene on stage first, so that it is the outgoing one when the transition
    // starts.
    frames(1);
    startTransition(Kind::Fade);
    frames(39);
    EXPECT_FALSE(destroyed) << "still shown by the transition";
    frames(1);
    EXPECT_TRUE(destroyed);
}

TEST_F(TransitionTest, ReplacingAtOnceReleasesTheOldSceneAndShowsTheNewOne)
{
    bool destroyed = false;
    engine_.director().replaceScene(ProbeScene::create(&destroyed));
    frames(1);
    Scene* next = Scene::create();
    engine_.director().replaceScene(next);
    EXPECT_FALSE(destroyed) << "swapped at the end of the frame";
    frames(1);
    EXPECT_TRUE(destroyed);
    // Looks at the last entry only, since the probe scene may have been reported before it.
    EXPECT_EQ(shown_.back(), next);
}

TEST_F(TransitionTest, BackgroundFreezesATransitionWhichResumesWhereItStopped)
{
    Scene* next = startTransition(Kind::FlipX);
    frames(20);
    engine_.director().stopAnimation();
    // Five times the length of the transition; had stopped frames counted, it would be long over.
    frames(200);
    EXPECT_NE(engine_.director().getRunningScene(), next);
    engine_.director().startAnimation();
    // 20 + 19 = 39 frames in, so one is left: the stop neither shortened nor restarted the
    // transition.
    frames(19);
    EXPECT_NE(engine_.director().getRunningScene(), next);
    frames(1);
    EXPECT_EQ(engine_.director().getRunningScene(), next);
}

TEST_F(TransitionTest, AReplacedTransitionLetsGoOfBothScenes)
{
    bool outGone = false, inGone = false;
    engine_.director().replaceScene(ProbeScene::create(&outGone));
    frames(1);
    engine_.director().replaceScene(Transition::create(Transition::Kind::Fade, 1, ProbeScene::create(&inGone)));
    // The first of these makes the switch, so the transition is cut short nine frames in, while it
    // holds both scenes.
    frames(10);
    Scene* last = Scene::create();
    engine_.director().replaceScene(last);
    frames(1);
    EXPECT_TRUE(outGone);
    EXPECT_TRUE(inGone);
    EXPECT_EQ(engine_.director().getRunningScene(), last);
}

// Composition: surface 1 holds the outgoing scene, surface 2 the incoming.
struct ComposeCase {
    const char* name;
    Kind kind;
    // 10 is a quarter of the way and 30 three quarters, which keeps the expected positions round.
    int framesIn;  // of 40
    // Is given only the calls made on the output, not those that draw the scenes into their
    // surfaces.
    std::function<void(const std::vector<Call>&)> check;
};

// Finds the places where one scene's surface was put on the output; none means that scene is not
// visible at this moment.
std::vector<Call> surfaceDraws(const std::vector<Call>& calls, int surface)
{
    std::vector<Call> found;
    for (const Call& c : calls)
        if (c.op == "surface" && c.surface == surface) found.push_back(c);
    return found;
}

std::vector<Call> callsOf(const std::vector<Call>& calls, const std::string& op)
{
    std::vector<Call> found;
    for (const Call& c : calls)
        if (c.op == op) found.push_back(c);
    return found;
}

// Compares the four edges, to a hundredth of a unit, so a wrong width shows up as a wrong far
// edge.
void expectRect(const Rect& actual, const Rect& expected)
{
    EXPECT_NEAR(actual.minX(), expected.minX(), 0.01);
    EXPECT_NEAR(actual.minY(), expected.minY(), 0.01);
    EXPECT_NEAR(actual.maxX(), expected.maxX(), 0.01);
    EXPECT_NEAR(actual.maxY(), expected.maxY(), 0.01);
}

// The flap is opaque paper (more red than blue), darker the nearer its
// band lies to the crease at x `crease`.
void expectPaperBack(const std::vector<Call>& out, float crease)
{
    std::vector<Call> bands;
    // Only fully opaque fills count as paper; see-through ones are left out.
    for (const Call& c : callsOf(out, "fill"))
        if (c.color.a == 255) bands.push_back(c);
    // At least two bands are needed for nearest and farthest to differ. A failure here leaves only
    // this helper, not the calling test.
    ASSERT_GE(bands.size(), 2u);
    for (const Call& band : bands) EXPECT_GT(band.color.r, band.color.b);
    const auto nearness = [crease](const Call& c) { return std::abs(c.transform.tx - crease); };
    // The x shift of a band's transform is taken as its place, so nearness is its distance from
    // the crease, to either side. That lets one check serve both directions of turning.
    const auto [nearest, farthest] = std::minmax_element(
        bands.begin(), bands.end(), [&](const Call& a, const Call& b) { return nearness(a) < nearness(b); });
    EXPECT_LT(nearest->color.r, farthest->color.r);
}

class TransitionComposeTest : public TransitionTest, public ::testing::WithParamInterface<ComposeCase> {};

TEST_P(TransitionComposeTest, DrawsBothScenesIntoSurfacesAndComposesThem)
{
    startTransition(GetParam().kind);
    frames(GetParam().framesIn);
    RecordingRenderer renderer;
    // Drawn by hand into a new renderer, so its surfaces are numbered from 1 and its list holds
    // just this one drawing.
    engine_.director().draw(renderer);
    // The clears go to the surfaces, so they are counted in the full list; the list for the output
    // doesn't hold them.
    EXPECT_EQ(callsOf(renderer.calls, "clear").size(), 2u) << "each scene drawn into its surface";
    GetParam().check(renderer.onOutput());
}

const ComposeCase kComposeCases[] = {
    {"FadeOutFirst", Kind::Fade, 10,
     [](const auto& out) {
         // The first half of a fade darkens the old scene and the second half uncovers the new
         // one. A quarter in, the black is half opaque: 127.5, rounded to 128. Three quarters in,
         // it is the same again over the new scene.
         EXPECT_EQ(surfaceDraws(out, 1).size(), 1u);
         EXPECT_TRUE(surfaceDraws(out, 2).empty());
         EXPECT_EQ(callsOf(out, "fill").at(0).color, (Color4B{0, 0, 0, 128}));
     }},
    {"FadeInSecond", Kind::Fade, 30,
     [](const auto& out) {
         EXPECT_TRUE(surfaceDraws(out, 1).empty());
         EXPECT_EQ(surfaceDraws(out, 2).size(), 1u);
         EXPECT_EQ(callsOf(out, "fill").at(0).color, (Color4B{0, 0, 0, 128}));
     }},
    {"FlipOldSceneNarrows", Kind::FlipX, 10,
     [](const auto& out) {
         const Call c = surfaceDraws(out, 1).at(0);
         // Half of the first half has passed, so the old scene is at half width: 400 of 800.
         // Shifting it by 200 keeps it centred.
         EXPECT_FLOAT_EQ(c.transform.a, 0.5f);
         EXPECT_FLOAT_EQ(c.transform.tx, 200);
         EXPECT_TRUE(surfaceDraws(out, 2).empty());
     }},
    {"FlipNewSceneWidens", Kind::FlipX, 30,
     [](const auto& out) {
         EXPECT_NEAR(surfaceDraws(out, 2).at(0).transform.a, 0.5f, 1e-5);
         EXPECT_TRUE(surfaceDraws(out, 1).empty());
     }},
    {"SlideInFromTheLeft", Kind::SlideInLeft, 10,
     [](const auto& out) {
         // A quarter of 800 is 200: the new scene has come from -800 to -600 and the old one is
         // pushed along to 200, so the two stay edge to edge.
         EXPECT_FLOAT_EQ(surfaceDraws(out, 2).at(0).transform.tx, -600);
         EXPECT_FLOAT_EQ(surfaceDraws(out, 1).at(0).transform.tx, 200);
     }},
    {"SlideInFromTheRight", Kind::SlideInRight, 10,
     [](const auto& out) {
         EXPECT_FLOAT_EQ(surfaceDraws(out, 2).at(0).transform.tx, 600);
         EXPECT_FLOAT_EQ(surfaceDraws(out, 1).at(0).transform.tx, -200);
     }},
    {"TilesFadeTopRowFirst", Kind::FadeDownTiles, 10,
     [](const auto& out) {
         const auto tiles = surfaceDraws(out, 1);
         const auto clips = callsOf(out, "clip");
         ASSERT_FALSE(tiles.empty());
         // Each tile of the old scene is drawn through a clip of its own, so the two lists run in
         // step.
         ASSERT_EQ(tiles.size(), clips.size());
         // The top tiles are the most faded ones.
         EXPECT_GT(clips.front().clip.minY(), clips.back().clip.minY());
         EXPECT_LT(tiles.front().color.a, tiles.back().color.a);
         EXPECT_EQ(surfaceDraws(out, 2).size(), 1u);
     }},
    {"ColumnsMoveAlternately", Kind::SplitCols, 10,
     [](const auto& out) {
         const auto columns = surfaceDraws(out, 1);
         ASSERT_EQ(columns.size(), 3u);
         // 120 is a quarter of the height of 480. The outer columns go up and the middle one goes
         // down.
         EXPECT_FLOAT_EQ(columns[0].transform.ty, 120);
         EXPECT_FLOAT_EQ(columns[1].transform.ty, -120);
         EXPECT_FLOAT_EQ(columns[2].transform.ty, 120);
     }},
    {"PageFoldsFromTheRight", Kind::PageTurnForward, 10,
     [](const auto& out) {
         const auto clips = callsOf(out, "clip");
         ASSERT_EQ(clips.size(), 2u);
         // A quarter of 800 has been turned, so the crease lies at 600. The flat part ends there,
         // and the flap of 200 is folded back over it, from 400 to 600.
         expectRect(clips[0].clip, Rect{0, 0, 600, 480});    // the flat part
         expectRect(clips[1].clip, Rect{400, 0, 200, 480});  // the flap
         EXPECT_EQ(surfaceDraws(out, 1).size(), 1u) << "the old page only lies flat";
         expectPaperBack(out, 600);
     }},
    {"PageFoldsFromTheLeft", Kind::PageTurnBackward, 10,
     [](const auto& out) {
         const auto clips = callsOf(out, "clip");
         ASSERT_EQ(clips.size(), 2u);
         // The mirror image: the crease lies at 200, the flat part runs from there to 800, and the
         // flap covers 200 to 400.
         expectRect(clips[0].clip, Rect{200, 0, 600, 480});
         expectRect(clips[1].clip, Rect{200, 0, 200, 480});
         EXPECT_EQ(surfaceDraws(out, 1).size(), 1u);
         expectPaperBack(out, 200);
     }},
};

// The names in the table become test names, so a new case needs one that is unique and has no
// spaces.
INSTANTIATE_TEST_SUITE_P(Kinds, TransitionComposeTest, ::testing::ValuesIn(kComposeCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lark::testing
