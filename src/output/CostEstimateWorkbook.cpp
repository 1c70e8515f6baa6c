/*
 * Writes the design's furniture to a worksheet: a title row, customer and project rows with the
 * issue date, one row per counted furniture record, and a sum row. The rows are added inside a
 * transaction begun after DeleteSheet, and Commit's result is the function's result.
 * ExportCostEstimateWorkbook finds the scene through the document's 3D view and passes today's
 * date.
 */
#include "output/CostEstimateWorkbook.h"

#include <string>
#include <vector>

#include "document/DesignScene.h"
#include "document/DocumentViews.h"
#include "document/HousDoc.h"
#include "foundation/TextFormat.h"
#include "objects/ObjectTypeCodes.h"
#include "objects/SceneServices.h"
#include "output/CostEstimateBuilders.h"
#include "output/CostEstimateWalk.h"
#include "output/WorksheetFile.h"

namespace {

// Rows are numbered only for records still counted after merging, so n runs 1, 2, 3 with no gaps
// where merged duplicates were left at count 0. The sum row shows, with two decimals, the total
// CollectFurnitureCostItems added up before merging.
void AddFurnitureRows(const std::vector<CDesignObject*>& objects, CWorksheetFile& sheet) {
    double sum = 0.0;
    const std::vector<CostItemRecord> items = CollectFurnitureCostItems(objects, sum);
    sheet.AddRow({"傢俱類"});
    int n = 0;
    for (const CostItemRecord& item : items) {
        if (item.count == 0)
            continue;
        sheet.AddRow(
            {FormatString("%d", ++n), item.name, item.vendor, FormatString("%d", item.count), "件",
             FormatString("%f", CostItemPrice(item.unitPrice)),
             FormatString("%f", CostItemAmount(item.count, item.unitPrice)), item.description});
    }
    sheet.AddRow({FormatString("* 上項合計 * * 共 * %.2f", sum)});
}

}  // namespace

bool WriteCostEstimateWorkbook(const ISceneServices* scene, const CostEstimateDate& date,
                               const std::filesystem::path& path) {
    CWorksheetFile sheet(path.string(), "Model", false);
    sheet.DeleteSheet();
    sheet.BeginTransaction();
    sheet.AddHeaders({"裝修工程估價單："}, true);
    sheet.AddRow({"客戶名稱："});
    sheet.AddRow(
        {FormatString("工程名稱： 填單日期：%4d-%2d-%2d", date.year, date.month, date.day)});
    // A null scene gives a sheet with only the heading rows, and so does a scene without
    // furniture, since the section and its sum row are left out.
    if (scene != nullptr) {
        const std::vector<CDesignObject*>& furniture = scene->GetObjectList(kModelObjectType);
        if (!furniture.empty())
            AddFurnitureRows(furniture, sheet);
    }
    return sheet.Commit();
}

bool ExportCostEstimateWorkbook(CHousDoc& doc, const std::filesystem::path& path) {
    I3DView* view = doc.Get3DView();
    const CDesignScene* scene = view != nullptr ? view->GetScene() : nullptr;
    return WriteCostEstimateWorkbook(scene, GetLocalCostEstimateDate(), path);
}
