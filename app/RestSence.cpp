#include "app/RestSence.h"

bool RestSence::build()
{
    buildLook(kNodeName, "休息一下，看看远处吧", "rest");
    return true;
}

bool GoodNightSence::build()
{
    buildLook(kNodeName, "今天玩够啦，明天见！晚安", "limit");
    return true;
}
