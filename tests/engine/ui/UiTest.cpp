/*
 * Builds a headless app for a test and turns gestures into touch events. The constructor writes
 * the images, then starts the host on their folder and runs an empty scene for one frame. A touch
 * helper sends its event first and then runs a frame, so the virtual clock advances with each step
 * of a gesture.
 */
#include "tests/engine/ui/UiTest.h"

#include "engine/core/Director.h"
#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/core/Texture.h"
#include "engine/ui/ScrollView.h"

#include <cstdlib>
#include <filesystem>

namespace lark::ui::test {

UiTest::UiTest()
{
    assetsDir_ = root_.path() + "assets/";
    dataDir_ = root_.path() + "data/";
    std::filesystem::create_directories(assetsDir_);
    writeImage("btn.png", 100, 50, kRed);
    writeImage("btn_pressed.png", 100, 50, kGreen);
    writeImage("btn_disabled.png", 100, 50, kGrey);
    writeImage("card.png", 100, 100, kBlue);
    writeImage("bar.png", 200, 20, kGrey);
    writeImage("progress.png", 200, 20, kGreen);
    writeImage("ball.png", 20, 30, kRed);
    writeImage("radio_off.png", 40, 40, kGrey);
    writeImage("radio_on.png", 40, 40, kGreen);
    writeImage("box.png", 60, 30, kGrey);

    HostOptions options;
    options.size = kWindow;
    options.assetsDir = assetsDir_;
    options.dataDir = dataDir_;
    host_ = std::make_unique<HeadlessHost>(options);
    scene_ = Scene::create();
    host_->runScene(scene_);
    host_->frame();
}

UiTest::~UiTest()
{
    // The host goes while the folders it was given still exist; root_, declared before it, is
    // destroyed later. From here on scene_ must not be used.
    host_.reset();
}

void UiTest::press(Vec2 point, int id)
{
    engine().events().touchBegan(id, point);
    host_->frame();
}

void UiTest::moveTo(Vec2 point, int id)
{
    engine().events().touchMoved(id, point);
    host_->frame();
}

void UiTest::release(Vec2 point, int id)
{
    engine().events().touchEnded(id, point);
    host_->frame();
}

void UiTest::cancel(Vec2 point, int id)
{
    engine().events().touchCancelled(id, point);
    host_->frame();
}

void UiTest::drag(Vec2 from, Vec2 to, int steps)
{
    press(from);
    // Starts at 1 because the press already stands at from, and the last step lands on to: from x
    // 400 to 100 in 10 steps gives 370, 340 and so on down to 100.
    for (int i = 1; i <= steps; ++i) moveTo(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
    // The cast rounds down, so the added frame makes the hold outlast the velocity window, and the
    // moves no longer count towards a fling.
    frames(static_cast<int>(ScrollView::kVelocityWindow / host_->engine().director().getAnimationInterval()) + 1);
    release(to);
}

void UiTest::flick(Vec2 from, Vec2 to, int steps)
{
    press(from);
    for (int i = 1; i <= steps; ++i) moveTo(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
    release(to);
}

void UiTest::frames(int count)
{
    for (int i = 0; i < count; ++i) host_->frame();
}

void UiTest::countTouchesBehind(int& count)
{
    auto* listener = TouchListenerOneByOne::create();
    // The lambda keeps a reference, so the caller's counter must live as long as touches can
    // arrive.
    listener->onTouchBegan = [&count](Touch*) {
        ++count;
        return true;
    };
    engine().events().addListenerWithSceneGraphPriority(listener, scene());
}

void UiTest::writeImage(const std::string& name, int width, int height, Color4B color)
{
    Image image;
    image.width = width;
    image.height = height;
    image.rgba.resize(static_cast<std::size_t>(width * height * 4));
    for (std::size_t i = 0; i < image.rgba.size(); i += 4) {
        image.rgba[i] = color.r;
        image.rgba[i + 1] = color.g;
        image.rgba[i + 2] = color.b;
        image.rgba[i + 3] = color.a;
    }
    ASSERT_TRUE(image.savePng(assetsDir_ + name));
}

// Kept out of the add template because the header only forward declares Scene and could not call
// addChild there.
void UiTest::addToScene(Node* node)
{
    scene_->addChild(node);
}

}  // namespace lark::ui::test
