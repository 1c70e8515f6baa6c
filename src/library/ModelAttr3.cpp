/*
 * Holds the effects page's values for one bound 3D object and writes them back as one undo step.
 * Open loads the object's overall colour, its first material's transparency and power, and the
 * mirror flag, and keeps a copy as the loaded baseline. FollowObject compares page, baseline and
 * object, so outside changes show up while unapplied edits stay. Each control handler edits
 * m_values and, when apply-at-once is on, calls Apply. Apply validates the transparency, takes a
 * snapshot, writes the colour, mirror, reflective flag, alpha and power, and commits. A mirror
 * toggle waits in m_pendingReflective until the next Apply.
 */
#include "library/ModelAttr3.h"

#include <algorithm>

#include "document/DocumentViews.h"
#include "document/HousDoc.h"
#include "foundation/ColorConversion.h"
#include "foundation/ColourChoice.h"
#include "foundation/DialogSeam.h"
#include "foundation/MaterialPresets.h"
#include "foundation/Prompt.h"
#include "foundation/TextFormat.h"
#include "library/FollowObjectValue.h"
#include "library/ModelAttr1.h"
#include "objects/3DObject.h"
#include "objects/ObjectTypeCodes.h"
#include "objects/WallObject.h"

namespace {

// Undo group number under which this page's property snapshots are taken.
constexpr int kEffectsGroup = 3;
// Defaults used by DefaultTransparency: fully opaque for a surface without mirror, half for a
// light or shadow map.
constexpr float kSurfaceAlpha = 1.0f;
constexpr float kMapAlpha = 0.5f;

// Page text with two decimals: 0.5 becomes "0.50".
std::string Hundredths(double value) {
    return FormatString("%.2f", value);
}

// Walls, floors and ceilings; the code casts all three to CWallObject.
bool IsSurface(int type) {
    return type == kWallObjectType || type == kFloorObjectType || type == kCeilingObjectType;
}

// Light and shadow maps are photos laid over a surface: they show through.
bool IsMapFolder(const std::string& folder) {
    return folder == "A01光圖" || folder == "A02陰影圖";
}

// Copies colour but not alpha, so each material keeps its own alpha until Apply's last loop sets
// it.
void CopyRgb(gfx::ColorValue& to, const gfx::ColorValue& from) {
    to.r = from.r;
    to.g = from.g;
    to.b = from.b;
}

}  // namespace

// Dropping the pending reflective flag keeps a mirror toggle made for one object from reaching the
// next object bound.
void CModelAttr3::SetObject(CHousDoc* doc, C3DObject* object) {
    m_doc = doc;
    m_object = object;
    m_pendingReflective.reset();
}

int CModelAttr3::ObjectType() const {
    return m_object != nullptr ? m_object->GetType() : kNoObjectType;
}

bool CModelAttr3::IsMirrorEnabled() const {
    return ObjectType() == kWallObjectType;
}

// Needs a bound object; uses the default material when the object has no library materials.
const gfx::Material& CModelAttr3::LibraryMaterial() const {
    const std::vector<gfx::Material>& library = m_object->GetLibraryMaterials();
    return library.empty() ? *GetDefaultMaterial() : library.front();
}

// Transparency and strength come from the first material, or from the library material when there
// is none; a first material with alpha 0.25 and power 8 shows "0.25" and "8.00".
EffectsPageValues CModelAttr3::ValuesOfObject() const {
    EffectsPageValues values;
    const gfx::Material& overall = m_object->GetObjectMaterial();
    values.swatches = {overall.ambient, overall.diffuse, overall.specular, overall.emissive};
    const bool hasMaterial = m_object->GetMaterialCount() > 0;
    const gfx::Material& first = hasMaterial ? m_object->GetMaterial(0) : LibraryMaterial();
    values.transparency = Hundredths(first.diffuse.a);
    values.strength = Hundredths(first.power);
    values.mirror = m_object->IsMirror() != 0;
    return values;
}

