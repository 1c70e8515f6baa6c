#pragma once

// When a draw needs the depth-stencil buffer at all, so that the buffer can
// wait until one does.

#include <cstdint>

namespace gfx {

// Whether a draw with these render states reads or writes a depth-stencil
// buffer that holds `depth` everywhere. A fragment's depth always lies in
// 0..1 (clipping and the depth range keep it there), so a test that passes
// for the whole range without writing leaves the buffer out.
[[nodiscard]] bool DrawReachesDepthStencil(uint32_t zEnable, uint32_t zWriteEnable, uint32_t zFunc,
                                           uint32_t stencilEnable, float depth);

// Whether a stencil test fails for every fragment of a buffer of
// `stencilBits` bits that holds `stencil` everywhere, and the failing
// fragments keep it: a draw under such a test changes nothing.
[[nodiscard]] bool StencilTurnsAwayEveryFragment(uint32_t func, uint32_t ref, uint32_t mask,
                                                 uint32_t failOp, uint32_t stencil,
                                                 int stencilBits);

}  // namespace gfx
