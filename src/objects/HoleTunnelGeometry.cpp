/*
 * Turns a hole's near and far outlines into the bands that line it through the wall.
 * MatchFarOutline must run on the far outline first, so that point k on each outline faces point k
 * across the wall. AddTunnelQuads then joins points k and k + 1 of both outlines into one band,
 * wrapping back to point 0, and scales each band's v by the depth of its sides.
 */
#include "objects/HoleTunnelGeometry.h"

#include <algorithm>
#include <cmath>

namespace {

// A depth's share of the longest; two depths of nothing both reach 1.
float Share(float depth, float longest) {
    // A longest of zero means every depth is zero too, so 1 avoids dividing zero by zero.
    return longest > 0.0f ? depth / longest : 1.0f;
}

float Distance(const TunnelPoint& a, const TunnelPoint& b) {
    const float dx = a[0] - b[0];
    const float dy = a[1] - b[1];
    const float dz = a[2] - b[2];
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

}  // namespace

void MatchFarOutline(std::vector<TunnelPoint>& far, const TunnelPoint& nearFirst, bool round) {
    std::reverse(far.begin(), far.end());
    if (round && !far.empty()) {
        // The face's mirrored frame puts the far circle's points at other
        // angles; the point across the wall is the nearest one.
        std::size_t start = 0;
        for (std::size_t k = 1; k < far.size(); ++k) {
            if (Distance(far[k], nearFirst) < Distance(far[start], nearFirst)) {
                start = k;
            }
        }
        // Ties keep the earlier point, as only a strictly nearer one moves start; with start 2 of
        // four points the order becomes 2, 3, 0, 1.
        std::rotate(far.begin(), far.begin() + static_cast<std::ptrdiff_t>(start), far.end());
    }
}

void AddTunnelQuads(std::span<const TunnelPoint> nearOutline,
                    std::span<const TunnelPoint> farOutline, bool round,
                    std::vector<TunnelQuad>& quads) {
    const std::size_t n = nearOutline.size();
    if (n < 3 || farOutline.size() != n) {
        return;
    }
    float longest = 0.0f;
    for (std::size_t k = 0; k < n; ++k) {
        longest = std::max(longest, Distance(nearOutline[k], farOutline[k]));
    }
    for (std::size_t k = 0; k < n; ++k) {
        // The last band wraps: with n = 4, band 3 joins point 3 to point 0.
        const std::size_t next = k + 1 < n ? k + 1 : 0;
        TunnelQuad quad;
        quad.m = nearOutline[k];
        quad.o = nearOutline[next];
        quad.q = farOutline[k];
        quad.r = farOutline[next];
        const float depth1 = Distance(quad.m, quad.q);
        const float depth2 = Distance(quad.o, quad.r);
        // Round bands share one scale: v is a side's depth over the deepest of the whole tunnel,
        // so depth 5 against 10 gives 0.5.
        if (round) {
            quad.u0 = static_cast<float>(k) / static_cast<float>(n);
            quad.u1 = static_cast<float>(k + 1) / static_cast<float>(n);
            quad.vq = Share(depth1, longest);
            quad.vr = Share(depth2, longest);
        } else if (depth1 >= depth2) {
            quad.vq = 1.0f;
            quad.vr = Share(depth2, depth1);
        } else {
            quad.vq = Share(depth1, depth2);
            quad.vr = 1.0f;
        }
        quads.push_back(quad);
    }
}
