/*
 * Edits one 3D object's name, place, size, angles, price and note through the texts of a page.
 * Open fixes a photo's or slab's thickness, loads the texts from the object and keeps a copy for
 * Restore. Spins, defaults and angle buttons only rewrite texts. Apply parses every text back into
 * the object between a document snapshot and commit. With apply-at-once on, each of these edits
 * ends in Apply. The accepted size texts and the restored-sizes flag carry state from one Apply to
 * the next.
 */
#include "library/ModelAttr1.h"

#include <cmath>

#include "document/DesignScene.h"
#include "document/DocumentViews.h"
#include "document/HousDoc.h"
#include "foundation/EditValidation.h"
#include "foundation/GeometryMath.h"
#include "foundation/TextFormat.h"
#include "library/OwnUndoStep.h"
#include "objects/2DPictureShape.h"
#include "objects/3DObject.h"
#include "objects/ObjectTypeCodes.h"
#include "objects/PhotoObject.h"
#include "objects/WallObject.h"

namespace {

// Below this a size counts as none: it is neither applied nor divided by.
constexpr float kSmallestSize = 0.0001f;
// Open writes this thickness on a photo's depth axis and kSlabHeight on a floor's or ceiling's
// height axis.
constexpr float kPhotoDepth = 0.05f;
constexpr float kSlabHeight = 0.1f;
// DefaultSize multiplies a 3D text's extent by this; other non-photo kinds use 1.
constexpr float kText3DDefaultScale = 50.0f;

// Axes of the extent and real-size arrays.
constexpr int kAxisX = 0;
// Depth is index 1 and height index 2, so the arrays run width, depth, height rather than x, y, z.
constexpr int kAxisZ = 1;
constexpr int kAxisY = 2;

// One decimal, as the page shows places, sizes and angles: 12.345 gives "12.3".
std::string Tenths(double value) {
    return FormatString("%.1f", value);
}

// Null when the document has no 3D view, so callers check before using the scene.
CDesignScene* SceneOf(const CHousDoc& doc) {
    I3DView* view = doc.Get3DView();
    return view != nullptr ? view->GetScene() : nullptr;
}

bool IsSlab(int type) {
    return type == kFloorObjectType || type == kCeilingObjectType;
}

// Adds or removes one turn only: -1 gives 359 and 360 gives 0, but a typed 721 gives 361.
double WrapDegrees(double degrees) {
    if (degrees < 0.0) {
        degrees += 360.0;
    } else if (degrees >= 360.0) {
        degrees -= 360.0;
    }
    return degrees;
}

// An emptied box is filled with "0" before Apply reads it, so the page shows the value applied.
void ZeroWhenEmpty(std::string& text) {
    if (text.empty()) {
        text = "0";
    }
}

// The scale that makes an extent appear at the wanted size: size 200 on extent 50 gives 4. A zero
// extent gives 1 instead of a division by zero.
float ScaleFor(float size, float extent) {
    return extent != 0.0f ? size / extent : 1.0f;
}

}  // namespace

// Keeps the leading run of sign, digit, dot, exponent and blank characters, then cuts at any x.
// "12.5cm" reads 12.5. Any non-finite result reads as 0.
float ReadPageNumber(const std::string& text) {
    // Only the decimal forms atof read: strtod's hex, "nan" and "inf" stop
    // at their first letter and read as 0.
    const std::size_t end = text.find_first_not_of(" \t+-.0123456789eE");
    const std::string number = text.substr(0, end);
    const std::size_t x = number.find_first_of("xX");
    const float value = ParseFloatText(number.substr(0, x));
    return std::isfinite(value) ? value : 0.0f;
}

// 2.25 becomes 22.5, rounds to 23 and gives 2.3.
double RoundToTenth(double value) {
    return std::round(value * 10.0) / 10.0;
}

// Only rebinds: the texts keep their old values until Open or LoadFromObject reads the new object.
void CModelAttr1::SetObject(CHousDoc* doc, C3DObject* object) {
    m_doc = doc;
    m_object = object;
}

// Reports kNoObjectType when nothing is bound, so the editability queries work without an object.
int CModelAttr1::ObjectType() const {
    return m_object != nullptr ? m_object->GetType() : kNoObjectType;
}

bool CModelAttr1::IsDepthEditable() const {
    return ObjectType() != kPhotoObjectType;
}

bool CModelAttr1::IsHeightEditable() const {
    return !IsSlab(ObjectType());
}

bool CModelAttr1::IsFacingEditable() const {
    return ObjectType() == kPhotoObjectType;
}

