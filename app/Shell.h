// What the screens of the modules and of the forms reach outside
// themselves: the main menu, the module selection and the forms. The menu
// implements it (menu/MenuShell.cpp), so no module and no form names the
// menu's screens, and every module goes back to the selection one way.
#pragma once

#include "engine/core/Transition.h"

namespace lark {
class Scene;
}

class Shell {
public:
    // The web forms the menu offers behind the parent gate.
    enum class Form { Comment, Report, AccountUpdate, AccountDeletion };

    virtual ~Shell() = default;
    virtual lark::Scene* menuScene() const = 0;
    // The module selection with the card of the module that "savedItemNo"
    // names centred.
    virtual lark::Scene* moduleSelectionScene() const = 0;
    virtual lark::Scene* formScene(Form form) const = 0;
};

// The app's shell (the menu's).
const Shell& shell();

// The back action of a module's first screen: the button sound, then the
// module selection through a transition of `kind`.
void backToModuleSelection(lark::Transition::Kind kind);
