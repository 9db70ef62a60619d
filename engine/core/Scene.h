// The root of what the Director shows; its content size is the window size.
#pragma once

#include "engine/core/Node.h"

namespace lark {

class Scene : public Node {
public:
    static Scene* create();
    bool init() override;
};

}  // namespace lark