// Walls, floors and ceilings get no move-axis choice.
bool CModelAttr1::IsMoveAxisEditable() const {
    const int type = ObjectType();
    return type != kWallObjectType && !IsSlab(type);
}

void CModelAttr1::Open() {
    if (m_object == nullptr) {
        return;
    }
    if (ObjectType() == kPhotoObjectType) {
        m_object->SetThickness(kAxisZ, kPhotoDepth);
    } else if (IsSlab(ObjectType())) {
        m_object->SetThickness(kAxisY, kSlabHeight);
    }
    // Rebuilt after the thickness change and before the texts are read, so they show the fixed
    // thickness.
    m_object->UpdateWorldMatrix();
    LoadFromObject();
    m_restore = m_texts;
    // The exact floats are kept because the texts round to a tenth. Apply puts these back after
    // Restore.
    m_restoreSize = m_object->GetRealSize();
    m_acceptedWidth = m_texts.width;
    m_acceptedDepth = m_texts.depth;
    m_acceptedHeight = m_texts.height;
}

// Clears the restored flag because the texts now come from the object and not from Restore.
void CModelAttr1::LoadFromObject() {
    if (m_object == nullptr) {
        return;
    }
    m_sizesRestored = false;
    const C3DObject& object = *m_object;
    const gfx::Vector3 position = object.GetPosition();
    const std::array<float, 3>& size = object.GetRealSize();
    m_texts.name = object.GetName();
    m_texts.number = FormatString("%g", object.GetObjectNumber());
    // Position (10, 30, -20) shows x "10.0", y "20.0", z "30.0".
    m_texts.x = Tenths(position.x);
    m_texts.y = Tenths(-position.z);
    m_texts.z = Tenths(position.y);
    m_texts.width = Tenths(size[kAxisX]);
    m_texts.depth = Tenths(size[kAxisZ]);
    m_texts.height = Tenths(size[kAxisY]);
    // Angles are held in radians and shown in degrees.
    m_texts.heading = Tenths(object.GetHeading() * kDegreesPerRadian);
    m_texts.elevation = Tenths(object.GetElevation() * kDegreesPerRadian);
    m_texts.roll = Tenths(object.GetRoll() * kDegreesPerRadian);
    m_texts.price = FormatString("%.2f", static_cast<double>(object.GetPrice()));
    m_texts.note = object.GetNote();
    m_texts.facing = object.IsFacingViewer() != 0;
    m_texts.moveAxis = object.GetMoveAxisMode();
}

// Checks width, then depth, then height, against the object's current size. The first one changed
// by more than kSmallestSize drives the others. Photos link width and height, slabs link width and
// depth, and other kinds link all three. Old 100 x 50 x 200 with width typed as 150 gives depth
// 75.0 and height 300.0.
void CModelAttr1::KeepProportions(float& width, float& depth, float& height) const {
    const std::array<float, 3>& old = m_object->GetRealSize();
    const auto edited = [](float now, float before) {
        return std::fabs(now - before) > kSmallestSize;
    };
    // An old size of (nearly) nothing has no proportion to keep.
    const auto follow = [](float& derived, float oldDerived, float driver, float oldDriver) {
        if (oldDriver >= kSmallestSize) {
            derived = static_cast<float>(RoundToTenth(oldDerived * driver / oldDriver));
        }
    };
    const int type = ObjectType();
    if (type == kPhotoObjectType) {
        if (edited(width, old[kAxisX])) {
            follow(height, old[kAxisY], width, old[kAxisX]);
        } else if (edited(height, old[kAxisY])) {
            follow(width, old[kAxisX], height, old[kAxisY]);
        }
    } else if (IsSlab(type)) {
        if (edited(width, old[kAxisX])) {
            follow(depth, old[kAxisZ], width, old[kAxisX]);
        } else if (edited(depth, old[kAxisZ])) {
            follow(width, old[kAxisX], depth, old[kAxisZ]);
        }
    } else if (edited(width, old[kAxisX])) {
        follow(depth, old[kAxisZ], width, old[kAxisX]);
        follow(height, old[kAxisY], width, old[kAxisX]);
    } else if (edited(depth, old[kAxisZ])) {
        follow(width, old[kAxisX], depth, old[kAxisZ]);
        follow(height, old[kAxisY], depth, old[kAxisZ]);
    } else if (edited(height, old[kAxisY])) {
        follow(width, old[kAxisX], height, old[kAxisY]);
        follow(depth, old[kAxisZ], height, old[kAxisY]);
    }
}

