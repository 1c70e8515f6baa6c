#pragma once

#include <array>
#include <optional>
#include <string>

#include "platform/gfx/LightMaterial.h"

class C3DObject;
class CHousDoc;

// What the effects page shows.
struct EffectsPageValues {
    // The overall colour: ambient, diffuse, specular, emissive.
    std::array<gfx::ColorValue, 4> swatches{};
    std::string transparency;
    std::string strength;  // the materials' reflection power
    bool applyColour = false;
    bool mirror = false;
};

// The rules of the effects page ("特效") of the attribute sheet: the overall
// colour of one 3D object, its transparency, the reflection strength of its
// materials and, for walls, the mirror; each apply is one undo step of that
// object.
class CModelAttr3 {
public:
    enum class Swatch { Ambient, Diffuse, Specular, Emissive };

    void SetObject(CHousDoc* doc, C3DObject* object);
    [[nodiscard]] C3DObject* GetObject() const { return m_object; }

    // Loads the object's overall colour, transparency, strength and mirror.
    void Open();
    // The object changed outside the page: the page shows its values again,
    // keeping what the person changed and has not applied. True when what
    // the page shows changed.
    bool FollowObject();

    // "套用": false when nothing is bound or the transparency is refused
    // (with a message).
    bool Apply();
    // An edit left: applies at once when the page does.
    void ValueCommitted();
    void SetApplyAtOnce(bool on);
    [[nodiscard]] bool GetApplyAtOnce() const { return m_applyAtOnce; }
    // "套用整體顏色": the colour goes into every material at once.
    void SetApplyColour(bool on);
    // "鏡面".
    void SetMirror(bool on);
    // The two "預設" buttons.
    void DefaultTransparency();
    void DefaultStrength();
    void SpinTransparency(int direction);
    void SpinStrength(int direction);
    // The colour dialog on a swatch.
    void ChooseSwatchColour(Swatch swatch);

    [[nodiscard]] bool IsMirrorEnabled() const;
    EffectsPageValues& Values() { return m_values; }
    [[nodiscard]] const EffectsPageValues& Values() const { return m_values; }

private:
    [[nodiscard]] int ObjectType() const;
    [[nodiscard]] const gfx::Material& LibraryMaterial() const;
    [[nodiscard]] EffectsPageValues ValuesOfObject() const;
    void ApplyIfAtOnce();

    CHousDoc* m_doc = nullptr;
    C3DObject* m_object = nullptr;
    gfx::Material m_material{};
    EffectsPageValues m_values;
    // What the page showed when it loaded or last applied.
    EffectsPageValues m_loaded;
    // "鏡面" changes the surface's reflective flag with the next apply, so
    // that its undo record holds the change.
    std::optional<int> m_pendingReflective;
    bool m_applyAtOnce = true;
};
