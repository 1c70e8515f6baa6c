#pragma once

#include <algorithm>
#include <string>

// Where two written files first differ, for a failure message.
inline std::string DifferenceOf(const std::string& got, const std::string& want) {
    const auto at = std::mismatch(got.begin(), got.end(), want.begin(), want.end()).first;
    return "first difference at " + std::to_string(at - got.begin()) + " of " +
           std::to_string(want.size()) + " / " + std::to_string(got.size());
}