// True only after Restore while all three size texts still equal the restore copy. Typing any size
// ends it.
bool CModelAttr1::ShowsRestoredSizes() const {
    return m_sizesRestored && m_texts.width == m_restore.width &&
           m_texts.depth == m_restore.depth && m_texts.height == m_restore.height;
}

// Resizes the plan icon only for models and photos. A model's icon is width by depth, a photo's is
// width by width. Both are rounded to whole units, so 120.6 becomes 121. The outline is refreshed
// for every kind.
void CModelAttr1::PlaceSymbolAndOutline(float width, float depth) {
    const int type = ObjectType();
    C2DPictureShape* icon = m_object->GetPlanIcon();
    if (icon != nullptr && (type == kModelObjectType || type == kPhotoObjectType)) {
        m_object->UpdatePlanIcon();
        const float symbolDepth = type == kModelObjectType ? depth : width;
        icon->SetSize(static_cast<int32_t>(std::lround(width)),
                      static_cast<int32_t>(std::lround(symbolDepth)));
    }
    m_object->UpdatePlanOutline();
}

bool CModelAttr1::Apply() {
    if (m_object == nullptr || m_doc == nullptr) {
        return false;
    }
    C3DObject& object = *m_object;
    // Taken before anything changes, so the commit at the end can compare against it.
    m_doc->SnapshotObjectProperties(object, 1);

    // A size of nothing is not applied: the last accepted one comes back.
    const auto readSize = [](std::string& text, const std::string& accepted) {
        // A width of "0" or "abc" reads below kSmallestSize. The text then becomes the last
        // accepted one, for example "120.0", and 120 is used.
        float value = ReadPageNumber(text);
        if (value < kSmallestSize) {
            text = accepted;
            value = ReadPageNumber(text);
        }
        return value;
    };
    float width = readSize(m_texts.width, m_acceptedWidth);
    float depth = readSize(m_texts.depth, m_acceptedDepth);
    float height = readSize(m_texts.height, m_acceptedHeight);
    for (std::string* text : {&m_texts.x, &m_texts.y, &m_texts.z, &m_texts.heading,
                              &m_texts.elevation, &m_texts.roll, &m_texts.price}) {
        ZeroWhenEmpty(*text);
    }

    // The reverse of LoadFromObject: page y goes back negated into 3D z, and page z into 3D y.
    object.SetPosition(ReadPageNumber(m_texts.x), ReadPageNumber(m_texts.z),
                       -ReadPageNumber(m_texts.y));
    // Restored sizes are the object's own: no proportion reshapes them.
    if (ShowsRestoredSizes()) {
        width = m_restoreSize[kAxisX];
        depth = m_restoreSize[kAxisZ];
        height = m_restoreSize[kAxisY];
    } else if (m_proportional) {
        KeepProportions(width, depth, height);
        m_texts.width = Tenths(width);
        m_texts.depth = Tenths(depth);
        m_texts.height = Tenths(height);
    }
    const std::array<float, 3>& extent = object.GetExtent();
    // SetScale gets width, height, depth in that order, each being the wanted size over the
    // model's extent on that axis.
    object.SetScale(ScaleFor(width, extent[kAxisX]), ScaleFor(height, extent[kAxisY]),
                    ScaleFor(depth, extent[kAxisZ]));
    const auto radians = [](const std::string& text) {
        return static_cast<float>(ReadPageNumber(text) / kDegreesPerRadian);
    };
    object.SetRotation(radians(m_texts.heading), radians(m_texts.elevation), radians(m_texts.roll));
    object.SetName(m_texts.name);
    object.SetObjectNumber(ReadPageNumber(m_texts.number));
    object.SetPrice(ReadPageNumber(m_texts.price));
    object.SetNote(m_texts.note);
    object.SetMoveAxisMode(m_texts.moveAxis);
    object.SetFacingViewer(m_texts.facing ? 1 : 0);
    object.UpdateWorldMatrix();
    // Receives the final sizes, after a restore or proportion change.
    PlaceSymbolAndOutline(width, depth);
    // The doors and windows of a surface stand in its openings as it now
    // stands, or the next reading would find them out of their openings.
    if (auto* surface = dynamic_cast<CWallObject*>(&object)) {
        surface->UpdateOpeningModels();
    }

    // The sizes just applied become the fallback for the next entry read as zero. Clearing the
    // flag lets later edits reshape sizes again.
    m_acceptedWidth = m_texts.width;
    m_acceptedDepth = m_texts.depth;
    m_acceptedHeight = m_texts.height;
    m_sizesRestored = false;
    m_doc->CommitObjectProperties(object);
    m_doc->SetDesignModified(1);
    m_doc->UpdateAllViews(kFullRefreshHint);
    return true;
}

