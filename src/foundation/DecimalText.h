#pragma once

#include <string_view>

// A number typed into an edit field, read as the classic C runtime's atof
// read it: leading blanks, a sign, digits with one '.' and an exponent, up to
// the first other character. Hexadecimal, "nan" and "inf" are not numbers
// there and read as 0 (so "0x10" is 0), whatever today's strtod accepts.
double ParseDecimalText(std::string_view text);
