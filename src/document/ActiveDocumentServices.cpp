/*
 * Answers each IDocumentServices question by looking up the active document anew, then its 3D view
 * and scene, or by forwarding to a global function of the same name. Without an active document,
 * getters return empty values, null pointers or the program's own folders, and actions do nothing;
 * a missing view or scene is handled the same way. The class keeps no state, so the answers follow
 * whichever document is active at the moment of each call.
 */
#include "document/ActiveDocumentServices.h"

#include "document/ActiveDocumentValues.h"
#include "document/DesignScene.h"
#include "document/DocumentFileSearch.h"
#include "document/HousDoc.h"
#include "foundation/ActiveDocument.h"
#include "foundation/ApplicationValues.h"
#include "objects/HistoryRecord.h"

PlanDrawOrigin CActiveDocumentServices::GetPlanDrawOrigin(const draw::DrawContext& dc) const {
    // The :: qualifier calls the global function; unqualified, the name would find this member and
    // recurse.
    return ::GetPlanDrawOrigin(&dc);
}

bool CActiveDocumentServices::Get2DViewFullDrawFlag() const {
    return ::Get2DViewFullDrawFlag();
}

draw::COLORREF CActiveDocumentServices::GetPlanColor(PlanColorSetting setting) const {
    const HousSettings& settings = GetActiveSettings();
    switch (setting) {
        case PlanColorSetting::Furniture:
            return settings.furnitureColor;
        case PlanColorSetting::Light:
            return settings.lightColor;
        case PlanColorSetting::Dxf:
            return settings.dxfColor;
        case PlanColorSetting::Photo:
            return settings.photoColor;
        case PlanColorSetting::Wall:
            return settings.wallColor;
        case PlanColorSetting::Floor:
            return settings.floorColor;
        case PlanColorSetting::Camera:
            return settings.cameraColor;
    }
    // Reached only for a value outside the listed settings; 0 then goes back as the colour.
    return 0;
}

std::string CActiveDocumentServices::Get2DIconFolder() const {
    const CHousDoc* doc = GetActiveHousDoc();
    // Without a document the folder is the program file path for 2Dicon.
    return doc != nullptr ? doc->Get2DIconFolder() : GetProgramFilePath("2Dicon");
}

void CActiveDocumentServices::AddMissingFile(std::string_view path) {
    if (CHousDoc* doc = GetActiveHousDoc()) {
        // Without a document the path is not recorded anywhere.
        doc->AddMissingFile(path);
    }
}

bool CActiveDocumentServices::HasActiveDocument() const {
    return GetActiveHousDoc() != nullptr;
}

bool CActiveDocumentServices::GetShowTexture() const {
    // The setting is stored as a number; any nonzero value means textures show.
    return GetActiveSettings().showTexture != 0;
}

SelectionBoxStyle CActiveDocumentServices::GetSelectionBoxStyle() const {
    const HousSettings& settings = GetActiveSettings();
    return {settings.rodBoxColor, settings.rodBoxStyle, settings.rodBoxThickness};
}

gfx::Vector3 CActiveDocumentServices::GetCameraEye() const {
    const CHousDoc* doc = GetActiveHousDoc();
    if (doc == nullptr) {
        // Without a document the eye is the default vector.
        return {};
    }
    const CameraPosition eye = doc->GetCameraPosition();
    return {eye.x, eye.y, eye.z};
}

gfx::VertexBuffer* CActiveDocumentServices::GetOverlayLineBuffer() const {
    const CHousDoc* doc = GetActiveHousDoc();
    I3DView* view = doc != nullptr ? doc->Get3DView() : nullptr;
    // Null when there is no document or no 3D view; callers have to check before drawing into the
    // buffer.
    return view != nullptr ? view->GetOverlayLineBuffer() : nullptr;
}

gfx::VertexBuffer* CActiveDocumentServices::GetOverlayShapeBuffer() const {
    const CHousDoc* doc = GetActiveHousDoc();
    I3DView* view = doc != nullptr ? doc->Get3DView() : nullptr;
    return view != nullptr ? view->GetOverlayShapeBuffer() : nullptr;
}

std::string CActiveDocumentServices::GetTextureFolder() const {
    const CHousDoc* doc = GetActiveHousDoc();
    return doc != nullptr ? doc->GetTextureFolder() : GetProgramFilePath("STexture");
}

std::string CActiveDocumentServices::GetPictureFolder() const {
    const CHousDoc* doc = GetActiveHousDoc();
    return doc != nullptr ? doc->GetPictureFolder() : GetProgramFilePath("STPicture");
}

std::optional<std::string> CActiveDocumentServices::LocateFile(std::string_view path,
                                                               std::string_view folder) const {
    std::string located(path);
    // LocateFileInTree rewrites located in place when it finds the file under folder; only then is
    // the new path returned.
    if (LocateFileInTree(located, folder)) {
        return located;
    }
    return std::nullopt;
}

DrawingStyle CActiveDocumentServices::GetCurrentDrawingStyle() const {
    const CHousDoc* doc = GetActiveHousDoc();
    if (doc == nullptr) {
        // Without a document every field keeps its default.
        return {};
    }
    DrawingStyle style;
    style.penStyle = doc->GetPenStyle();
    style.penWidth = doc->GetPenWidth();
    style.color = doc->Settings().lineColor;
    I3DView* view = doc->Get3DView();
    CDesignScene* scene = view != nullptr ? view->GetScene() : nullptr;
    // Floor height falls back to 0 when the document has no view or scene, while the other fields
    // still come from the document.
    style.floorHeight = scene != nullptr ? scene->GetCurrentFloorHeight() : 0.0;
    style.arrowHeadKind = doc->GetArrowHeadKind();
    return style;
}

ArrowHeadStyle CActiveDocumentServices::GetDimensionArrowHeadStyle() const {
    return ::GetDimensionArrowHeadStyle();
}

ArrowHeadStyle CActiveDocumentServices::GetLineArrowHeadStyle() const {
    return ::GetLineArrowHeadStyle();
}

TextureMappingRecord CActiveDocumentServices::GetCurrentMapping() const {
    const CHousDoc* doc = GetActiveHousDoc();
    return doc != nullptr ? doc->GetCurrentMapping() : TextureMappingRecord();
}

void CActiveDocumentServices::PushUndoRecord(std::unique_ptr<HistoryRecord> record) {
    if (CHousDoc* doc = GetActiveHousDoc()) {
        // Without a document the record is destroyed here with its unique_ptr instead of being
        // pushed.
        doc->PushUndoRecord(std::move(record));
    }
}

void CActiveDocumentServices::PickObjectAtCursor() {
    CHousDoc* doc = GetActiveHousDoc();
    if (I3DView* view = doc != nullptr ? doc->Get3DView() : nullptr) {
        // Does nothing when there is no document or no view.
        view->PickObjectUnderCursor();
    }
}

void CActiveDocumentServices::Repaint3DView() {
    CHousDoc* doc = GetActiveHousDoc();
    if (I3DView* view = doc != nullptr ? doc->Get3DView() : nullptr) {
        view->RepaintNow();
    }
}

void CActiveDocumentServices::DeselectInScene(int type, CDesignObject* object) {
    CHousDoc* doc = GetActiveHousDoc();
    I3DView* view = doc != nullptr ? doc->Get3DView() : nullptr;
    if (CDesignScene* scene = view != nullptr ? view->GetScene() : nullptr) {
        scene->DeselectObject(type, object);
    }
}

void CActiveDocumentServices::SetCameraMarkerRects(const RECT& circle, const RECT& line) {
    ::SetCameraMarkerRects(circle, line);
}
