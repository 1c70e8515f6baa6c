/*
 * Holds the shadow page's edited state for one bound object: the receiver flag, the shadow colour
 * and depth text read from the 3D view, and the split of the scene's lights into the object's
 * shadow lights and the rest (m_others). Open takes and commits a snapshot and then Load reads the
 * values and FillLightLists rebuilds both lists. FollowObject refreshes the page from the object
 * and view, comparing against the m_loaded* fields that Load and Apply set. Every edit goes
 * through ApplyIfAtOnce, which calls Apply only while apply-at-once is on. m_acceptedDepth holds
 * the last depth text that passed the 0..1 check, and Apply writes that text rather than m_depth.
 */
#include "library/ModelAttr5.h"

#include <algorithm>
#include <cmath>

#include "document/DesignScene.h"
#include "document/DocumentViews.h"
#include "document/HousDoc.h"
#include "foundation/ColourChoice.h"
#include "foundation/DialogSeam.h"
#include "foundation/Prompt.h"
#include "foundation/TextFormat.h"
#include "library/FollowObjectValue.h"
#include "library/ModelAttr1.h"
#include "objects/3DObject.h"
#include "objects/LightObject.h"
#include "objects/ObjectTypeCodes.h"

namespace {

// The property group under which this page's snapshots are taken, the same in Open and Apply.
constexpr int kShadowGroup = 5;
// The scale between a 0..1 colour channel and a 0..255 byte; for example 0.5 becomes 127 after the
// cast, and 127 comes back as about 0.498.
constexpr float kByte = 255.0f;

// Two decimals, so a view depth of 0.456 shows as "0.46"; every depth text that is loaded,
// followed or spun has this form.
std::string FormatDepth(double depth) {
    return FormatString("%0.2f", depth);
}

I3DView* ViewOf(const CHousDoc* doc) {
    return doc != nullptr ? doc->Get3DView() : nullptr;
}

// Returns an empty list when there is no document, view or scene, so fills and moves then see no
// lights.
std::vector<CDesignObject*> SceneLights(const CHousDoc* doc) {
    I3DView* view = ViewOf(doc);
    CDesignScene* scene = view != nullptr ? view->GetScene() : nullptr;
    return scene != nullptr ? scene->Objects(kLightObjectType) : std::vector<CDesignObject*>{};
}

// One row per light in the vector's order, so row n of a list is entry n of the vector that the
// moves index.
std::vector<std::string> RowsOf(const std::vector<C3DObject*>& lights) {
    std::vector<std::string> rows;
    rows.reserve(lights.size());
    for (const C3DObject* light : lights) {
        rows.push_back(static_cast<const CLightObject*>(light)->FormatLightName());
    }
    return rows;
}

// The rows, each once, from top to bottom; rows outside the list are left out.
std::vector<int> SortedRows(std::vector<int> rows, std::size_t count) {
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    std::erase_if(rows, [count](int row) { return row < 0 || row >= static_cast<int>(count); });
    return rows;
}

}  // namespace

void CModelAttr5::SetObject(CHousDoc* doc, C3DObject* object) {
    m_doc = doc;
    m_object = object;
    if (object == nullptr) {
        // Binding a new object does not rebuild m_others; Open or FillLightLists does that.
        m_others.clear();
    }
}

void CModelAttr5::Open() {
    if (m_object == nullptr || m_doc == nullptr) {
        return;
    }
    m_doc->SnapshotObjectProperties(*m_object, kShadowGroup);
    m_doc->CommitObjectProperties(*m_object);
    Load();
}

void CModelAttr5::Load() {
    if (m_object == nullptr) {
        return;
    }
    // Without a view, colour and depth keep their previous values, but those still become the
    // loaded baseline below.
    if (I3DView* view = ViewOf(m_doc)) {
        const std::array<float, 4> colour = view->GetShadowColour();
        m_colour = {colour[0], colour[1], colour[2]};
        m_depth = FormatDepth(colour[3]);
    }
    m_acceptedDepth = m_depth;
    m_receiver = m_object->GetShadowReceiver() != 0;
    m_loadedColour = m_colour;
    m_loadedDepth = m_depth;
    m_loadedReceiver = m_receiver;
    FillLightLists();
}

