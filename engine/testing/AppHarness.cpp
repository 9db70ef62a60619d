/*
 * Owns a temporary data folder and, between a start and stop, a HeadlessHost running on it.
 * Frames, taps and lookups go straight through host_, so they need an app that has been started.
 * Lookups by name, tag or type walk a node list built afresh on each call, while findShown and
 * tapName leave the choice to ui::findShown.
 */
#include "engine/testing/AppHarness.h"

#include "engine/ui/ShownNodes.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace lark::testing {
namespace {

void collect(Node* node, std::vector<Node*>& out)
{
    if (!node) return;
    // A node comes before its children, so the find methods that return one node return the first
    // match in this order.
    out.push_back(node);
    for (Node* child : node->getChildren()) collect(child, out);
}

}  // namespace

AppHarness::AppHarness(std::string assetsDir, Size windowSize)
    : assetsDir_(std::move(assetsDir)), dataDir_(makeTempDir()), windowSize_(windowSize)
{
}

AppHarness::~AppHarness()
{
    // The host goes first, so that it is not running on a folder being removed. The error code
    // overload keeps remove_all from reporting a failure by throwing out of the destructor.
    stop();
    std::error_code error;
    std::filesystem::remove_all(dataDir_, error);
}

void AppHarness::startHost()
{
    // The old host is destroyed before the new one is built, so two never share the data folder.
    stop();
    host_ = std::make_unique<HeadlessHost>(HostOptions{windowSize_, assetsDir_, dataDir_, date_, opener_});
}

bool AppHarness::launch(Application& app)
{
    startHost();
    return host_->launch(app);
}

void AppHarness::stop()
{
    host_.reset();
}

void AppHarness::frames(int count)
{
    for (int i = 0; i < count; ++i) host_->frame();
}

void AppHarness::tapNode(const Node* node)
{
    const Node* parent = node->getParent();
    const Rect box = node->getBoundingBox();
    // The bounding box is in the parent's coordinates, hence the conversion through the parent; a
    // box from 10 with width 40 has its centre at 30. Unlike tapName, this does not check that the
    // node can be seen.
    Vec2 centre{box.minX() + box.size.width / 2, box.minY() + box.size.height / 2};
    host_->tap(parent ? parent->convertToWorldSpace(centre) : centre);
}

void AppHarness::drag(float x1, float y1, float x2, float y2, double seconds)
{
    host_->drag(host_->percentPoint(x1, y1), host_->percentPoint(x2, y2), seconds);
}

std::vector<Node*> AppHarness::nodes() const
{
    std::vector<Node*> out;
    // With no current scene, collect gets null and the list stays empty.
    collect(host_->engine().director().getCurrentScene(), out);
    return out;
}

Node* AppHarness::findByName(const std::string& name) const
{
    for (Node* node : nodes())
        if (node->getName() == name) return node;
    return nullptr;
}

std::vector<Node*> AppHarness::findAllByName(const std::string& name) const
{
    std::vector<Node*> found;
    for (Node* node : nodes())
        if (node->getName() == name) found.push_back(node);
    return found;
}

Node* AppHarness::findShown(const std::string& name) const
{
    Director& director = host_->engine().director();
    Scene* scene = director.getRunningScene();
    return scene ? ui::findShown(*scene, name, director.getWinSize()) : nullptr;
}

bool AppHarness::tapName(const std::string& name)
{
    Node* node = findShown(name);
    if (node) host_->tap(ui::windowCentre(*node));
    return node != nullptr;
}

Node* AppHarness::findByTag(int tag) const
{
    for (Node* node : nodes())
        if (node->getTag() == tag) return node;
    return nullptr;
}

Image AppHarness::screenshot()
{
    Renderer* renderer = engine().renderer();
    // Draws the present state before reading it back, without stepping a frame, so a change made
    // since the last frame shows up and app time stands still.
    engine().director().draw(*renderer);
    return renderer->readOutput();
}

}  // namespace lark::testing
