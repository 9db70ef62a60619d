// Screens name their class so that scripts (`expect screen`) and the event
// log (`screen`, `scene`) can tell them apart. A screen layer implements
// Screen alongside Layer.
#pragma once

#include <string>

namespace lark {

class Node;

class Screen {
public:
    virtual ~Screen() = default;
    virtual const char* screenClassName() const = 0;
};

// The class name of the first screen among `scene`'s children ("" if none).
std::string screenClassOf(const Node* scene);
// Whether `scene` holds a child screen of class `className`.
bool holdsScreen(const Node* scene, const std::string& className);
// Writes the `screen` event; screens call it when their creation routine has finished.
void logScreenCreated(const Screen& screen);

}  // namespace lark
