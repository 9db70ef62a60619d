// The classes of the two poem modules: poem songs (637) and recited poems
// (638), each an instance of the one implementation with its descriptor.
#pragma once

#include "poems/PoemGameSence.h"
#include "poems/PoemGateSence.h"
#include "poems/PoemModuleDescriptor.h"
#include "poems/PoemPlaySetSence.h"
#include "poems/PoemSliderEx.h"

using Game637GateSence = PoemGateSence<kPoemSongModule>;
using Game637GameSence = PoemGameSence<kPoemSongModule>;
using Game637PlaySetSence = PoemPlaySetSence<kPoemSongModule>;
using Game637SliderEx = PoemSliderEx<kPoemSongModule>;

using Game638GateSence = PoemGateSence<kRecitedPoemModule>;
using Game638GameSence = PoemGameSence<kRecitedPoemModule>;
using Game638PlaySetSence = PoemPlaySetSence<kRecitedPoemModule>;
using Game638SliderEx = PoemSliderEx<kRecitedPoemModule>;
