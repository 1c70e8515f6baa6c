#pragma once

#include <string>
#include <string_view>

// A fixed opening size as the catalogue stores it: whole centimetres, width,
// the letter x, height ("120x210").
struct FixedSize {
    int width = 0;
    int height = 0;
};

// Each number is read as atoi reads it, whatever the user's locale.
FixedSize ParseFixedSize(std::string_view text);

// Both values rounded half away from zero: 119.6 x 210.4 gives "120x210".
std::string FormatFixedSize(float width, float height);
