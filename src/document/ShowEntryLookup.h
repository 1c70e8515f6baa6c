#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "document/DocumentRecords.h"

// The entry that lists the design at designPath in the showcase files of the
// folder ("Show/", "MyDesign/", in whatever ASCII case it exists) matching
// the pattern, in scan order; nothing when none does. Only reads: a design
// looked at in passing changes no document and no file.
std::optional<ShowCatalogEntry> FindShowEntry(const std::string& folder, std::string_view pattern,
                                              const std::string& designPath,
                                              const std::string& programFolder);
