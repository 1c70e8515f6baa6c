#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <functional>

#include "platform/gfx/MathTypes.h"

// One value an attribute page shows of its object, after the object changed
// outside the page (undo, redo, a view, another page): the page shows the
// object's new value unless the person changed the shown one since it was
// loaded, so that an apply never writes back what the object no longer
// holds, and never loses what was typed. True when the shown value changed.
template <class T, class Same = std::equal_to<>>
bool FollowObjectValue(T& shown, T& loaded, const T& now, Same same = {}) {
    const bool edited = !same(shown, loaded);
    loaded = now;
    if (edited || same(shown, now)) {
        return false;
    }
    shown = now;
    return true;
}

// Colour swatches are the same when every channel is.
template <std::size_t N>
bool SameSwatches(const std::array<gfx::ColorValue, N>& a,
                  const std::array<gfx::ColorValue, N>& b) {
    return std::equal(a.begin(), a.end(), b.begin(),
                      [](const gfx::ColorValue& x, const gfx::ColorValue& y) {
                          return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
                      });
}
