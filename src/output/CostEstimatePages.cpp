/*
 * Entry points of the estimate commands. Each one builds into the document's estimate line list
 * and then writes, saves or prints that same list, showing the user a message on failure.
 */
#include "output/CostEstimatePages.h"

#include <system_error>

#include "document/HousDoc.h"
#include "foundation/Prompt.h"
#include "foundation/TextFormat.h"
#include "output/CostEstimateWorkbook.h"
#include "output/PrintJobs.h"

std::optional<std::filesystem::path> WriteCostEstimatePage(CHousDoc& doc,
                                                           const std::filesystem::path& folder) {
    // Building replaces the document's lines, so a failed build leaves them empty rather than
    // holding an earlier estimate.
    if (BuildCostEstimateXml(doc) == 0) {
        return std::nullopt;
    }
    std::filesystem::path page = folder / kCostEstimatePageName;
    if (WriteCostEstimateFile(page, doc.CostEstimateLines()) == 0) {
        return std::nullopt;
    }
    return page;
}

std::optional<std::filesystem::path> FindHelpPage(const std::filesystem::path& folder) {
    std::filesystem::path page = folder / kHelpPageName;
    std::error_code error;
    // The error_code overload turns a failed check into no page instead of an exception.
    if (!std::filesystem::is_regular_file(page, error)) {
        return std::nullopt;
    }
    return page;
}

FileNameRequest CostEstimateSaveRequest(CostEstimateForm form) {
    FileNameRequest request;
    request.save = true;
    if (form == CostEstimateForm::Text) {
        request.filter = "純文字文件(*.txt)|*.txt||";
        request.defaultName = "default.txt";
    } else {
        request.filter = "HTM文件(*.htm)|*.htm||";
        request.defaultName = "default.htm";
    }
    return request;
}

int SaveCostEstimateAs(CHousDoc& doc, CostEstimateForm form) {
    const std::optional<std::string> path = AskFileName(CostEstimateSaveRequest(form));
    if (!path) {
        return 0;
    }
    // Any form other than Text is built as HTML here.
    const int built =
        form == CostEstimateForm::Text ? BuildCostEstimateText(doc) : BuildCostEstimateHtml(doc);
    if (built == 0) {
        return 0;
    }
    return WriteCostEstimateFile(*path, doc.CostEstimateLines());
}

int SaveCostEstimateWorkbookAs(CHousDoc& doc) {
    FileNameRequest request;
    request.save = true;
    request.filter = kCostEstimateWorkbookFilter;
    request.defaultName = kCostEstimateWorkbookDefaultName;
    const std::optional<std::string> path = AskFileName(request);
    if (!path) {
        return 0;
    }
    if (!ExportCostEstimateWorkbook(doc, *path)) {
        ShowMessage(FormatString("無法儲存試算表「%s」。", path->c_str()), PromptButtons::Ok,
                    PromptIcon::Error);
        return 0;
    }
    return 1;
}

int PrintCostEstimateLines(CHousDoc& doc) {
    // Prints whatever the list holds now, which is nothing after a failed build.
    if (PrintTextLines(doc.CostEstimateLines()) == 0) {
        ShowMessage("無法執行列印動作", PromptButtons::Ok, PromptIcon::Error);
        return 0;
    }
    return 1;
}
