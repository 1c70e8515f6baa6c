#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "output/CostEstimateLineList.h"

class CHousDoc;
class ISceneServices;

enum class CostEstimateForm { Xml, Text, Html };

// The estimate of the design in the form into lines, issued on the date;
// a null scene is an empty design. 1 when built, 0 when a text of the design
// has no CP950 form: the lines are then empty and the user has been told.
int BuildCostEstimateLines(CostEstimateForm form, const ISceneServices* scene,
                           const CostEstimateDate& date, std::vector<std::string>& lines);

// The document's estimate line list becomes the estimate of the design its
// 3D view shows, issued today.
int BuildCostEstimateXml(CHousDoc& doc);
int BuildCostEstimateText(CHousDoc& doc);
int BuildCostEstimateHtml(CHousDoc& doc);

CostEstimateDate GetLocalCostEstimateDate();

// The lines as a CP950 file with CR LF line ends, replaced whole or left as
// it was. 1 when written; else 0 after telling the user.
int WriteCostEstimateFile(const std::filesystem::path& path, const std::vector<std::string>& lines);
