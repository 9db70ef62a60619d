// Intrusive reference counting for scene-graph objects.
// A new object starts with one reference; autorelease() hands that reference
// to the engine's AutoreleasePool, which drops it at the end of the frame.
// A parent retains its children, so a factory result lives exactly as long
// as someone adopts it. Depends on nothing.
#pragma once

namespace lark {

class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

    void retain() { ++refs_; }
    // Drops one reference and deletes the object when none is left.
    void release();
    // Queues one release for the end of the current frame; returns this.
    Ref* autorelease();
    unsigned referenceCount() const { return refs_; }

protected:
    Ref() = default;
    virtual ~Ref() = default;

private:
    unsigned refs_ = 1;
};

// Typed autorelease for factories: `return autoreleased(new Sprite)`.
template <typename T>
T* autoreleased(T* object)
{
    if (object) object->autorelease();
    return object;
}

}  // namespace lark
