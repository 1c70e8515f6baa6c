#pragma once

#include <array>
#include <string>

#include "platform/draw/DrawTypes.h"
#include "platform/gfx/MathTypes.h"

class CHousDoc;
class CLightObject;

// What the light page ("光源") shows, as the user reads and types it.
struct LightPageTexts {
    int typeRow = 0;        // "點光源", "聚光燈源", "平行光源": the light type less one
    std::string x;          // plan x
    std::string y;          // plan y: the negated 3D z
    std::string z;          // height: the 3D y
    std::string elevation;  // direction "X"
    std::string heading;    // direction "Y"
    std::string roll;       // direction "Z"
    std::string range;
    std::string inner;  // inner cone angle, degrees
    std::string outer;  // outer cone angle, degrees
    std::string falloff;
    int moveAxis = 0;

    bool operator==(const LightPageTexts&) const = default;
};

// The rules of the light page: kind, place, direction, range, cones,
// falloff and move axis of one light, applied through one undo record of
// that light. The window only copies texts in and out.
class CLightAttr1 {
public:
    enum class Field { X, Y, Z, Elevation, Heading, Roll, Range, Inner, Outer, Falloff };

    void SetLight(CHousDoc* doc, CLightObject* light);
    [[nodiscard]] CLightObject* GetLight() const { return m_light; }

    // Loads the light and keeps it for "還原".
    void Open();
    void LoadFromLight();
    // "套用": false when no light is bound. What the person left alone is
    // written as the light holds it now.
    bool Apply();
    // A new row of "類型 :"; applies at once when the page does.
    void TypeChosen(int row);
    // One step up (+1) or down (-1); applies at once when the page does.
    void Spin(Field field, int direction);
    // An edit left or a move-axis radio: applies at once when the page does.
    void ValueCommitted();
    // "還原": the type, place, direction, range, cones and falloff of the
    // opening.
    void Restore();
    void SetApplyAtOnce(bool on) { m_applyAtOnce = on; }
    [[nodiscard]] bool GetApplyAtOnce() const { return m_applyAtOnce; }

    // Whether the field is editable for the type the page shows.
    [[nodiscard]] bool IsEnabled(Field field) const;

    LightPageTexts& Texts() { return m_texts; }
    [[nodiscard]] const LightPageTexts& Texts() const { return m_texts; }
    [[nodiscard]] std::string GetIdText() const;

private:
    [[nodiscard]] LightPageTexts TextsOfLight() const;
    // The light changed since the page loaded it: the page takes its values
    // but those the person changed.
    void FollowLight();
    std::string& TextOf(Field field);
    void ApplyIfAtOnce();

    CHousDoc* m_doc = nullptr;
    CLightObject* m_light = nullptr;
    LightPageTexts m_texts;
    // The texts as the page loaded or last applied them.
    LightPageTexts m_loaded;
    LightPageTexts m_restore;
    bool m_applyAtOnce = true;
};

// The rules of the colour page ("顏色"): which of the ambient, diffuse and
// specular colours the three sliders edit, and the attenuation, applied
// through one undo record of the light.
class CLightAttr2 {
public:
    enum Colour { kAmbient, kDiffuse, kSpecular };
    enum Component { kRed, kGreen, kBlue };
    // The attenuation edits, as shown: constant × 10, linear × 1000,
    // quadratic × 100000.
    enum Attenuation { kConstant, kLinear, kQuadratic };

    void SetLight(CHousDoc* doc, CLightObject* light);
    [[nodiscard]] CLightObject* GetLight() const { return m_light; }

    // Loads the light and keeps everything for "還原".
    void Open();
    // The colours and attenuations from the light, the boxes chosen from
    // the colours, the sliders from the first checked colour.
    void LoadFromLight();
    // The light changed outside the page (undo, redo, the light page): the
    // page shows its colours and attenuations again, keeping each value the
    // person changed and has not applied. True when what it shows changed.
    bool FollowObject();
    // "套用": what the person left alone is written as the light holds it
    // now.
    bool Apply();

    // A slider moved to value; with sync the red one moves the others.
    void SliderMoved(Component component, int value);
    // An edit left: false, with a message and the edit's previous value,
    // for a value outside 0 to 255.
    bool EditCommitted(Component component, const std::string& text);
    void SetChecked(Colour colour, bool on);
    void SetSync(bool on);
    // A swatch double-clicked: the colour dialog, starting on its colour.
    void ChooseSwatch(Colour colour);
    void AttenuationCommitted(Attenuation which, const std::string& text);
    void SpinAttenuation(Attenuation which, int direction);
    void Restore();
    void SetApplyAtOnce(bool on) { m_applyAtOnce = on; }
    [[nodiscard]] bool GetApplyAtOnce() const { return m_applyAtOnce; }

    [[nodiscard]] bool IsChecked(Colour colour) const { return m_checked[colour]; }
    [[nodiscard]] bool GetSync() const { return m_sync; }
    [[nodiscard]] int GetSlider(Component component) const { return m_sliders[component]; }
    [[nodiscard]] const std::string& GetAttenuationText(Attenuation which) const {
        return m_attenuation[which];
    }
    [[nodiscard]] draw::COLORREF GetSwatch(Colour colour) const;
    [[nodiscard]] const gfx::ColorValue& GetColour(Colour colour) const {
        return m_colours[colour];
    }
    [[nodiscard]] bool AreAttenuationsEnabled() const;
    [[nodiscard]] bool AreSlidersEnabled() const;
    // With sync the green and blue sliders follow red.
    [[nodiscard]] bool IsSliderEnabled(Component component) const;

private:
    struct State {
        std::array<gfx::ColorValue, 3> colours;
        std::array<std::string, 3> attenuation;
        std::array<bool, 3> checked{};
        std::array<int, 3> sliders{};
        bool sync = true;
    };

    // Sliders take the first checked colour.
    void Reenable();
    void SetComponentOfChecked(Component component, int value);
    void MoveComponent(Component component, int value);
    void ApplyIfAtOnce();
    [[nodiscard]] State Save() const;
    void Load(const State& state);

    CHousDoc* m_doc = nullptr;
    CLightObject* m_light = nullptr;
    std::array<gfx::ColorValue, 3> m_colours{{{1, 1, 1, 0}, {1, 1, 1, 0}, {1, 1, 1, 0}}};
    std::array<std::string, 3> m_attenuation{"0", "0", "0"};
    // The colours and attenuations as the page loaded or last applied them,
    // and the boxes those colours call for.
    std::array<gfx::ColorValue, 3> m_loadedColours{};
    std::array<std::string, 3> m_loadedAttenuation;
    std::array<bool, 3> m_loadedChecked{};
    std::array<bool, 3> m_checked{};
    std::array<int, 3> m_sliders{};
    bool m_sync = true;
    bool m_applyAtOnce = true;
    State m_restore;
};
