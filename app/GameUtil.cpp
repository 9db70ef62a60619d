/*
 * Holds the one shared sound flag, true from the start.
 */
#include "app/GameUtil.h"

bool GameUtil::isSoundOpen = true;
