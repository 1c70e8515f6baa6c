/*
 * Keeps the array copy dialog's values and moves the selection as a preview. InitDialog resets the
 * count and checks, and decides from the selection which controls are enabled. It strips mirror
 * images and shadows from the selected solids and calls SaveSelectionPositions, which records each
 * selected object's position, the plan shapes' levels and the plan outlines. MoveSelection always
 * places objects at their saved place plus the offsets, so it must follow a save, and repeated
 * previews never add up. OnOK alternates moving, pasting a copy and saving again, so each copy
 * steps one offset on from the one before.
 */
#include "shell/dialogs/ArrayCopyRules.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "document/DesignScene.h"
#include "document/DocumentViews.h"
#include "document/HousDoc.h"
#include "objects/2DChainShape.h"
#include "objects/2DPictureShape.h"
#include "objects/3DObject.h"
#include "objects/LightObject.h"
#include "objects/ObjectTypeCodes.h"
#include "objects/ShapeGeometryRecord.h"
#include "shell/options/OptionEditText.h"

namespace {

// The 3D types whose copies keep or drop their sources' mirror image and
// shadow; lights and photos are left as they are.
constexpr int kMirrorAndShadowTypes[] = {kModelObjectType, kText3DObjectType, kWallObjectType,
                                         kFloorObjectType, kCeilingObjectType};
// The plan shapes that move and change level with the offsets; chains move
// their members and keep their level.
constexpr int kLevelledPlanTypes[] = {kLineShapeType,    kRectShapeType,      kCircleShapeType,
                                      kCurveShapeType,   kDimensionShapeType, kTextShapeType,
                                      kDxfIconShapeType, kImageShapeType};

// An unchecked cast: callers pass only objects taken from the 3D type lists, and nothing here
// verifies the dynamic type.
C3DObject& As3D(CDesignObject* object) {
    return *static_cast<C3DObject*>(object);
}

// Puts the object's plan icon at its world x and z; an object without an icon is left alone.
// withAngle also turns the icon to the object's heading, which lights skip.
void PlaceIcon(const C3DObject& object, bool withAngle) {
    C2DPictureShape* icon = object.GetPlanIcon();
    if (icon == nullptr) {
        return;
    }
    if (withAngle) {
        icon->SetAngle(object.GetHeading());
    }
    const gfx::Vector3 position = object.GetPosition();
    icon->SetPosition(position.x, position.z);
}

}  // namespace

CArrayCopyRules::CArrayCopyRules(CHousDoc& doc, CDesignScene& scene, ArrayCopyActions actions)
    : m_doc(doc), m_scene(scene), m_actions(std::move(actions)) {}

CArrayCopyRules::~CArrayCopyRules() = default;

void CArrayCopyRules::InitDialog() {
    m_copyCount = 1;
    m_copyMirror = false;
    m_copyShadow = false;
    m_upEnabled = false;
    m_shadowEnabled = false;
    m_mirrorEnabled = false;
    // Every type code from kModelObjectType through kCeilingObjectType counts here. Any selected
    // object enables the up offset. Selected objects other than lights enable a check only when at
    // least one of them shows that shadow or mirror image.
    for (int type = kModelObjectType; type <= kCeilingObjectType; ++type) {
        for (CDesignObject* object : m_scene.Selected(type)) {
            m_upEnabled = true;
            if (type == kLightObjectType) {
                continue;
            }
            const C3DObject& solid = As3D(object);
            m_shadowEnabled = m_shadowEnabled || solid.GetShadow() != 0;
            m_mirrorEnabled = m_mirrorEnabled || solid.GetMirrorImages() != 0;
        }
    }
    // The enable flags are read before clearing, so they reflect what the sources showed; the
    // first copy then starts without mirror image and shadow.
    ClearMirror();
    ClearShadow();
    // These saved places are the base of every preview and of the first step in OnOK.
    SaveSelectionPositions();
}

float CArrayCopyRules::GetOffset(Offset which) const {
    switch (which) {
        case Offset::Right:
            return m_offsetRight;
        case Offset::Up:
            return m_offsetUp;
        case Offset::Forward:
            // Forward, and any value outside the enum, reach the return below.
            break;
    }
    return m_offsetForward;
}

std::string CArrayCopyRules::GetOffsetText(Offset which) const {
    return DecimalNumberText(GetOffset(which));
}

// Text that is not a number, or lies outside -30000..30000, returns false and leaves every offset
// as it was.
bool CArrayCopyRules::TakeOffsetText(Offset which, std::string_view text) {
    const std::optional<double> value =
        ExchangeDecimalNumberInRange(text, -kOffsetLimit, kOffsetLimit);
    if (!value) {
        return false;
    }
    // The offsets are stored as float, so the double read here is narrowed.
    const auto offset = static_cast<float>(*value);
    switch (which) {
        case Offset::Right:
            m_offsetRight = offset;
            break;
        case Offset::Up:
            m_offsetUp = offset;
            break;
        case Offset::Forward:
            m_offsetForward = offset;
            break;
    }
    return true;
}

