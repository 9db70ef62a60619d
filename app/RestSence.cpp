/*
 * Two RestOverlay screens that differ in node name, text and gate action.
 */
#include "app/RestSence.h"

bool RestSence::build()
{
    buildLook(kNodeName, text("rest_text"), "rest");
    return true;
}

bool GoodNightSence::build()
{
    buildLook(kNodeName, text("goodnight_text"), "limit");
    return true;
}
