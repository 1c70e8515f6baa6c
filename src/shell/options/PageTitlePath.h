#pragma once

#include <string>
#include <string_view>
#include <vector>

// The tree path of a page title: "::" separates levels unless an odd number
// of backslashes stands before it or it opens the title; in each level
// "\::" reads "::" and "\\" reads "\".
std::vector<std::string> SplitPageTitle(std::string_view title);
