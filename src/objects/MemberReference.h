#pragma once

#include <cstdint>

// A chain or group member as a design file names it: its type code and its
// position in the scene's list of that type when the file was written. The
// scene reader turns references into members once every plan record is in.
struct MemberReference {
    int32_t type = -1;
    int32_t index = -1;

    bool operator==(const MemberReference&) const = default;
};
