// Resource ids the tests need the list NOT to hold, checked against it when
// the tests compile.
#pragma once

#include "resources/ResourceIds.h"

/// An id the list leaves free, for the failures of a missing resource.
inline constexpr int UnlistedResource = 116;
static_assert(!Res::listed(UnlistedResource), "resources.list took the tests' unlisted id: pick a free one here");

/// The empty resource the tests add beside the list's (900 in tools/windows/Windows.cmake too).
inline constexpr int EmptyResource = 900;
static_assert(!Res::listed(EmptyResource), "resources.list took the tests' empty resource id");
