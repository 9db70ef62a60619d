// Today's practice, as the module selection opens it.
#include "app/ModuleRegistry.h"
#include "today/TodaySence.h"

namespace {

lark::Scene* openToday()
{
    return TodaySence::createScene();
}

const module_registry::Registration registration{"today", openToday};

}  // namespace
