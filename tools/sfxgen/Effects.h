// The game's sound effects, each a recipe of the gestures in EffectKit.
#pragma once

#include "EffectKit.h"

namespace Sfx
{

/// One effect: the file it is written to and how it is made.
struct Recipe
{
    const char* file; ///< file name in the output folder, as resources/resources.list names it
    Clip (*make)();   ///< renders the unfinished clip
};

/// Every effect the game plays.
extern const Recipe kRecipes[];
/// Number of kRecipes.
extern const int kRecipeCount;

} // namespace Sfx
