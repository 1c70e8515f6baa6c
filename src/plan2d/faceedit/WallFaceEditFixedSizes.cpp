// The fixed opening sizes: the catalogue's list and the two buttons that
// store or drop the custom size.

#include "foundation/GeometryMath.h"
#include "foundation/Prompt.h"
#include "plan2d/faceedit/FaceOpeningModels.h"
#include "plan2d/faceedit/WallFaceEditModel.h"

// Asks the catalogue with the face size truncated, so a face 300.7 x 250.2 asks with 300 and 250.
// The first entry is chosen, or -1 when there are none.
void CWallFaceEditModel::FillFixedSizes() {
    m_fixedSizes = m_openings.GetDoorWindowSizes(TruncateToInt(m_width), TruncateToInt(m_height));
    m_fixedSizeIndex = m_fixedSizes.empty() ? -1 : 0;
    // The size mode follows the new entries.
    if (m_tool == Tool::Rectangle) {
        // Pressing the tool again picks Fixed or Custom mode from whether the new list is empty.
        PressTool(Tool::Rectangle);
    }
}

void CWallFaceEditModel::SelectFixedSize(int index) {
    // Any index outside the list, negative ones included, leaves no fixed size chosen.
    m_fixedSizeIndex = index >= 0 && index < static_cast<int>(m_fixedSizes.size()) ? index : -1;
}

bool CWallFaceEditModel::IsSetFixedEnabled() const {
    return m_sizeMode == SizeMode::Custom && m_openings.IsCatalogueOpen();
}

bool CWallFaceEditModel::IsDeleteFixedEnabled() const {
    return m_sizeMode == SizeMode::Fixed && m_openings.IsCatalogueOpen();
}

void CWallFaceEditModel::SetAsFixed() {
    if (!IsSetFixedEnabled()) {
        return;
    }
    // A negative result from the catalogue is taken to mean the size is already stored.
    if (m_openings.AddDoorWindowSize(FormatFixedSize(m_customWidth, m_customHeight)) < 0) {
        Refuse("此固定尺寸已存在！");
        return;
    }
    FillFixedSizes();
    if (m_visible) {
        ShowMessage("已成功設為固定尺寸！", PromptButtons::Ok, PromptIcon::Information);
    }
}

void CWallFaceEditModel::DeleteFixed() {
    if (!IsDeleteFixedEnabled() || !m_visible) {
        return;
    }
    // The question comes before the index test, so with no entry chosen it is still asked, but
    // nothing is deleted.
    if (AskWithCancelDefault("確定刪除  ") != PromptAnswer::Ok || m_fixedSizeIndex < 0) {
        return;
    }
    // On success the refill chooses entry 0 again, or -1 when the list is now empty.
    if (m_openings.DeleteDoorWindowSize(m_fixedSizes[m_fixedSizeIndex]) >= 0) {
        FillFixedSizes();
    }
}
