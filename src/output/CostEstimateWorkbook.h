#pragma once

#include <filesystem>

#include "output/CostEstimateLineList.h"

class CHousDoc;
class ISceneServices;

// What the save dialog of the estimate's workbook offers.
inline constexpr const char* kCostEstimateWorkbookDefaultName = "default.xlsx";
inline constexpr const char* kCostEstimateWorkbookFilter = "試算表文件(*.xlsx)|*.xlsx||";

// The furniture of the design as the sheet "Model" of a new workbook at path,
// issued on the date; a null scene is an empty design. False when the file
// could not be written; it is then left as it was.
bool WriteCostEstimateWorkbook(const ISceneServices* scene, const CostEstimateDate& date,
                               const std::filesystem::path& path);

// The same for the design the document's 3D view shows, issued today.
bool ExportCostEstimateWorkbook(CHousDoc& doc, const std::filesystem::path& path);
