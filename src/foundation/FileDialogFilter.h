#pragma once

#include <string>
#include <string_view>
#include <vector>

// The file filters of the prompt seam ("描述 (*.ext)|*.ext||", pairs of a
// description and a pattern list) as the file dialogs take them.

// The filter without its closing "||": the wildcard of a wx file dialog.
// Empty when the filter is.
std::string ToDialogWildcard(std::string_view filter);

// The patterns of each of the filter's entries, in order.
std::vector<std::vector<std::string>> FilterPatterns(std::string_view filter);

// The pattern matching what it matches whatever the case of its letters:
// "*.dg6" gives "*.[dD][gG]6".
std::string CaseBlindPattern(std::string_view pattern);

// The name a save dialog's chosen path is written under. Dots typed at the
// end of the name are dropped: they stand for the extension's own dot.
// Where the filter names one extension (a "*.ext" pattern; "*.*" names
// none), the path has it only when it ends with it, in any case:
// "room v1.2" gets it too, "ends." becomes "ends.dg6".
// Where it names several, a name without any extension gets the first
// entry's, when that entry is a single "*.ext"; the caller settles the rest.
std::string AddDefaultExtension(std::string path, std::string_view filter);
