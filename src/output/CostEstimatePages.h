#pragma once

#include <filesystem>
#include <optional>

#include "output/CostEstimateBuilders.h"

class CHousDoc;
struct FileNameRequest;

inline constexpr const char* kCostEstimatePageName = "ObjList.xml";
inline constexpr const char* kHelpPageName = "DIZod6.ade";

// The document's estimate as XML, written as "ObjList.xml" in the program
// folder beside the stylesheet it names. Nothing when it could not be built
// or written; the user has been told, and the page of an earlier estimate
// is not shown in its place.
std::optional<std::filesystem::path> WriteCostEstimatePage(CHousDoc& doc,
                                                           const std::filesystem::path& folder);

// The help page in the program folder, when there is one.
std::optional<std::filesystem::path> FindHelpPage(const std::filesystem::path& folder);

// The save dialog of the estimate as text or as an HTML page.
FileNameRequest CostEstimateSaveRequest(CostEstimateForm form);

// Asks where to save the estimate in the form, then builds it into the
// document's line list and writes it there. 1 when written; 0 when the user
// cancelled (the line list is kept as it was) or after telling the user why
// it was not.
int SaveCostEstimateAs(CHousDoc& doc, CostEstimateForm form);

// Asks where to save the design's furniture as a workbook and writes it
// there. 1 when written; 0 when the user cancelled or after telling the user
// that it could not be written.
int SaveCostEstimateWorkbookAs(CHousDoc& doc);

// Prints the lines the estimate was built into last (the page's, or those of
// the last text or HTML save). 0, after saying so, when nothing printed.
int PrintCostEstimateLines(CHousDoc& doc);
