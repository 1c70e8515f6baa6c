/*
 * Declares the effects page, which owns its CModelAttr3 for the whole run and points at its window
 * only while a sheet shows it; the ids name its controls, which the window finds again by
 * FindWindow.
 */
#pragma once

#include <string>

#include "library/ModelAttr3.h"
#include "library/ui/AttributePage.h"

class CEffectsPageWindow;

// The effects page ("特效") of the attribute sheet over CModelAttr3.
class CEffectsPage : public IAttributePage {
public:
    // The four swatches take this id and the three after it, so 1076 to 1078 must stay unused by
    // other controls.
    static constexpr int kAmbientId = 1075;  // then diffuse, specular, emissive
    static constexpr int kTransparencyId = 1080;
    static constexpr int kTransparencySpinId = 1041;
    static constexpr int kDefaultTransparencyId = 1012;
    static constexpr int kApplyColourId = 1287;
    static constexpr int kStrengthId = 1049;
    static constexpr int kStrengthSpinId = 1044;
    static constexpr int kDefaultStrengthId = 1013;
    static constexpr int kMirrorId = 1020;
    static constexpr int kApplyAtOnceId = 1052;
    static constexpr int kApplyId = 1031;

    CEffectsPage();
    ~CEffectsPage() override;

    [[nodiscard]] bool Serves(int objectType) const override;
    [[nodiscard]] std::string GetCaption() const override { return "特效"; }
    void Bind(CHousDoc& doc, C3DObject& object, int pickedMaterial) override;
    void Unbind() override;
    wxWindow* CreateWindow(wxWindow* book) override;
    void WindowDestroyed() override;
    void Reload() override;

    CModelAttr3& GetRules() { return m_rules; }

private:
    CModelAttr3 m_rules;
    // Set by CreateWindow and cleared by WindowDestroyed; null while no sheet shows the page.
    CEffectsPageWindow* m_window = nullptr;
};
