/*
 * Turns a design into estimate lines in one of three forms, and writes lines out as a CP950 file.
 * BuildCostEstimateLines clears the lines and lets the chosen form write its head. It then either
 * walks the scene or closes with a zero total. The form object appends straight into the caller's
 * vector, and the first text it found without a CP950 form voids the whole result. The document
 * wrappers take the scene from the document's 3D view and use today's date.
 */
#include "output/CostEstimateBuilders.h"

#include <ctime>
#include <memory>
#include <optional>
#include <utility>

#include "document/DesignScene.h"
#include "document/DocumentViews.h"
#include "document/HousDoc.h"
#include "foundation/LineListWriter.h"
#include "foundation/Prompt.h"
#include "foundation/TextFormat.h"
#include "output/CostEstimateHtmlLines.h"
#include "output/CostEstimateTextLines.h"
#include "output/CostEstimateXmlLines.h"
#include "platform/text/Cp950.h"

namespace {

std::unique_ptr<CCostEstimateLineList> MakeLineList(CostEstimateForm form,
                                                    std::vector<std::string>& lines,
                                                    const CostEstimateDate& date) {
    // Any form not listed here, Html included, gets the HTML lines.
    switch (form) {
        case CostEstimateForm::Xml:
            return std::make_unique<CCostEstimateXmlLines>(lines, date);
        case CostEstimateForm::Text:
            return std::make_unique<CCostEstimateTextLines>(lines, date);
        case CostEstimateForm::Html:
            break;
    }
    return std::make_unique<CCostEstimateHtmlLines>(lines, date);
}

// A file of the estimate is Big5, so it cannot hold such a text.
void ShowWithoutCp950(const std::string& text) {
    ShowMessage(
        FormatString("估價單無法輸出：「%s」含有無法以 Big5 編碼儲存的字元。", text.c_str()),
        PromptButtons::Ok, PromptIcon::Warning);
}

int BuildForDocument(CostEstimateForm form, CHousDoc& doc) {
    I3DView* view = doc.Get3DView();
    // A document with no 3D view counts as an empty design, giving an estimate with only its head
    // and a zero total.
    const CDesignScene* scene = view != nullptr ? view->GetScene() : nullptr;
    return BuildCostEstimateLines(form, scene, GetLocalCostEstimateDate(), doc.CostEstimateLines());
}

}  // namespace

int BuildCostEstimateLines(CostEstimateForm form, const ISceneServices* scene,
                           const CostEstimateDate& date, std::vector<std::string>& lines) {
    lines.clear();
    std::unique_ptr<CCostEstimateLineList> out = MakeLineList(form, lines, date);
    out->Head();
    if (scene != nullptr) {
        RunCostEstimateWalk(*scene, *out);
    } else {
        out->Total(0.0);
    }
    if (const std::optional<std::string>& text = out->GetTextWithoutCp950()) {
        lines.clear();
        ShowWithoutCp950(*text);
        return 0;
    }
    return 1;
}

int BuildCostEstimateXml(CHousDoc& doc) {
    return BuildForDocument(CostEstimateForm::Xml, doc);
}

int BuildCostEstimateText(CHousDoc& doc) {
    return BuildForDocument(CostEstimateForm::Text, doc);
}

int BuildCostEstimateHtml(CHousDoc& doc) {
    return BuildForDocument(CostEstimateForm::Html, doc);
}

CostEstimateDate GetLocalCostEstimateDate() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // localtime_r counts years from 1900 and months from 0, hence the offsets.
    localtime_r(&now, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

int WriteCostEstimateFile(const std::filesystem::path& path,
                          const std::vector<std::string>& lines) {
    std::vector<std::string> big5Lines;
    big5Lines.reserve(lines.size());
    // Every line is converted before anything is written, so one line with no CP950 form leaves
    // the file untouched.
    for (const std::string& line : lines) {
        std::optional<std::string> bytes = text::Utf8ToCp950(line);
        if (!bytes) {
            ShowWithoutCp950(line);
            return 0;
        }
        big5Lines.push_back(std::move(*bytes));
    }
    CLineListWriter writer;
    // On a zero from the writer, its own last-error text is shown as an error.
    if (writer.WriteFile(path, &big5Lines) == 0) {
        ShowMessage(writer.GetLastError(), PromptButtons::Ok, PromptIcon::Error);
        return 0;
    }
    return 1;
}
