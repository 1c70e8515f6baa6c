/*
 * Works on the document's location-point list in place, keeping only the index of the selected
 * entry. Each change acts on the list, calls SetDesignModified(1) and then Refill with the index
 * to select next. Refill steps back one when that index now lies past the end, and Select turns
 * any out-of-range index into -1. View copies the selected record's position and angles into the
 * 3D view's camera and redraws every view.
 */
#include "shell/dialogs/ViewPointListRules.h"

#include <utility>

#include "document/DocumentViews.h"
#include "document/HousDoc.h"
#include "document/ViewPointTable.h"
#include "foundation/DialogSeam.h"
#include "foundation/Prompt.h"
#include "shell/dialogs/ViewPointNameRules.h"

CViewPointListRules::CViewPointListRules(CHousDoc& doc) : m_doc(doc) {
    // Starts on the first entry; on an empty list Refill(0) finds 0 >= 0 and selects -1.
    Refill(0);
}

std::vector<std::string> CViewPointListRules::GetNames() const {
    std::vector<std::string> names;
    for (const auto& point : m_doc.ViewPoints()) {
        // A null entry shows as an empty name, so list indices stay those of the document.
        names.push_back(point != nullptr ? point->name : std::string());
    }
    return names;
}

void CViewPointListRules::Select(int index) {
    const auto count = static_cast<int>(m_doc.ViewPoints().size());
    m_selection = index >= 0 && index < count ? index : -1;
}

bool CViewPointListRules::HasEntries() const {
    return !m_doc.ViewPoints().empty();
}

bool CViewPointListRules::CanMove() const {
    return m_doc.ViewPoints().size() >= 2;
}

void CViewPointListRules::Refill(int index) {
    const auto count = static_cast<int>(m_doc.ViewPoints().size());
    // Example: deleting index 2 of three leaves a count of 2, so 2 >= 2 selects 1; deleting index
    // 0 selects 0, the entry that followed.
    Select(index >= count ? index - 1 : index);
}

bool CViewPointListRules::HasSelection() const {
    // A null record counts as no selection, so the changes below never dereference one.
    return m_selection >= 0 && m_doc.ViewPoints()[m_selection] != nullptr;
}

void CViewPointListRules::View() {
    I3DView* view = m_doc.Get3DView();
    // Without a 3D view, or with nothing selected, the camera stays where it is.
    if (!HasSelection() || view == nullptr) {
        return;
    }
    const ViewPointRecord& point = *m_doc.ViewPoints()[m_selection];
    view->SetCameraPosition(point.x, point.y, point.z);
    view->SetCameraAngles(point.heading, point.pitch);
    // Looks from the eye along the new angles.
    view->UpdateCamera();
    m_doc.StoreCameraPlanPose();
    m_doc.UpdateAllViews(kFullRefreshHint);
}

void CViewPointListRules::Rename() {
    if (!HasSelection()) {
        return;
    }
    ViewPointRecord& point = *m_doc.ViewPoints()[m_selection];
    // The name rules see the whole list for the duplicate check, and start on the current name, so
    // keeping it is accepted.
    CViewPointNameRules name(CViewPointNameRules::kRenameCaption, m_doc.ViewPoints());
    name.SetName(point.name);
    // A cancelled dialog leaves the name and the modified flag untouched.
    if (!RunDialog(name)) {
        return;
    }
    point.name = name.GetName();
    m_doc.SetDesignModified(1);
    Refill(m_selection);
}

void CViewPointListRules::Delete() {
    if (!HasSelection()) {
        return;
    }
    auto& points = m_doc.ViewPoints();
    const std::string question = "您確定要移除定位點: " + points[m_selection]->name + " ?";
    if (ShowMessage(question, PromptButtons::OkCancel, PromptIcon::Warning) ==
        PromptAnswer::Cancel) {
        return;
    }
    points.erase(points.begin() + m_selection);
    m_doc.SetDesignModified(1);
    Refill(m_selection);
}

void CViewPointListRules::MoveUp() {
    // Neither the first entry nor an empty selection can move up.
    if (m_selection <= 0) {
        return;
    }
    SwapViewPoints(m_selection, m_selection - 1);
    m_doc.SetDesignModified(1);
    // The selection follows the moved entry to its new index.
    Refill(m_selection - 1);
}

void CViewPointListRules::MoveDown() {
    auto& points = m_doc.ViewPoints();
    if (m_selection < 0 || m_selection + 1 >= static_cast<int>(points.size())) {
        return;
    }
    SwapViewPoints(m_selection, m_selection + 1);
    m_doc.SetDesignModified(1);
    Refill(m_selection + 1);
}

void CViewPointListRules::SwapViewPoints(int first, int second) {
    ViewPointList& points = m_doc.ViewPoints();
    std::swap(points[first], points[second]);
}

void CViewPointListRules::DeleteAll() {
    m_doc.ViewPoints().clear();
    m_doc.SetDesignModified(1);
    // With the list cleared, -1 >= 0 is false, so Select(-1) leaves nothing selected.
    Refill(-1);
}
