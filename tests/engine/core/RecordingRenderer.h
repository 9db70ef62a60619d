// A drawing backend that records what the scene graph asks of it: each
// call with its target (0 = output, n = the n-th surface) and transform.
#pragma once

#include "engine/core/Renderer.h"

#include <string>
#include <vector>

namespace lark::testing {

// Stands in for a real drawing backend: nothing is painted, and each drawing or clip call is
// appended to a list that tests read afterwards. Pushing a surface makes it the target of later
// calls until it is popped, so pushes and pops must pair up. Surfaces are numbered from 1 in the
// order of their creation, which leaves 0 for the output. Beginning a frame empties the list but
// not the target stack or the numbering.
class RecordingRenderer : public Renderer {
public:
    struct Call {
        std::string op;  // "texture", "surface", "fill", "clip", "unclip", "clear"
        int target = 0;
        int surface = 0;  // for "surface": which surface was drawn
        Size size;
        AffineTransform transform;
        Color4B color;
        Rect clip;
    };

    // Holds only its number and size. The renderer casts any surface it is given to this type, so
    // only surfaces from its own createSurface may be passed in.
    class RecordedSurface : public Surface {
    public:
        RecordedSurface(int id, int w, int h) : id_(id), w_(w), h_(h) {}
        int width() const override { return w_; }
        int height() const override { return h_; }
        Image readPixels() override { return readRegion(0, 0, w_, h_); }
        // Gives a zero-filled image of the size asked for, four bytes a pixel; the position plays
        // no part.
        Image readRegion(int, int, int w, int h) override { return Image{w, h, std::vector<std::uint8_t>(w * h * 4)}; }
        int id() const { return id_; }

    private:
        int id_, w_, h_;
    };

    Size outputSize() const override { return {800, 480}; }
    void beginFrame(Color4B) override { calls.clear(); }
    void endFrame() override {}
    void drawTexture(Texture&, const Rect&, Size size, const AffineTransform& t, Color4B tint) override
    {
        calls.push_back({"texture", target(), 0, size, t, tint, {}});
    }
    void drawSurface(Surface& s, Size size, const AffineTransform& t, Color4B tint) override
    {
        calls.push_back({"surface", target(), static_cast<RecordedSurface&>(s).id(), size, t, tint, {}});
    }
    void fillRect(Size size, const AffineTransform& t, Color4B color) override
    {
        calls.push_back({"fill", target(), 0, size, t, color, {}});
    }
    void pushClip(const Rect& r) override { calls.push_back({"clip", target(), 0, {}, {}, {}, r}); }
    void popClip() override { calls.push_back({"unclip", target(), 0, {}, {}, {}, {}}); }
    std::unique_ptr<Surface> createSurface(int w, int h) override
    {
        // Counted up before use, so the first surface is 1 and can't be mistaken for the output.
        return std::make_unique<RecordedSurface>(++surfaces_, w, h);
    }
    void pushSurface(Surface& s) override { stack_.push_back(static_cast<RecordedSurface&>(s).id()); }
    void popSurface() override { stack_.pop_back(); }
    void clear(Color4B color) override { calls.push_back({"clear", target(), 0, {}, {}, color, {}}); }
    Image readOutput() override { return {}; }

    // Calls made on the output (not into surfaces).
    std::vector<Call> onOutput() const
    {
        // Keeps the order of the calls, which tests rely on when they compare first and last.
        std::vector<Call> out;
        for (const Call& c : calls)
            if (c.target == 0) out.push_back(c);
        return out;
    }

    std::vector<Call> calls;

private:
    // The surface pushed last wins, so nested pushes return to the outer surface when popped.
    int target() const { return stack_.empty() ? 0 : stack_.back(); }
    std::vector<int> stack_;
    int surfaces_ = 0;
};

}  // namespace lark::testing
