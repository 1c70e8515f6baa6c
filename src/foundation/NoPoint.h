#pragma once

#include "foundation/WinTypes.h"

// The point of nothing: what an object without such a point answers, and
// where a duplicate filter starts, since no rounded plan point equals it.
inline constexpr POINT kNoPoint{-999999, -999999};