std::string CArrayCopyRules::GetCopyCountText() const {
    return WholeNumberText(m_copyCount);
}

bool CArrayCopyRules::TakeCopyCountText(std::string_view text) {
    const std::optional<int> count = ExchangeWholeNumberInRange(text, kMinCopyCount, kMaxCopyCount);
    if (!count) {
        return false;
    }
    m_copyCount = *count;
    return true;
}

std::string CArrayCopyRules::StepOffsetText(std::string_view text, int steps) {
    // trunc drops the fraction toward zero before stepping: "12.7" stepped +1 gives "13";
    // "29999.9" stepped +5 gives 30004, clamped to "30000".
    const double whole = std::trunc(ReadDecimalNumber(text));
    const double stepped = std::clamp(whole + steps, -double{kOffsetLimit}, double{kOffsetLimit});
    return WholeNumberText(static_cast<int>(stepped));
}

std::string CArrayCopyRules::StepCopyCountText(std::string_view text, int steps) {
    // The sum is formed in long long so text near the int limit plus steps cannot overflow; "0"
    // stepped -1 gives -1, clamped to "1".
    const long long stepped = static_cast<long long>(ReadWholeNumber(text)) + steps;
    return WholeNumberText(
        static_cast<int>(std::clamp<long long>(stepped, kMinCopyCount, kMaxCopyCount)));
}

// The check acts at once on the current selection, which is the copy being previewed, and the 3D
// view is repainted to show it.
void CArrayCopyRules::SetCopyMirror(bool on) {
    m_copyMirror = on;
    if (on) {
        RestoreMirror();
    } else {
        ClearMirror();
    }
    Repaint3DView();
}

void CArrayCopyRules::SetCopyShadow(bool on) {
    m_copyShadow = on;
    if (on) {
        RestoreShadow();
    } else {
        ClearShadow();
    }
    Repaint3DView();
}

void CArrayCopyRules::Repaint3DView() {
    m_doc.Repaint3DView();
}

// Calling this twice with the same offsets gives the same result, since every object starts from
// its saved place rather than where the last preview left it.
void CArrayCopyRules::MoveSelection() {
    const float dx = m_offsetRight;
    const float dy = m_offsetUp;
    const float dz = m_offsetForward;
    // Placing rebuilds the world matrix.
    const auto place = [&](CDesignObject* object) -> C3DObject& {
        C3DObject& solid = As3D(object);
        const gfx::Vector3 saved = solid.GetSavedPosition();
        solid.SetPosition(saved.x + dx, saved.y + dy, saved.z + dz);
        return solid;
    };
    // Models also rebuild their plan icon, plan outline and shadow volume for the new place.
    for (CDesignObject* object : m_scene.Selected(kModelObjectType)) {
        C3DObject& model = place(object);
        model.UpdatePlanIcon();
        model.UpdatePlanOutline();
        model.BuildShadowVolume();
    }
    for (const int type : {kWallObjectType, kFloorObjectType, kCeilingObjectType}) {
        for (CDesignObject* object : m_scene.Selected(type)) {
            C3DObject& surface = place(object);
            surface.UpdatePlanOutline();
            surface.BuildShadowVolume();
        }
    }
    // Only lights that are CLightObject have their light updated; every light's icon moves without
    // turning.
    for (CDesignObject* object : m_scene.Selected(kLightObjectType)) {
        C3DObject& light = place(object);
        if (auto* lamp = dynamic_cast<CLightObject*>(&light)) {
            lamp->UpdateLight();
        }
        PlaceIcon(light, false);
    }
    for (CDesignObject* object : m_scene.Selected(kText3DObjectType)) {
        C3DObject& text = place(object);
        PlaceIcon(text, true);
        text.UpdatePlanOutline();
        text.BuildShadowVolume();
    }
    for (CDesignObject* object : m_scene.Selected(kPhotoObjectType)) {
        C3DObject& photo = place(object);
        PlaceIcon(photo, true);
        photo.BuildShadowVolume();
    }
    // With both horizontal offsets zero, the saved outlines of plan shapes and chain members are
    // put back, so a right or forward offset set back to zero leaves no outline from an earlier
    // preview.
    if (dx == 0.0f && dz == 0.0f) {
        for (const auto& [shape, geometry] : m_savedGeometry) {
            shape->RestoreGeometry(*geometry);
        }
    }
    // The plan's y runs against the world's z.
    for (CDesignObject* chain : m_scene.Selected(kChainShapeType)) {
        // Chains move their members across the plan but take no level change.
        chain->MoveFromSavedPosition(dx, -dz);
    }
    for (const int type : kLevelledPlanTypes) {
        for (CDesignObject* shape : m_scene.Selected(type)) {
            shape->MoveFromSavedPosition(dx, -dz);
            // The level comes from the save, or from the shape itself when it was not saved. For
            // example, with a saved level of 0, up 280 then up 300 gives 300, not 580.
            const auto saved = m_savedLevels.find(shape);
            const double level =
                saved != m_savedLevels.end() ? saved->second : shape->GetLevelHeight();
            shape->SetLevelHeight(level + dy);
        }
    }
    // Plan and 3D both changed, so every view gets a full refresh.
    m_doc.UpdateAllViews(kFullRefreshHint);
}