bool CModelAttr5::FollowObject() {
    if (m_object == nullptr) {
        return false;
    }
    // Both copies are taken before the refresh, so the return can tell whether FillLightLists
    // changed the left list or dropped lights from the object's shadow lights.
    const std::vector<C3DObject*> others = m_others;
    const std::vector<C3DObject*> shadowLights = m_object->GetShadowLights();
    bool changed = FollowObjectValues();
    FillLightLists();
    return changed || others != m_others || shadowLights != m_object->GetShadowLights();
}

bool CModelAttr5::FollowObjectValues() {
    bool changed =
        FollowObjectValue(m_receiver, m_loadedReceiver, m_object->GetShadowReceiver() != 0);
    if (I3DView* view = ViewOf(m_doc)) {
        const std::array<float, 4> colour = view->GetShadowColour();
        changed |= FollowObjectValue(m_colour, m_loadedColour, {colour[0], colour[1], colour[2]});
        // A followed depth also becomes the accepted one, so a later refused entry falls back to
        // it.
        if (FollowObjectValue(m_depth, m_loadedDepth, FormatDepth(colour[3]))) {
            m_acceptedDepth = m_depth;
            changed = true;
        }
    }
    return changed;
}

// The first pass puts every scene light that is not a shadow light into m_others, in scene order.
// The second pass rebuilds the shadow lights from the remaining scene lights. For example, scene
// [A,B,C] with shadow lights [C,X] gives others [A,B] and shadow lights [C]: X is dropped because
// it is not in the scene, and the order follows the scene.
void CModelAttr5::FillLightLists() {
    m_others.clear();
    if (m_object == nullptr) {
        return;
    }
    const std::vector<CDesignObject*> lights = SceneLights(m_doc);
    const std::vector<C3DObject*>& shadowLights = m_object->GetShadowLights();
    for (CDesignObject* item : lights) {
        auto* light = static_cast<C3DObject*>(item);
        if (std::find(shadowLights.begin(), shadowLights.end(), light) == shadowLights.end()) {
            m_others.push_back(light);
        }
    }
    std::vector<C3DObject*> kept;
    for (CDesignObject* item : lights) {
        auto* light = static_cast<C3DObject*>(item);
        if (std::find(m_others.begin(), m_others.end(), light) == m_others.end()) {
            kept.push_back(light);
        }
    }
    m_object->ShadowLights() = std::move(kept);
}

std::vector<std::string> CModelAttr5::GetOtherRows() const {
    return RowsOf(m_others);
}

std::vector<std::string> CModelAttr5::GetShadowRows() const {
    return m_object != nullptr ? RowsOf(m_object->GetShadowLights()) : std::vector<std::string>{};
}

bool CModelAttr5::Apply() {
    if (m_object == nullptr || m_doc == nullptr) {
        return false;
    }
    // Whatever the person left alone is written as it is held now.
    FollowObjectValues();
    // A refused depth returns before any snapshot is taken, so it leaves no undo step.
    if (!AcceptDepth()) {
        return false;
    }
    C3DObject& object = *m_object;
    m_doc->SnapshotObjectProperties(object, kShadowGroup);
    object.SetShadowReceiver(m_receiver ? 1 : 0);
    // AcceptDepth has just made m_acceptedDepth equal to m_depth, so this is the depth the person
    // typed.
    const std::array<float, 4> colour = {m_colour[0], m_colour[1], m_colour[2],
                                         ReadPageNumber(m_acceptedDepth)};
    I3DView* view = ViewOf(m_doc);
    if (view != nullptr) {
        view->SetShadowColour(colour);
    }
    object.BuildShadowVolume();
    if (CDesignScene* scene = view != nullptr ? view->GetScene() : nullptr) {
        scene->UpdateScreenOverlayColor(colour);
    }
    // The applied values become the baseline, so a following FollowObject treats them as
    // unchanged.
    m_loadedColour = m_colour;
    m_loadedDepth = m_depth;
    m_loadedReceiver = m_receiver;
    m_doc->CommitObjectProperties(object);
    m_doc->SetDesignModified(1);
    m_doc->UpdateAllViews(kFullRefreshHint);
    return true;
}

void CModelAttr5::ApplyIfAtOnce() {
    if (m_applyAtOnce) {
        Apply();
    }
}

// Apply runs only when the setting goes from off to on; setting it on again, or turning it off,
// writes nothing.
void CModelAttr5::SetApplyAtOnce(bool on) {
    const bool turnedOn = on && !m_applyAtOnce;
    m_applyAtOnce = on;
    if (turnedOn) {
        Apply();
    }
}

