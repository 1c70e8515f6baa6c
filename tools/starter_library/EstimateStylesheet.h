#pragma once

#include <string>

inline constexpr const char* kEstimateStylesheetFileName = "CostEst.xsl";

// The stylesheet that the estimate's XML names: the title, customer,
// project and date, then the items as a table of their nine elements.
std::string CostEstimateStylesheet();
