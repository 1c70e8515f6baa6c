#pragma once

#include <string>

struct HousSettings;

// The line printed below a 3D picture: the designer's name, telephone, fax
// and address, then the design's date (year.month.day) when its year is
// set, each part " / " from the next.
std::string BuildPrintFooter(const HousSettings& settings, const std::string& year,
                             const std::string& month, const std::string& day);