// Apply's result is dropped. With nothing bound the call does nothing.
void CModelAttr1::ApplyIfAtOnce() {
    if (m_applyAtOnce) {
        Apply();
    }
}

void CModelAttr1::ValueCommitted() {
    ApplyIfAtOnce();
}

// Applies only on the change from off to on. Setting it on while it is already on does nothing.
void CModelAttr1::SetApplyAtOnce(bool on) {
    const bool turnedOn = on && !m_applyAtOnce;
    m_applyAtOnce = on;
    if (turnedOn) {
        Apply();
    }
}

// Roll, and any value outside the listed cases, gives the roll text.
std::string& CModelAttr1::TextOf(Field field) {
    switch (field) {
        case Field::X:
            return m_texts.x;
        case Field::Y:
            return m_texts.y;
        case Field::Z:
            return m_texts.z;
        case Field::Width:
            return m_texts.width;
        case Field::Depth:
            return m_texts.depth;
        case Field::Height:
            return m_texts.height;
        case Field::Heading:
            return m_texts.heading;
        case Field::Elevation:
            return m_texts.elevation;
        case Field::Roll:
            break;
    }
    return m_texts.roll;
}

// Size spins are never checked against the lock. The text is rewritten with one decimal even when
// apply-at-once is off. Heading 359.5 spun up becomes 360.5 and wraps to 0.5.
bool CModelAttr1::Spin(Field field, int direction) {
    if (m_object == nullptr) {
        return false;
    }
    const bool isSize = field == Field::Width || field == Field::Depth || field == Field::Height;
    if (!isSize && m_doc != nullptr) {
        CDesignScene* scene = SceneOf(*m_doc);
        if (scene != nullptr && scene->RefuseLockedSurfaceMove()) {
            return false;
        }
    }
    const bool isAngle =
        field == Field::Heading || field == Field::Elevation || field == Field::Roll;
    std::string& text = TextOf(field);
    double value = ReadPageNumber(text) + (direction > 0 ? 1.0 : -1.0);
    if (isAngle) {
        value = WrapDegrees(value);
    }
    text = Tenths(value);
    ApplyIfAtOnce();
    return true;
}

// Photos take their pixel size as width and height and keep their depth; a zero pixel size changes
// nothing. Other kinds take the model extent, so a 3D text 2 units wide gets "100.0".
void CModelAttr1::DefaultSize() {
    if (m_object == nullptr) {
        return;
    }
    const int type = ObjectType();
    const std::array<float, 3>& extent = m_object->GetExtent();
    if (type == kPhotoObjectType) {
        const std::array<int, 2>& pixels =
            static_cast<const CPhotoObject*>(m_object)->GetPixelSize();
        if (pixels[0] > 0 && pixels[1] > 0) {
            m_texts.width = Tenths(pixels[0]);
            m_texts.height = Tenths(pixels[1]);
        }
    } else {
        const float factor = type == kText3DObjectType ? kText3DDefaultScale : 1.0f;
        m_texts.width = Tenths(extent[kAxisX] * factor);
        m_texts.depth = Tenths(extent[kAxisZ] * factor);
        m_texts.height = Tenths(extent[kAxisY] * factor);
    }
    ApplyIfAtOnce();
}

void CModelAttr1::ZeroAngles() {
    m_texts.heading = m_texts.elevation = m_texts.roll = "0.0";
    ApplyIfAtOnce();
}

// Each angle goes to the nearest multiple of 90 and is shown as a whole number. 134 gives 90, 136
// gives 180, and -45 rounds away from zero to -90.
void CModelAttr1::RightAngles() {
    for (std::string* angle : {&m_texts.heading, &m_texts.elevation, &m_texts.roll}) {
        const double turned = std::round(ReadPageNumber(*angle) / 90.0) * 90.0;
        *angle = FormatString("%d", static_cast<int>(turned));
    }
    ApplyIfAtOnce();
}

// The object number and move-axis choice keep what the page shows now; everything else goes back
// to the copy Open took. The flag makes Apply use the exact sizes kept by Open. The at-once apply
// runs inside ApplyAsOwnUndoStep with the document.
void CModelAttr1::Restore() {
    const std::string number = m_texts.number;
    const int moveAxis = m_texts.moveAxis;
    m_texts = m_restore;
    m_texts.number = number;
    m_texts.moveAxis = moveAxis;
    m_sizesRestored = true;
    ApplyAsOwnUndoStep(m_doc, [this] { ApplyIfAtOnce(); });
}
