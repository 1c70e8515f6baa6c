/*
 * Switches the document between its normal camera and a top-down plan camera, and writes the
 * status line for whatever is currently picked. ToggleTopView saves the camera pose into
 * m_pSavedCamera before it moves the camera overhead, and brings that pose back on the next call,
 * with m_topView tracking which state is active. ShowPickedStatus visits each picked kind and
 * passes a line to ShowPickedLine, which also keeps that line in m_pickedStatusText. That kept
 * copy lets a later call clear the status only while it still shows the document's own
 * picked-object line.
 */
#include <algorithm>
#include <memory>
#include <optional>
#include <string>

#include "document/CameraPose.h"
#include "document/DocumentViews.h"
#include "document/HousDoc.h"
#include "foundation/TextFormat.h"
#include "objects/3DObject.h"
#include "objects/WallObject.h"

namespace {

// Just under a quarter turn: straight down would leave the camera's up
// vector undefined.
constexpr double kTopViewPitch = 1.57079630001;
constexpr double kDegreesPerRadian = 57.2957763671875;

// Made on first use and marked unset, so that a restore before any save
// leaves the camera alone.
CameraPose& SavedPose(std::shared_ptr<CameraPose>& pose) {
    // The pose is shared, so the document creates it at most once; each later call returns the
    // same object.
    if (pose == nullptr) {
        pose = std::make_shared<CameraPose>();
        pose->unset = 1;
    }
    return *pose;
}

// Shows x, then z negated, then y, followed by heading, elevation and roll, each converted from
// radians with kDegreesPerRadian.
std::string FormatPlacement(const C3DObject& object) {
    const gfx::Vector3 position = object.GetPosition();
    return FormatString(
        "位置(%.1f, %.1f) 高度%.1f公分 方向角%.1f度 仰角%.1f度 側角%.1f度", double(position.x),
        double(-position.z), double(position.y), object.GetHeading() * kDegreesPerRadian,
        object.GetElevation() * kDegreesPerRadian, object.GetRoll() * kDegreesPerRadian);
}

// Folder name, object name and object number come before the placement text; the number is printed
// with no decimals.
std::string FormatLibraryObjectStatus(const C3DObject& object) {
    return object.GetLibraryFolderName() + "-" + object.GetName() +
           FormatString("-%.0f    ", object.GetObjectNumber()) + FormatPlacement(object);
}

}  // namespace

// Clearing unset here is what lets RestoreSavedCamera act, so at least one save must come before a
// restore.
void CHousDoc::SaveCameraForTopView() {
    CameraPose& pose = SavedPose(m_pSavedCamera);
    const CameraPosition eye = GetCameraPosition();
    pose.unset = 0;
    pose.heading = GetCameraHeading();
    pose.pitch = GetCameraPitch();
    pose.x = eye.x;
    pose.y = eye.y;
    pose.z = eye.z;
}

// StoreCameraPlanPose runs after angles and position are both set, so it records the restored
// pose.
void CHousDoc::RestoreSavedCamera() {
    const CameraPose& pose = SavedPose(m_pSavedCamera);
    if (pose.unset != 0) {
        return;
    }
    SetCameraAngles(pose.heading, pose.pitch);
    SetCameraPosition(pose.x, pose.y, pose.z);
    StoreCameraPlanPose();
}

// m_topView is 0 when the normal camera is active; each call flips it and refreshes all views
// either way.
void CHousDoc::ToggleTopView() {
    if (m_topView == 0) {
        SaveCameraForTopView();
        const int length = m_settings.length;
        const int width = m_settings.width;
        const int larger = std::max(length, width);
        // High enough to take in the whole plan and the walls' height.
        const double height = (m_wallTop - m_wallBottom) * 0.7692307692308 +
                              (m_levelScale * larger - 10.0) * 6.0 + larger * 0.5 + 90.0;
        SetCameraAngles(0.0, kTopViewPitch);
        // The integer sizes are divided before the float conversion, so a length of 1003 gives x =
        // 250 and a width of 800 gives z = -200.
        SetCameraPosition(static_cast<float>(length / 4), static_cast<float>(height),
                          static_cast<float>(-(width / 4)));
        // On entry the camera-moved hint goes out before the full refresh at the end, so views
        // that follow the camera see the move first.
        UpdateAllViews(kCameraMovedHint);
        m_topView = 1;
    } else {
        RestoreSavedCamera();
        m_topView = 0;
    }
    UpdateAllViews(kFullRefreshHint);
    UpdateCameraStatusText();
}

// ---- Picked-object status

void CHousDoc::ShowPickedLine(std::string text) {
    // The copy kept here is what ShowPickedStatus compares against the view's text before it
    // blanks the line.
    SetStatusText(text);
    m_pickedStatusText = std::move(text);
}

void CHousDoc::ShowPickedObjectStatus(const C3DObject& model) {
    ShowPickedLine(FormatLibraryObjectStatus(model));
}

void CHousDoc::ShowPickedPhotoStatus(const C3DObject& photo) {
    ShowPickedLine(FormatLibraryObjectStatus(photo));
}

void CHousDoc::ShowPickedTextStatus(const C3DObject& text) {
    ShowPickedLine(text.GetName() + "   " + FormatPlacement(text));
}

// Writes nothing unless the surface is a wall, a 3D view exists, it reports a picked triangle, and
// that triangle maps to a face material index of 0 or more.
void CHousDoc::ShowPickedSurfaceStatus(const C3DObject& surface) {
    const auto* wall = dynamic_cast<const CWallObject*>(&surface);
    const std::optional<int> triangle =
        m_p3DView != nullptr ? m_p3DView->GetPickedTriangle(surface) : std::nullopt;
    const int part = wall != nullptr && triangle ? wall->GetFaceMaterialIndex(*triangle) : -1;
    if (part < 0) {
        return;
    }
    ShowPickedLine(surface.GetName() + "  " + surface.GetDescription() +
                   wall->FormatPickedFaceSize(part));
}

// Every kind found writes the status line in turn, so the last kind found in this order decides
// what stays shown.
void CHousDoc::ShowPickedStatus() {
    if (const C3DObject* model = GetPickedObject(PickedKind::Model)) {
        ShowPickedObjectStatus(*model);
    }
    for (const PickedKind kind : {PickedKind::Wall, PickedKind::Floor, PickedKind::Ceiling}) {
        if (const C3DObject* surface = GetPickedObject(kind)) {
            ShowPickedSurfaceStatus(*surface);
        }
    }
    if (const C3DObject* photo = GetPickedObject(PickedKind::Photo)) {
        ShowPickedPhotoStatus(*photo);
    }
    if (const C3DObject* light = GetPickedObject(PickedKind::Light)) {
        ShowPickedLine(light->GetDescription());
    }
    if (const C3DObject* text = GetPickedObject(PickedKind::Text3D)) {
        ShowPickedTextStatus(*text);
    }
    m_pTopPickedObject = GetPickedObject();
    // An object deleted, replaced or closed with its design must not stay
    // named; a line written since by anything else stays.
    if (m_pTopPickedObject == nullptr && !m_pickedStatusText.empty()) {
        // The line is blanked only while the view still shows exactly the document's last picked
        // line.
        if (m_p3DView != nullptr && m_p3DView->GetStatusText() == m_pickedStatusText) {
            SetStatusText("");
        }
        m_pickedStatusText.clear();
    }
}
