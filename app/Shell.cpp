/*
 * Plays the button sound, then replaces the scene with the shell's module selection.
 */
#include "app/Shell.h"

#include "app/SenceBase.h"

void backToModuleSelection(lark::Transition::Kind kind)
{
    SenceBase::playButtonSound();
    SenceBase::replaceScene(kind, shell().moduleSelectionScene());
}
