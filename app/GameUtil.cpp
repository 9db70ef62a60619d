#include "GameUtil.h"

bool GameUtil::isSoundOpen = true;
