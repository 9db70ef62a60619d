// The pinyin module's first screen, as the module selection opens it: the
// page browser at its first page.
#include "app/ModuleRegistry.h"
#include "pinyin/Game404GateSence.h"

namespace {

lark::Scene* openPinyin()
{
    return Game404GateSence::createScene(1);
}

const module_registry::Registration registration{"pinyin", openPinyin};

}  // namespace
