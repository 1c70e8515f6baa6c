#include "platform/gfx/DepthStencilReach.h"

#include <algorithm>

#include "platform/gfx/DeviceTypes.h"

namespace gfx {

bool DrawReachesDepthStencil(uint32_t zEnable, uint32_t zWriteEnable, uint32_t zFunc,
                             uint32_t stencilEnable, float depth) {
    if (stencilEnable != 0) {
        return true;
    }
    if (zEnable == 0) {
        return false;
    }
    // Only the ends of the range pass every fragment whatever the buffer's
    // precision.
    const bool passesAll = zFunc == kCmpAlways || (zFunc == kCmpLessEqual && depth >= 1.0f) ||
                           (zFunc == kCmpGreaterEqual && depth <= 0.0f);
    return zWriteEnable != 0 || !passesAll;
}

bool StencilTurnsAwayEveryFragment(uint32_t func, uint32_t ref, uint32_t mask, uint32_t failOp,
                                   uint32_t stencil, int stencilBits) {
    if (stencilBits <= 0 || stencilBits > 8 || failOp != kStencilOpKeep) {
        return false;
    }
    // The reference goes to GL as a signed value clamped to the buffer's
    // range; the stored value holds only its low bits.
    const uint32_t top = (1u << stencilBits) - 1;
    const int64_t signedRef = static_cast<int32_t>(ref);
    const uint32_t r = static_cast<uint32_t>(std::clamp<int64_t>(signedRef, 0, top)) & mask;
    const uint32_t s = stencil & top & mask;
    switch (func) {
        case kCmpNever:
            return true;
        case kCmpLess:
            return !(r < s);
        case kCmpEqual:
            return r != s;
        case kCmpLessEqual:
            return !(r <= s);
        case kCmpGreater:
            return !(r > s);
        case kCmpNotEqual:
            return r == s;
        case kCmpGreaterEqual:
            return !(r >= s);
        default:
            return false;
    }
}

}  // namespace gfx
