// A full-window node; screens derive from it and register their touch and
// key listeners on it.
#pragma once

#include "engine/core/Node.h"

namespace lark {

class Layer : public Node {
public:
    static Layer* create();
    bool init() override;
};

}  // namespace lark
