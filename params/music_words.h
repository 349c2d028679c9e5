#pragma once

#include "params/block_table.h"
#include "params/param_address.h"

namespace vantrel {

// The Music block's two mode words, which several handlers read.
constexpr ParamAddress OperatingModeWord = MakeAddress(Music, 0);  // 0 Auto, 1 Manual
constexpr ParamAddress SceneWord = MakeAddress(Music, 1);          // 0 Sing, 1 Disco

}  // namespace vantrel