void CModelAttr3::Open() {
    m_material = *GetDefaultMaterial();
    if (m_object == nullptr) {
        return;
    }
    m_material = m_object->GetObjectMaterial();
    // applyColour is the page's own choice, not the object's, so it survives the reload; m_loaded
    // then becomes the baseline that FollowObject compares against.
    const bool applyColour = m_values.applyColour;
    m_values = ValuesOfObject();
    m_values.applyColour = applyColour;
    m_loaded = m_values;
}

bool CModelAttr3::FollowObject() {
    if (m_object == nullptr) {
        return false;
    }
    // Each field is followed separately; |= keeps every call running after one reports a change.
    const EffectsPageValues now = ValuesOfObject();
    bool changed =
        FollowObjectValue(m_values.swatches, m_loaded.swatches, now.swatches, SameSwatches<4>);
    changed |= FollowObjectValue(m_values.transparency, m_loaded.transparency, now.transparency);
    changed |= FollowObjectValue(m_values.strength, m_loaded.strength, now.strength);
    changed |= FollowObjectValue(m_values.mirror, m_loaded.mirror, now.mirror);
    return changed;
}

bool CModelAttr3::Apply() {
    if (m_object == nullptr || m_doc == nullptr) {
        return false;
    }
    // Whatever the person left alone is written as the object holds it now.
    FollowObject();
    // The range is checked before the snapshot, so a refused value such as 1.2 leaves no undo
    // record and writes nothing; strength is read without a range check.
    const float transparency = ReadPageNumber(m_values.transparency);
    if (transparency < 0.0f || transparency > 1.0f) {
        ShowMessage("請輸入介於 0 和 1 之間的數字。", PromptButtons::Ok, PromptIcon::Warning);
        return false;
    }
    const float strength = ReadPageNumber(m_values.strength);
    C3DObject& object = *m_object;
    // This snapshot and CommitObjectProperties below enclose every write of this apply, making it
    // one undo step.
    m_doc->SnapshotObjectProperties(object, kEffectsGroup);
    m_material.ambient = m_values.swatches[0];
    m_material.diffuse = m_values.swatches[1];
    m_material.specular = m_values.swatches[2];
    m_material.emissive = m_values.swatches[3];
    // With applyColour each material takes the swatches' RGB; alpha is left to the loop below.
    if (m_values.applyColour) {
        object.SetObjectMaterial(m_material);
        for (int i = 0; i < object.GetMaterialCount(); ++i) {
            gfx::Material material = object.GetMaterial(i);
            CopyRgb(material.diffuse, m_material.diffuse);
            CopyRgb(material.ambient, m_material.ambient);
            CopyRgb(material.specular, m_material.specular);
            CopyRgb(material.emissive, m_material.emissive);
            object.SetMaterial(i, material);
        }
    }
    object.SetMirror(m_values.mirror ? 1 : 0);
    const int type = ObjectType();
    // The flag from SetMirror is written only for walls, floors and ceilings, but is cleared
    // either way, so it applies once.
    if (m_pendingReflective && IsSurface(type)) {
        static_cast<CWallObject&>(object).SetReflective(*m_pendingReflective);
    }
    m_pendingReflective.reset();
    // The transparency goes to the mirror alpha only for walls and floors with the mirror on.
    if ((type == kWallObjectType || type == kFloorObjectType) && m_values.mirror) {
        static_cast<CWallObject&>(object).SetMirrorAlpha(transparency);
    }
    // Every material takes the same alpha and power, whether or not applyColour is set.
    for (int i = 0; i < object.GetMaterialCount(); ++i) {
        gfx::Material material = object.GetMaterial(i);
        material.diffuse.a = transparency;
        material.power = strength;
        object.SetMaterial(i, material);
    }
    object.UpdateTranslucency();
    // The colour stays the person's until it is written into the materials.
    const std::array<gfx::ColorValue, 4> loadedSwatches = m_loaded.swatches;
    m_loaded = m_values;
    if (!m_values.applyColour) {
        m_loaded.swatches = loadedSwatches;
    }
    m_doc->CommitObjectProperties(object);
    m_doc->SetDesignModified(1);
    m_doc->UpdateAllViews(kFullRefreshHint);
    return true;
}