void CModelAttr5::MoveToShadowLights(const std::vector<int>& leftRows) {
    if (m_object == nullptr) {
        return;
    }
    // Invalid and duplicate rows are dropped, and the rest are taken top to bottom.
    const std::vector<int> rows = SortedRows(leftRows, m_others.size());
    if (rows.empty()) {
        return;
    }
    // A light deleted since the list was filled is the history's now: it
    // leaves the list and is never attached.
    const std::vector<CDesignObject*> lights = SceneLights(m_doc);
    const auto inScene = [&lights](const C3DObject* light) {
        return std::find(lights.begin(), lights.end(), light) != lights.end();
    };
    std::vector<C3DObject*> chosen;
    for (const int row : rows) {
        chosen.push_back(m_others[row]);
    }
    // Lights gone from the scene leave the left list even when they were not selected.
    std::erase_if(m_others, [&](const C3DObject* light) {
        return !inScene(light) || std::find(chosen.begin(), chosen.end(), light) != chosen.end();
    });
    std::erase_if(chosen, [&](const C3DObject* light) { return !inScene(light); });
    if (chosen.empty()) {
        return;
    }
    // The chosen lights are appended after the existing shadow lights in row order; scene order
    // returns only at the next FillLightLists.
    m_object->ShadowLights().insert(m_object->ShadowLights().end(), chosen.begin(), chosen.end());
    ApplyIfAtOnce();
}

// Unlike the move to the right, this does no scene check; the moved lights are appended to the end
// of m_others in row order.
void CModelAttr5::MoveToOtherLights(const std::vector<int>& rightRows) {
    if (m_object == nullptr) {
        return;
    }
    std::vector<C3DObject*>& shadowLights = m_object->ShadowLights();
    const std::vector<int> rows = SortedRows(rightRows, shadowLights.size());
    if (rows.empty()) {
        return;
    }
    for (const int row : rows) {
        m_others.push_back(shadowLights[row]);
    }
    // Erasing from the highest row down keeps the lower indices valid: for rows {0,2}, row 2 is
    // erased first and then row 0.
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
        shadowLights.erase(shadowLights.begin() + *row);
    }
    ApplyIfAtOnce();
}

bool CModelAttr5::AcceptDepth() {
    const float depth = ReadPageNumber(m_depth);
    if (depth < 0.0f || depth > 1.0f) {
        // The typed text is replaced by the accepted depth, reformatted; for example, "1.5" typed
        // over "0.30" shows "0.30" again.
        m_depth = FormatDepth(ReadPageNumber(m_acceptedDepth));
        ShowMessage("陰影深度範圍 (0..1)！", PromptButtons::Ok, PromptIcon::Warning);
        return false;
    }
    m_acceptedDepth = m_depth;
    return true;
}

bool CModelAttr5::CommitDepth() {
    if (!AcceptDepth()) {
        return false;
    }
    ApplyIfAtOnce();
    return true;
}

void CModelAttr5::SpinDepth(int direction) {
    const double old = ReadPageNumber(m_depth);
    // Any direction that is not positive steps down. For example, "0.995" spun up gives 1.005,
    // which is clamped to 1.0 and shows as "1.00". A typed "3" spun up becomes 1.0 as well, so the
    // clamped value can be accepted without AcceptDepth.
    const double depth = std::clamp(old + (direction > 0 ? 0.01 : -0.01), 0.0, 1.0);
    m_depth = FormatDepth(depth);
    m_acceptedDepth = m_depth;
    // At a limit the click changes nothing, and leaves no undo step.
    if (depth != old) {
        ApplyIfAtOnce();
    }
}

void CModelAttr5::ChooseColour() {
    if (m_object == nullptr) {
        return;
    }
    const auto byte = [](float channel) {
        return static_cast<draw::COLORREF>(std::clamp(channel * kByte, 0.0f, kByte));
    };
    // Packs red into the low byte, green into the next and blue into the third; each channel is
    // clamped to 0..255 before the cast.
    ColourChoice choice{byte(m_colour[0]) | byte(m_colour[1]) << 8 | byte(m_colour[2]) << 16};
    const C3DObject* bound = m_object;
    // If a different object was bound while the dialog ran, the chosen colour is dropped.
    if (!RunDialog(choice) || m_object != bound) {
        return;
    }
    m_colour = {static_cast<float>(choice.colour & 0xFF) / kByte,
                static_cast<float>((choice.colour >> 8) & 0xFF) / kByte,
                static_cast<float>((choice.colour >> 16) & 0xFF) / kByte};
    ApplyIfAtOnce();
}
