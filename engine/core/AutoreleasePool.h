// Objects whose first reference is released at the end of the frame.
// Owned by the Engine; drained by the frame loop after each frame.
#pragma once

#include <vector>

namespace lark {

class Ref;

class AutoreleasePool {
public:
    ~AutoreleasePool();
    void add(Ref* object);
    // Releases every queued object once (objects queued while draining wait
    // for the next drain).
    void drain();
    bool contains(const Ref* object) const;
    std::size_t size() const { return objects_.size(); }

private:
    std::vector<Ref*> objects_;
};

}  // namespace lark