void CModelAttr3::ApplyIfAtOnce() {
    if (m_applyAtOnce) {
        Apply();
    }
}

void CModelAttr3::ValueCommitted() {
    ApplyIfAtOnce();
}

void CModelAttr3::SetApplyAtOnce(bool on) {
    // Only a switch from off to on applies, so edits made while it was off are written then.
    const bool turnedOn = on && !m_applyAtOnce;
    m_applyAtOnce = on;
    if (turnedOn) {
        Apply();
    }
}

// Applies even when apply-at-once is off.
void CModelAttr3::SetApplyColour(bool on) {
    m_values.applyColour = on;
    Apply();
}

void CModelAttr3::SetMirror(bool on) {
    if (m_object == nullptr) {
        return;
    }
    m_values.mirror = on;
    // Turning on for a surface shows its mirror alpha; turning off shows the library alpha;
    // turning on for another type leaves the text unchanged.
    if (on && IsSurface(ObjectType())) {
        m_values.transparency =
            Hundredths(static_cast<const CWallObject*>(m_object)->GetMirrorAlpha());
    } else if (!on) {
        m_values.transparency = Hundredths(LibraryMaterial().diffuse.a);
    }
    // Set even when apply-at-once is off; it stays pending until an Apply or a new SetObject.
    m_pendingReflective = on ? 1 : 0;
    ApplyIfAtOnce();
}

void CModelAttr3::DefaultTransparency() {
    if (m_object == nullptr) {
        return;
    }
    // For surfaces the library alpha is replaced by the wall mirror constant with the mirror on,
    // otherwise 1.0; light and shadow map folders get 0.5.
    float alpha = LibraryMaterial().diffuse.a;
    if (IsSurface(ObjectType())) {
        alpha = m_values.mirror ? CWallObject::kMirrorAlpha : kSurfaceAlpha;
    } else if (IsMapFolder(m_object->GetLibraryFolderName())) {
        alpha = kMapAlpha;
    }
    m_values.transparency = Hundredths(alpha);
    ApplyIfAtOnce();
}

void CModelAttr3::DefaultStrength() {
    if (m_object == nullptr) {
        return;
    }
    m_values.strength = Hundredths(LibraryMaterial().power);
    ApplyIfAtOnce();
}

void CModelAttr3::SpinTransparency(int direction) {
    const double old = ReadPageNumber(m_values.transparency);
    // Steps of 0.01 held to 0..1: "0.99" up gives "1.00", and "1.00" up stays at 1.0.
    const double value = std::clamp(old + (direction > 0 ? 0.01 : -0.01), 0.0, 1.0);
    m_values.transparency = Hundredths(value);
    // At a limit the click changes nothing, and leaves no undo step.
    if (value != old) {
        ApplyIfAtOnce();
    }
}

void CModelAttr3::SpinStrength(int direction) {
    // Steps of 0.1 with no limit, so "0.05" down gives "-0.05"; every click applies.
    m_values.strength =
        Hundredths(ReadPageNumber(m_values.strength) + (direction > 0 ? 0.1 : -0.1));
    ApplyIfAtOnce();
}

void CModelAttr3::ChooseSwatchColour(Swatch swatch) {
    if (m_object == nullptr) {
        return;
    }
    // The Swatch enum runs in the same order as the swatches array, ambient to emissive.
    gfx::ColorValue& colour = m_values.swatches[static_cast<std::size_t>(swatch)];
    ColourChoice choice{ColorValueToColorRef(colour)};
    const C3DObject* bound = m_object;
    // The dialog is modal; if another object was bound in the meantime, the choice is dropped.
    if (!RunDialog(choice) || m_object != bound) {
        return;
    }
    colour = ColorRefToColorValue(choice.colour);
    // The dialog gives no alpha, so the swatch is made opaque.
    colour.a = 1.0f;
    ApplyIfAtOnce();
}