void CArrayCopyRules::RestoreMirror() {
    for (const int type : kMirrorAndShadowTypes) {
        for (CDesignObject* object : m_scene.Selected(type)) {
            C3DObject& solid = As3D(object);
            // Each solid takes back the mirror images its source had.
            solid.SetMirrorImages(solid.GetSourceMirrorImages());
        }
    }
}

void CArrayCopyRules::ClearMirror() {
    for (const int type : kMirrorAndShadowTypes) {
        for (CDesignObject* object : m_scene.Selected(type)) {
            As3D(object).SetMirrorImages(0);
        }
    }
}

void CArrayCopyRules::RestoreShadow() {
    for (const int type : kMirrorAndShadowTypes) {
        for (CDesignObject* object : m_scene.Selected(type)) {
            C3DObject& solid = As3D(object);
            solid.SetShadow(solid.GetSourceShadow());
            // The shadow volume is rebuilt after each shadow change so the 3D view matches it.
            solid.BuildShadowVolume();
        }
    }
}

void CArrayCopyRules::ClearShadow() {
    for (const int type : kMirrorAndShadowTypes) {
        for (CDesignObject* object : m_scene.Selected(type)) {
            C3DObject& solid = As3D(object);
            solid.SetShadow(0);
            solid.BuildShadowVolume();
        }
    }
}

// Positions are saved for every type code from models through image shapes. Levels and outlines
// are saved only for the levelled plan shapes and the members of chains.
void CArrayCopyRules::SaveSelectionPositions() {
    m_savedLevels.clear();
    for (int type = kModelObjectType; type <= kImageShapeType; ++type) {
        for (CDesignObject* object : m_scene.Selected(type)) {
            object->SavePosition();
        }
    }
    // Both stores are cleared first, so entries for an earlier selection, such as the copy before
    // a paste, do not remain.
    m_savedGeometry.clear();
    const auto saveGeometry = [this](CDesignObject* shape) {
        // A shape that gives no geometry record is not saved and so is never restored.
        if (std::unique_ptr<ShapeGeometryRecord> geometry = shape->CopyGeometry()) {
            m_savedGeometry.emplace_back(shape, std::move(geometry));
        }
    };
    for (const int type : kLevelledPlanTypes) {
        for (CDesignObject* shape : m_scene.Selected(type)) {
            m_savedLevels[shape] = shape->GetLevelHeight();
            saveGeometry(shape);
        }
    }
    for (CDesignObject* object : m_scene.Selected(kChainShapeType)) {
        if (const auto* chain = dynamic_cast<const C2DChainShape*>(object)) {
            for (C2DShape* member : chain->GetMembers()) {
                saveGeometry(member);
            }
        }
    }
}

// Trace with count 3: move, paste, save; move, paste, save; move, break. That is two pastes, and
// the k-th copy stands k offsets from its source. With count 1 there is only the move and no
// paste.
void CArrayCopyRules::OnOK() {
    for (int copy = 1;; ++copy) {
        MoveSelection();
        if (copy >= m_copyCount) {
            break;
        }
        m_actions.copyAndPaste();
        // The pasted objects become the selection, so only they get their sources' mirror image
        // and shadow back when the checks are on.
        if (m_copyMirror) {
            RestoreMirror();
        }
        if (m_copyShadow) {
            RestoreShadow();
        }
        SaveSelectionPositions();
    }
    // The floor levels, object and symbol lists, floor combo and 2D view are refreshed once, after
    // the last copy.
    m_scene.RebuildFloorLevels();
    m_scene.RefreshObjectsAndSymbols();
    m_scene.FillFloorCombo();
    m_doc.Redraw2DView();
}

// Deletes the current selection, which is the first copy that was being previewed.
void CArrayCopyRules::OnCancel() {
    m_actions.deleteSelection();
}
