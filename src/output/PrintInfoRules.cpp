/*
 * Holds the state behind the print settings window. Open reads the document's scale, title frame
 * name and paper into the rules; the getters feed the controls, and each Choose or Set call writes
 * straight to CHousDoc and redraws the plan or updates its IPrintSettingsPlan. The scale is kept
 * in m_pendingScale in the stored form 50 / N and mirrored as a combo item plus custom text. The
 * frame name in m_frameName has no folder and reaches the document only through Close, while
 * Cancel rereads the frame the document still names. Open must run before ChooseScale, since the
 * custom dialog is seeded from m_pendingScale.
 */
#include "output/PrintInfoRules.h"

#include <cmath>
#include <optional>

#include "document/DesignScene.h"
#include "document/DocumentViews.h"
#include "document/HousDoc.h"
#include "foundation/ApplicationValues.h"
#include "foundation/DialogSeam.h"
#include "foundation/Prompt.h"
#include "foundation/TextFormat.h"
#include "output/CustomScaleRules.h"

namespace {

// The stored scale of 1 : N.
double ScaleOf(double denominator) {
    // For example, 1 : 50 is stored as 1.0, 1 : 100 as 0.5 and 1 : 10 as 5.0.
    return 50.0 / denominator;
}

std::string ScaleText(double denominator) {
    // The cast truncates toward zero, so a denominator of 33.7 is shown as "1 : 33".
    return FormatString("1 : %d", static_cast<int>(denominator));
}

// Names written on another system may carry backslashes.
std::string WithoutFolder(const std::string& path) {
    const std::size_t slash = path.find_last_of("/\\");
    // "C:\frames\a.dg6" and "frames/a.dg6" both give "a.dg6"; a name with no separator is returned
    // whole.
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

CPrintInfoRules::CPrintInfoRules(CHousDoc& doc, IPrintSettingsPlan& plan)
    : m_doc(doc), m_plan(plan) {}

void CPrintInfoRules::Open() {
    m_pendingScale = m_doc.GetPrintScale();
    ShowScale(m_pendingScale);
    m_frameName = WithoutFolder(m_doc.GetTitleFrameFile());
    POINT paper = m_doc.GetDefaultPaperSize();
    // A zero paper size means the paper is unknown: the printer is asked once, and the size is
    // then read again.
    if (paper.x == 0 && paper.y == 0) {
        m_doc.RefreshPaperFromPrinter();
        paper = m_doc.GetDefaultPaperSize();
    }
    m_paperNames.clear();
    // The paper list is filled only once a size is known, so it stays empty while the paper is
    // unknown.
    if (paper.x != 0 || paper.y != 0) {
        m_paperNames = m_doc.GetPrinterPaperNames();
    }
}

void CPrintInfoRules::ShowScale(double scale) {
    m_customScaleText.clear();
    // Stored scales went through decimal arithmetic: a preset matches
    // within a small tolerance.
    for (std::size_t item = 0; item < kPresetDenominators.size(); ++item) {
        // For example, a stored 0.3333333 matches 1 : 150, whose 50 / 150 is 0.33333…; the first
        // matching preset wins.
        if (std::fabs(ScaleOf(kPresetDenominators[item]) - scale) <= 0.00001) {
            m_scaleItem = static_cast<int>(item);
            return;
        }
    }
    m_scaleItem = kCustomScaleItem;
    // No preset matched: for example, a scale of 0.4 gives 50 / 0.4 = 125, shown as "1 : 125".
    m_customScaleText = ScaleText(50.0 / scale);
}

bool CPrintInfoRules::GetRuler() const {
    return m_doc.GetPrintRulers() != 0;
}

bool CPrintInfoRules::GetGrid() const {
    return m_doc.GetPrintGrid() != 0;
}

std::string CPrintInfoRules::GetPaperName() const {
    return m_doc.GetPrinterPaperName();
}

int CPrintInfoRules::GetOrientationItem() const {
    // Document orientations 1 and 2 become combo items 0 and 1.
    return m_doc.GetPrinterOrientation() - 1;
}

void CPrintInfoRules::ChooseScale(int item) {
    // Items outside 0 to kCustomScaleItem (11) are ignored and change nothing.
    if (item < 0 || item > kCustomScaleItem) {
        return;
    }
    m_scaleItem = item;
    if (item == kCustomScaleItem) {
        // The dialog opens on the current denominator: a pending scale of 0.4 offers 125. When the
        // dialog is cancelled, the pending scale is kept unchanged.
        CCustomScaleRules custom(std::trunc(50.0 / m_pendingScale));
        if (RunDialog(custom)) {
            m_pendingScale = ScaleOf(custom.GetDenominator());
            m_customScaleText = ScaleText(custom.GetDenominator());
        }
    } else {
        m_pendingScale = ScaleOf(kPresetDenominators[static_cast<std::size_t>(item)]);
        m_customScaleText.clear();
    }
    // Both branches write the scale at once, so the plan redraws with it before the window closes.
    m_doc.SetPrintScale(m_pendingScale);
    m_doc.Redraw2DView();
}

void CPrintInfoRules::SetRuler(bool on) {
    m_doc.SetPrintRulers(on ? 1 : 0);
}

void CPrintInfoRules::SetGrid(bool on) {
    m_doc.SetPrintGrid(on ? 1 : 0);
}

void CPrintInfoRules::ChooseFrameFile() {
    FileNameRequest request;
    request.title = "開啟";
    request.filter = "QVP6 Design File (*.dg6)|*.dg6||";
    request.folder = GetProgramFilePath(kTitleFrameFolder);
    const std::optional<std::string> path = AskNonEmptyFileName(request);
    // Leaving the request without a name clears the frame rather than keeping the old one.
    if (!path) {
        ClearFrame();
        return;
    }
    m_frameName = WithoutFolder(*path);
    ShowFrameFile(*path);
    // A new frame marks the design modified, and the paper tooltip areas follow it.
    m_doc.SetDesignModified(1);
    m_plan.UpdatePaperTipRects();
}

void CPrintInfoRules::ShowFrameFile(const std::string& path) {
    // The shown flag is cleared before the flip, so the toggle starts from the same state every
    // time.
    m_doc.SetFramePaperShown(0);
    m_plan.ToggleFramePaper();
    m_doc.Load2DTitleFrame(path);
}

void CPrintInfoRules::ClearFrame() {
    m_frameName.clear();
    I3DView* view = m_doc.Get3DView();
    // The 3D view and its scene may be missing; the field is cleared either way, and the
    // document's stored frame name is left as it is.
    if (CDesignScene* scene = view != nullptr ? view->GetScene() : nullptr) {
        scene->DeleteTitleFrame();
    }
    m_doc.Redraw2DView();
}

void CPrintInfoRules::AfterPaperChange() {
    // The paper is read from the printer before the tooltip areas and the redraw, so both use the
    // new size.
    m_doc.RefreshPaperFromPrinter();
    m_plan.UpdatePaperTipRects();
    m_doc.Redraw2DView();
}

void CPrintInfoRules::ChoosePaper(const std::string& name) {
    m_doc.SetPrinterPaperByName(name);
    AfterPaperChange();
}

void CPrintInfoRules::ChooseOrientation(int item) {
    // This is the inverse of GetOrientationItem: item 0 becomes 1 and item 1 becomes 2.
    m_doc.SetPrinterOrientation(item + 1);
    AfterPaperChange();
}

void CPrintInfoRules::SetSelectionOnly(bool on) {
    m_plan.SetPrintSelectionOnly(on);
}

void CPrintInfoRules::ResetPaperPosition() {
    m_doc.SetPaperPosition(POINT{0, 0});
    m_doc.Redraw2DView();
}

void CPrintInfoRules::ReloadFrame(const std::string& name) {
    // Close passes the field's name and Cancel passes the document's full stored path; an empty
    // name means no frame.
    if (name.empty()) {
        ClearFrame();
        return;
    }
    ShowFrameFile(name);
}

void CPrintInfoRules::Close(const std::string& frameName) {
    m_frameName = frameName;
    // The scale is written again here although ChooseScale already did; the name is stored before
    // the reload so the document names the frame it shows.
    m_doc.SetPrintScale(m_pendingScale);
    m_doc.SetTitleFrameFile(m_frameName);
    ReloadFrame(m_frameName);
    m_doc.Redraw2DView();
}

void CPrintInfoRules::Cancel() {
    // Only the frame is reverted: scale, ruler, grid and paper changes made in the window have
    // already reached the document and stay.
    const std::string stored = m_doc.GetTitleFrameFile();
    m_frameName = WithoutFolder(stored);
    ReloadFrame(stored);
    m_doc.Redraw2DView();
}
