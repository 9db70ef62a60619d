#include "engine/core/AutoreleasePool.h"

#include "engine/core/Ref.h"

#include <algorithm>

namespace lark {

AutoreleasePool::~AutoreleasePool()
{
    // Objects released here may queue others; drain until nothing is left.
    while (!objects_.empty()) drain();
}

void AutoreleasePool::add(Ref* object)
{
    objects_.push_back(object);
}

void AutoreleasePool::drain()
{
    std::vector<Ref*> batch;
    batch.swap(objects_);
    for (Ref* object : batch) object->release();
}

bool AutoreleasePool::contains(const Ref* object) const
{
    return std::find(objects_.begin(), objects_.end(), object) != objects_.end();
}

}  // namespace lark
