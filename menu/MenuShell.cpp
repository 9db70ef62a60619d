// The menu's side of the shell: the screens it opens for the modules and
// the forms.
#include "app/Shell.h"

#include "app/SettingsKeys.h"
#include "engine/core/Engine.h"
#include "engine/core/SettingsStore.h"
#include "menu/GateSence.h"
#include "menu/MenuSence.h"
#include "services/AccountUpdateSence.h"
#include "services/CommentSence.h"
#include "services/DelAccountSence.h"
#include "services/JubaoSence.h"

namespace {

// Holds no state: each call makes a new scene through the screen's own createScene(), so one
// constant object serves all callers.
class MenuShell : public Shell {
public:
    lark::Scene* menuScene() const override { return MenuSence::createScene(); }

    lark::Scene* moduleSelectionScene() const override
    {
        // Read at every call, so a return from a module centres the card chosen last.
        const int saved = lark::Engine::current().settings().getIntegerForKey(settings_keys::savedItemNo,
                                                                              settings_keys::savedItemNoDefault);
        return GateSence::createScene(saved, true);
    }

    lark::Scene* formScene(Form form) const override
    {
        switch (form) {
            case Form::Comment:
                return CommentSence::createScene();
            case Form::Report:
                return JubaoSence::createScene();
            case Form::AccountUpdate:
                return AccountUpdateSence::createScene();
            case Form::AccountDeletion:
                return DelAccountSence::createScene();
        }
        // Reached just for a value outside the enumerators; a new form needs its own case above.
        return nullptr;
    }
};

}  // namespace

const Shell& shell()
{
    // Made at the first call and kept until the program ends, so callers may hold the reference.
    static const MenuShell menu;
    return menu;
}
