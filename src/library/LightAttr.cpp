/*
 * Implements the rules of the light page and the colour page for one light. Each page keeps what
 * it shows, a copy as last loaded or applied, and a copy taken at Open for Restore. Before
 * writing, Apply follows the light so that values the person left alone take its current state. It
 * then snapshots the light for undo (1 for the light page, 2 for colours), writes, and calls
 * RefreshScene. With apply-at-once on, every edit goes straight through Apply. SetLight comes
 * first; without a light or document, Apply returns false.
 */
#include "library/LightAttr.h"

#include <algorithm>
#include <cmath>

#include "document/DesignScene.h"
#include "document/DocumentViews.h"
#include "document/HousDoc.h"
#include "foundation/ColourChoice.h"
#include "foundation/DialogSeam.h"
#include "foundation/GeometryMath.h"
#include "foundation/Prompt.h"
#include "foundation/TextFormat.h"
#include "library/FollowObjectValue.h"
#include "library/ModelAttr1.h"
#include "library/OwnUndoStep.h"
#include "objects/LightObject.h"

namespace {

// Sliders and edits work in 0 to 255, while colours store 0 to 1, so a slider of 255 is 1.0.
constexpr int kMaxComponent = 255;
constexpr float kFalloffStep = 0.01f;
// The attenuation edits show the light's values times these.
constexpr std::array<double, 3> kAttenuationShown = {10.0, 1000.0, 100000.0};

// Position and angles show one decimal: 12.34 shows as "12.3".
std::string Tenths(double value) {
    return FormatString("%.1f", RoundToTenth(value));
}

// %g drops trailing zeros, so 2.0 shows as "2" and 0.5 as "0.5".
std::string Plain(double value) {
    return FormatString("%g", value);
}

// Expects a value within one turn of 0 to 360, as a one-degree spin gives: -1 becomes 359 and 360
// becomes 0.
double WrapDegrees(double degrees) {
    if (degrees < 0.0) {
        degrees += 360.0;
    } else if (degrees >= 360.0) {
        degrees -= 360.0;
    }
    return degrees;
}

float Radians(const std::string& degrees) {
    return static_cast<float>(ReadPageNumber(degrees) / kDegreesPerRadian);
}

bool SameColour(const gfx::ColorValue& a, const gfx::ColorValue& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// Component kRed gives r, kGreen gives g, and any other value gives b; alpha is never picked.
float& ComponentOf(gfx::ColorValue& colour, int component) {
    return component == CLightAttr2::kRed     ? colour.r
           : component == CLightAttr2::kGreen ? colour.g
                                              : colour.b;
}

float ComponentOf(const gfx::ColorValue& colour, int component) {
    return component == CLightAttr2::kRed     ? colour.r
           : component == CLightAttr2::kGreen ? colour.g
                                              : colour.b;
}

// Which colours the sliders edit, chosen from the colours: those that are
// equal go together.
std::array<bool, 3> BoxesForColours(const std::array<gfx::ColorValue, 3>& colours) {
    // SameColour compares alpha as well, so colours differing only in alpha are not grouped.
    const gfx::ColorValue& ambient = colours[CLightAttr2::kAmbient];
    const gfx::ColorValue& diffuse = colours[CLightAttr2::kDiffuse];
    const gfx::ColorValue& specular = colours[CLightAttr2::kSpecular];
    if (SameColour(ambient, diffuse) && SameColour(ambient, specular)) {
        return {true, true, true};
    }
    if (SameColour(ambient, diffuse)) {
        return {true, true, false};
    }
    // A black ambient equal to the specular is not grouped with it. For example, black ambient and
    // specular with a white diffuse falls through to diffuse alone.
    const bool ambientLit = ambient.r > 0 || ambient.g > 0 || ambient.b > 0;
    if (SameColour(ambient, specular) && ambientLit) {
        return {true, false, true};
    }
    // Past here ambient is unchecked; diffuse is always checked, with specular only when it
    // matches diffuse.
    if (!SameColour(diffuse, specular)) {
        return {false, true, false};
    }
    return {false, true, true};
}

// Red, green and blue in the order of CLightAttr2::Component, then alpha.
constexpr std::array<float gfx::ColorValue::*, 4> kChannels = {
    &gfx::ColorValue::r, &gfx::ColorValue::g, &gfx::ColorValue::b, &gfx::ColorValue::a};

// Each attenuation is shown scaled: a linear factor of 0.002 shows as "2", and a quadratic of
// 0.00003 as "3".
std::array<std::string, 3> AttenuationTextsOf(const gfx::Light& light) {
    const std::array<float, 3> values = {light.attenuation0, light.attenuation1,
                                         light.attenuation2};
    std::array<std::string, 3> texts;
    for (std::size_t k = 0; k < 3; ++k) {
        texts[k] = Plain(values[k] * kAttenuationShown[k]);
    }
    return texts;
}

// Relights only the objects this light shines on in the 3D view, when there is one. It then
// commits the light's properties, marks the design modified and asks every view for a full
// refresh.
void RefreshScene(CHousDoc& doc, CLightObject& light) {
    if (I3DView* view = doc.Get3DView()) {
        if (CDesignScene* scene = view->GetScene()) {
            scene->RelightObjectsLitBy(&light);
        }
    }
    doc.CommitObjectProperties(light);
    doc.SetDesignModified(1);
    doc.UpdateAllViews(kFullRefreshHint);
}

}  // namespace

// ---- The light page

void CLightAttr1::SetLight(CHousDoc* doc, CLightObject* light) {
    // Only stores the pointers; nothing is loaded until Open or LoadFromLight.
    m_doc = doc;
    m_light = light;
}

std::string CLightAttr1::GetIdText() const {
    return m_light != nullptr ? FormatString("%d", m_light->GetNumber()) : std::string();
}

void CLightAttr1::Open() {
    // The restore point is the texts at opening, not later applied ones.
    LoadFromLight();
    m_restore = m_texts;
}

void CLightAttr1::LoadFromLight() {
    if (m_light == nullptr) {
        return;
    }
    m_texts = TextsOfLight();
    // With m_loaded equal to m_texts, no field counts as edited.
    m_loaded = m_texts;
}

LightPageTexts CLightAttr1::TextsOfLight() const {
    const gfx::Light& light = m_light->GetLight();
    const gfx::Vector3 position = m_light->GetPosition();
    LightPageTexts texts;
    // Light types 1 to 3 map to rows 0 to 2, and any other type is clamped into that range.
    texts.typeRow = std::clamp(m_light->GetLightType() - 1, 0, 2);
    texts.x = Tenths(position.x);
    // Plan y is the negated 3D z and the height is 3D y, so a 3D position (1, 2, 3) shows x "1.0",
    // y "-3.0", z "2.0".
    texts.y = Tenths(-position.z);
    texts.z = Tenths(position.y);
    texts.elevation = Tenths(m_light->GetElevation() * kDegreesPerRadian);
    texts.heading = Tenths(m_light->GetHeading() * kDegreesPerRadian);
    texts.roll = Tenths(m_light->GetRoll() * kDegreesPerRadian);
    texts.range = Plain(light.range);
    texts.inner = Plain(light.theta * kDegreesPerRadian);
    texts.outer = Plain(light.phi * kDegreesPerRadian);
    texts.falloff = Plain(light.falloff);
    texts.moveAxis = m_light->GetMoveAxisMode();
    return texts;
}

void CLightAttr1::FollowLight() {
    const LightPageTexts now = TextsOfLight();
    using T = LightPageTexts;
    // Each field is followed on its own. If x shows "5.0" as loaded and the light now has "6.0", x
    // becomes "6.0"; a typed x stays.
    for (const auto field : {&T::x, &T::y, &T::z, &T::elevation, &T::heading, &T::roll, &T::range,
                             &T::inner, &T::outer, &T::falloff}) {
        FollowObjectValue(m_texts.*field, m_loaded.*field, now.*field);
    }
    // The int fields need a list of their own, because member pointers of different types cannot
    // share one initializer list.
    for (const auto field : {&T::typeRow, &T::moveAxis}) {
        FollowObjectValue(m_texts.*field, m_loaded.*field, now.*field);
    }
}

bool CLightAttr1::IsEnabled(Field field) const {
    // The row plus one gives the light type, so the rules follow the row the page shows, not the
    // applied type.
    const int type = m_texts.typeRow + 1;
    switch (field) {
        case Field::X:
        case Field::Y:
        case Field::Z:
            return true;
        case Field::Range:
            return type != static_cast<int>(gfx::LightType::Directional);
        case Field::Elevation:
        case Field::Heading:
        case Field::Roll:
            return type != static_cast<int>(gfx::LightType::Point);
        // Cones and falloff fall through to the check below: only a spot light enables them.
        case Field::Inner:
        case Field::Outer:
        case Field::Falloff:
            break;
    }
    return type == static_cast<int>(gfx::LightType::Spot);
}

bool CLightAttr1::Apply() {
    if (m_light == nullptr || m_doc == nullptr) {
        return false;
    }
    // Following first writes the fields the person did not touch as the light now holds them, not
    // as they were at load.
    FollowLight();
    CLightObject& light = *m_light;
    // The snapshot is taken before any change, so the undo record holds the old properties; the
    // colour page passes 2.
    m_doc->SnapshotObjectProperties(light, 1);
    light.SetLightType(m_texts.typeRow + 1);
    gfx::Light& settings = light.LightSettings();
    // A directional light loses its specular and ambient colours here.
    if (settings.type == gfx::LightType::Directional) {
        settings.specular = {};
        settings.ambient = {};
    }
    // Plan x, height and plan y go back to 3D x, y and negated z, the reverse of TextsOfLight.
    light.SetPosition(ReadPageNumber(m_texts.x), ReadPageNumber(m_texts.z),
                      -ReadPageNumber(m_texts.y));
    // SetRotation takes heading, elevation, roll in that order.
    light.SetRotation(Radians(m_texts.heading), Radians(m_texts.elevation), Radians(m_texts.roll));
    settings.range = ReadPageNumber(m_texts.range);
    settings.theta = Radians(m_texts.inner);
    settings.phi = Radians(m_texts.outer);
    settings.falloff = ReadPageNumber(m_texts.falloff);
    light.SetMoveAxisMode(m_texts.moveAxis);
    // The applied texts become the loaded ones, so they no longer count as edits.
    m_loaded = m_texts;
    light.UpdateLight();
    light.UpdateWorldMatrix();
    // The plan icon is reloaded, and the 2D view redrawn, only for a light that has an icon.
    if (light.GetPlanIcon() != nullptr) {
        m_doc->ReloadLightPlanIcon(light);
        m_doc->Redraw2DView();
    }
    RefreshScene(*m_doc, light);
    return true;
}

void CLightAttr1::ApplyIfAtOnce() {
    if (m_applyAtOnce) {
        Apply();
    }
}

void CLightAttr1::TypeChosen(int row) {
    // Rows outside 0 to 2 are clamped.
    m_texts.typeRow = std::clamp(row, 0, 2);
    ApplyIfAtOnce();
}

void CLightAttr1::ValueCommitted() {
    ApplyIfAtOnce();
}

std::string& CLightAttr1::TextOf(Field field) {
    switch (field) {
        case Field::X:
            return m_texts.x;
        case Field::Y:
            return m_texts.y;
        case Field::Z:
            return m_texts.z;
        case Field::Elevation:
            return m_texts.elevation;
        case Field::Heading:
            return m_texts.heading;
        case Field::Roll:
            return m_texts.roll;
        case Field::Range:
            return m_texts.range;
        case Field::Inner:
            return m_texts.inner;
        case Field::Outer:
            return m_texts.outer;
        case Field::Falloff:
            break;
    }
    return m_texts.falloff;
}

void CLightAttr1::Spin(Field field, int direction) {
    // Any positive direction steps up; zero or a negative direction steps down.
    const double sign = direction > 0 ? 1.0 : -1.0;
    std::string& text = TextOf(field);
    const double value = ReadPageNumber(text);
    switch (field) {
        case Field::Falloff:
            // Falloff moves by 0.01, worked in tenths of ten times the value: 0.5 up gives
            // RoundToTenth(5.0 + 0.1) / 10 = 0.51.
            text = Plain(RoundToTenth(value * 10.0 + sign * kFalloffStep * 10.0) / 10.0);
            break;
        case Field::Elevation:
        case Field::Heading:
        case Field::Roll:
        case Field::Inner:
        case Field::Outer:
            // Direction and cone angles move by one degree and wrap, so 359 up gives 0.
            text = Plain(WrapDegrees(value + sign));
            break;
        default:
            // Place and range move by one, with no limit.
            text = Plain(value + sign);
            break;
    }
    ApplyIfAtOnce();
}

void CLightAttr1::Restore() {
    // The move axis keeps its current value instead of the opening one.
    const int moveAxis = m_texts.moveAxis;
    m_texts = m_restore;
    m_texts.moveAxis = moveAxis;
    // Any apply runs through ApplyAsOwnUndoStep; with apply-at-once off, Restore only changes the
    // texts.
    ApplyAsOwnUndoStep(m_doc, [this] { ApplyIfAtOnce(); });
}

// ---- The colour page

void CLightAttr2::SetLight(CHousDoc* doc, CLightObject* light) {
    m_doc = doc;
    m_light = light;
}

void CLightAttr2::Open() {
    LoadFromLight();
    // Captured after loading, so Restore returns to the opening colours, attenuations, boxes,
    // sliders and sync.
    m_restore = Save();
}

CLightAttr2::State CLightAttr2::Save() const {
    return {m_colours, m_attenuation, m_checked, m_sliders, m_sync};
}

void CLightAttr2::Load(const State& state) {
    m_colours = state.colours;
    m_attenuation = state.attenuation;
    m_checked = state.checked;
    m_sliders = state.sliders;
    m_sync = state.sync;
}

void CLightAttr2::LoadFromLight() {
    if (m_light == nullptr) {
        return;
    }
    const gfx::Light& light = m_light->GetLight();
    m_colours = {light.ambient, light.diffuse, light.specular};
    m_attenuation = AttenuationTextsOf(light);
    // Equal ambient and diffuse with a different specular checks ambient and diffuse, and Reenable
    // then sets the sliders from ambient.
    m_checked = BoxesForColours(m_colours);
    m_loadedColours = m_colours;
    m_loadedAttenuation = m_attenuation;
    m_loadedChecked = m_checked;
    Reenable();
}

bool CLightAttr2::FollowObject() {
    if (m_light == nullptr) {
        return false;
    }
    const gfx::Light& light = m_light->GetLight();
    const std::array<gfx::ColorValue, 3> now = {light.ambient, light.diffuse, light.specular};
    bool changed = false;
    // Each component on its own, so that a red typed and not applied keeps
    // neither green nor blue that the light no longer has.
    for (std::size_t k = 0; k < now.size(); ++k) {
        // Alpha is followed too, though no slider edits it.
        for (const auto channel : kChannels) {
            changed |= FollowObjectValue(m_colours[k].*channel, m_loadedColours[k].*channel,
                                         now[k].*channel);
        }
    }
    // The boxes the light's colours call for, unless the person chose others.
    changed |= FollowObjectValue(m_checked, m_loadedChecked, BoxesForColours(now));
    // The sliders are reloaded only when a colour or the boxes changed.
    if (changed) {
        Reenable();
    }
    // Attenuations are followed after the sliders are refreshed, as they play no part in them.
    const std::array<std::string, 3> attenuation = AttenuationTextsOf(light);
    for (std::size_t k = 0; k < attenuation.size(); ++k) {
        changed |= FollowObjectValue(m_attenuation[k], m_loadedAttenuation[k], attenuation[k]);
    }
    return changed;
}

void CLightAttr2::Reenable() {
    // The order is ambient, diffuse, specular. The first checked colour sets all three sliders,
    // truncated, so a red of 0.5 gives 127. With nothing checked, the sliders keep their values.
    for (int colour = kAmbient; colour <= kSpecular; ++colour) {
        if (m_checked[colour]) {
            for (int c = kRed; c <= kBlue; ++c) {
                m_sliders[c] = static_cast<int>(ComponentOf(m_colours[colour], c) * 255.0f);
            }
            return;
        }
    }
}

bool CLightAttr2::AreAttenuationsEnabled() const {
    // Enabled when no light is bound, and disabled only for a directional light.
    return m_light == nullptr || m_light->GetLight().type != gfx::LightType::Directional;
}

bool CLightAttr2::AreSlidersEnabled() const {
    return m_checked[kAmbient] || m_checked[kDiffuse] || m_checked[kSpecular];
}

bool CLightAttr2::IsSliderEnabled(Component component) const {
    // Red is enabled whenever any colour is checked; green and blue are enabled only without sync.
    return AreSlidersEnabled() && (component == kRed || !m_sync);
}

draw::COLORREF CLightAttr2::GetSwatch(Colour colour) const {
    // Channels outside 0 to 1 are clamped, and the byte is truncated, so 0.5 gives 127.
    const auto byte = [this, colour](int c) {
        return static_cast<uint8_t>(std::clamp(ComponentOf(m_colours[colour], c), 0.0f, 1.0f) *
                                    255.0f);
    };
    return draw::Rgb(byte(kRed), byte(kGreen), byte(kBlue));
}

void CLightAttr2::SetComponentOfChecked(Component component, int value) {
    // The slider always takes the value, even with no box checked; checked colours get value /
    // 255.
    m_sliders[component] = value;
    for (int colour = kAmbient; colour <= kSpecular; ++colour) {
        if (m_checked[colour]) {
            ComponentOf(m_colours[colour], component) = static_cast<float>(value) / 255.0f;
        }
    }
}

void CLightAttr2::MoveComponent(Component component, int value) {
    value = std::clamp(value, 0, kMaxComponent);
    // The difference is taken against the old slider before SetComponentOfChecked overwrites it.
    const int difference = value - m_sliders[component];
    SetComponentOfChecked(component, value);
    // With sync, green and blue move by red's change, each clamped. Red from 100 to 150 moves
    // green 230 to 255 (280 clamped) and blue 20 to 70.
    if (component == kRed && m_sync) {
        for (const Component other : {kGreen, kBlue}) {
            SetComponentOfChecked(other,
                                  std::clamp(m_sliders[other] + difference, 0, kMaxComponent));
        }
    }
}

void CLightAttr2::SliderMoved(Component component, int value) {
    MoveComponent(component, value);
    ApplyIfAtOnce();
}

bool CLightAttr2::EditCommitted(Component component, const std::string& text) {
    const double value = ReadPageNumber(text);
    // Only whole numbers from 0 to 255 pass; 12.5, -1 and 256 are refused and nothing changes.
    if (value < 0.0 || value > kMaxComponent || value != std::floor(value)) {
        ShowMessage(FormatString("合法範圍為：(%d - %d)", 0, kMaxComponent));
        return false;
    }
    MoveComponent(component, static_cast<int>(value));
    ApplyIfAtOnce();
    return true;
}

void CLightAttr2::SetChecked(Colour colour, bool on) {
    m_checked[colour] = on;
    // Reenable reloads the sliders from the first checked colour after the change.
    Reenable();
    ApplyIfAtOnce();
}

void CLightAttr2::SetSync(bool on) {
    m_sync = on;
}

void CLightAttr2::ChooseSwatch(Colour colour) {
    ColourChoice choice{GetSwatch(colour)};
    // A cancelled dialog, or no light bound, leaves everything as it was.
    if (!RunDialog(choice) || m_light == nullptr) {
        return;
    }
    gfx::ColorValue& chosen = m_colours[colour];
    chosen.r = static_cast<float>(draw::RedOf(choice.colour)) / 255.0f;
    chosen.g = static_cast<float>(draw::GreenOf(choice.colour)) / 255.0f;
    chosen.b = static_cast<float>(draw::BlueOf(choice.colour)) / 255.0f;
    // A checked colour passes its red, green and blue to the other checked colours, each keeping
    // its own alpha. An unchecked colour changes alone.
    if (m_checked[colour]) {
        for (int other = kAmbient; other <= kSpecular; ++other) {
            if (other != colour && m_checked[other]) {
                m_colours[other].r = chosen.r;
                m_colours[other].g = chosen.g;
                m_colours[other].b = chosen.b;
            }
        }
    }
    Reenable();
    ApplyIfAtOnce();
}

void CLightAttr2::AttenuationCommitted(Attenuation which, const std::string& text) {
    // Stored as typed; the text is read as a number only by Apply.
    m_attenuation[which] = text;
    ApplyIfAtOnce();
}

void CLightAttr2::SpinAttenuation(Attenuation which, int direction) {
    // Moves the shown value by one, so linear "2" up becomes "3", which is 0.003 on the light.
    m_attenuation[which] = Plain(ReadPageNumber(m_attenuation[which]) + (direction > 0 ? 1 : -1));
    ApplyIfAtOnce();
}

void CLightAttr2::Restore() {
    Load(m_restore);
    // After the apply, the boxes are chosen again from the restored colours and the sliders
    // reloaded to match.
    ApplyAsOwnUndoStep(m_doc, [this] {
        if (m_applyAtOnce) {
            Apply();
            m_checked = BoxesForColours(m_colours);
            Reenable();
        }
    });
}

void CLightAttr2::ApplyIfAtOnce() {
    if (m_applyAtOnce) {
        Apply();
    }
}

bool CLightAttr2::Apply() {
    if (m_light == nullptr || m_doc == nullptr) {
        return false;
    }
    // Following first means untouched colours and attenuations take the light's current values.
    FollowObject();
    CLightObject& light = *m_light;
    m_doc->SnapshotObjectProperties(light, 2);
    // The sliders overwrite the red, green and blue of every checked colour; alpha and unchecked
    // colours stay as followed.
    for (int colour = kAmbient; colour <= kSpecular; ++colour) {
        if (m_checked[colour]) {
            for (int c = kRed; c <= kBlue; ++c) {
                ComponentOf(m_colours[colour], c) = static_cast<float>(m_sliders[c]) / 255.0f;
            }
        }
    }
    gfx::Light& settings = light.LightSettings();
    settings.ambient = m_colours[kAmbient];
    settings.diffuse = m_colours[kDiffuse];
    settings.specular = m_colours[kSpecular];
    // The shown texts are divided back, so linear "2" becomes 0.002.
    settings.attenuation0 =
        static_cast<float>(ReadPageNumber(m_attenuation[kConstant]) / kAttenuationShown[0]);
    settings.attenuation1 =
        static_cast<float>(ReadPageNumber(m_attenuation[kLinear]) / kAttenuationShown[1]);
    settings.attenuation2 =
        static_cast<float>(ReadPageNumber(m_attenuation[kQuadratic]) / kAttenuationShown[2]);
    m_loadedColours = m_colours;
    m_loadedAttenuation = m_attenuation;
    // The loaded boxes are those the applied colours call for. Checked boxes that differ from them
    // then count as the person's choice, and FollowObject keeps them.
    m_loadedChecked = BoxesForColours(m_colours);
    light.UpdateLight();
    RefreshScene(*m_doc, light);
    return true;
}
