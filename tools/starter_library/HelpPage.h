#pragma once

#include <string>

inline constexpr const char* kHelpPageFileName = "DIZod6.ade";

// The help page the help command shows: an HTML page on the program's main
// windows and commands.
std::string HelpPage();
