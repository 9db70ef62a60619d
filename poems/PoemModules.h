// The classes of the two poem modules: poem songs (637) and recited poems
// (638), each an instance of the one implementation with its descriptor.
#pragma once

#include "PoemGameSence.h"
#include "PoemGateSence.h"
#include "PoemModuleDescriptor.h"
#include "PoemPlaySetSence.h"
#include "PoemSliderEx.h"

using Game637GateSence = PoemGateSence<kPoemSongModule>;
using Game637GameSence = PoemGameSence<kPoemSongModule>;
using Game637PlaySetSence = PoemPlaySetSence<kPoemSongModule>;
using Game637SliderEx = PoemSliderEx<kPoemSongModule>;

using Game638GateSence = PoemGateSence<kRecitedPoemModule>;
using Game638GameSence = PoemGameSence<kRecitedPoemModule>;
using Game638PlaySetSence = PoemPlaySetSence<kRecitedPoemModule>;
using Game638SliderEx = PoemSliderEx<kRecitedPoemModule>;
