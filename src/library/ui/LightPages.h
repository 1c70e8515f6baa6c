/*
 * Declares the two attribute-sheet pages for a light object: a light page over CLightAttr1 and a
 * colour page over CLightAttr2. Both implement the IAttributePage interface: Serves, GetCaption,
 * Bind, Unbind, CreateWindow, WindowDestroyed and Reload. Each page holds its rules object by
 * value and keeps a pointer to the window it makes. The public id constants name that window's
 * controls.
 */
#pragma once

#include <string>

#include "library/LightAttr.h"
#include "library/ui/AttributePage.h"

// Only forward declarations are needed here because the pages hold their windows through pointers.
class CLightPageWindow;
class CLightColourPageWindow;

// The light page ("光源") of a light's attribute sheet over CLightAttr1.
class CLightPage : public IAttributePage {
public:
    static constexpr int kIdTextId = 1082;
    static constexpr int kTypeId = 1102;
    static constexpr int kXId = 1008;
    static constexpr int kYId = 1010;
    static constexpr int kZId = 1009;
    static constexpr int kElevationId = 1088;
    static constexpr int kHeadingId = 1089;
    static constexpr int kRollId = 1090;
    static constexpr int kRangeId = 1094;
    static constexpr int kInnerId = 1096;
    static constexpr int kOuterId = 1100;
    static constexpr int kFalloffId = 1098;
    static constexpr int kMoveAxisXYId = 1113;
    static constexpr int kMoveAxisXId = 1114;
    static constexpr int kMoveAxisYId = 1115;
    static constexpr int kApplyAtOnceId = 1019;
    // The light and colour pages use the same values for their apply and restore ids.
    static constexpr int kApplyId = 1;
    static constexpr int kRestoreId = 1018;
    // Each edit's spin button: its id plus this.
    static constexpr int kSpinOffset = 2000;

    CLightPage();
    ~CLightPage() override;

    [[nodiscard]] bool Serves(int objectType) const override;
    [[nodiscard]] std::string GetCaption() const override { return "光源"; }
    void Bind(CHousDoc& doc, C3DObject& object, int pickedMaterial) override;
    void Unbind() override;
    wxWindow* CreateWindow(wxWindow* book) override;
    void WindowDestroyed() override;
    void Reload() override;

    // The reference stays valid for as long as the page lives, because the rules are a member and
    // not a pointer.
    CLightAttr1& GetRules() { return m_rules; }

private:
    CLightAttr1 m_rules;
    // This is null until a window exists for this page.
    CLightPageWindow* m_window = nullptr;
};

// The colour page ("顏色") of a light's attribute sheet over CLightAttr2.
class CLightColourPage : public IAttributePage {
public:
    static constexpr int kAmbientBoxId = 1019;
    static constexpr int kDiffuseBoxId = 1020;
    static constexpr int kSpecularBoxId = 1137;
    static constexpr int kAmbientSwatchId = 1075;
    static constexpr int kDiffuseSwatchId = 1076;
    static constexpr int kSpecularSwatchId = 1077;
    static constexpr int kRedSliderId = 1247;
    static constexpr int kGreenSliderId = 1248;
    static constexpr int kBlueSliderId = 1249;
    static constexpr int kRedEditId = 1191;
    static constexpr int kGreenEditId = 1192;
    static constexpr int kBlueEditId = 1193;
    static constexpr int kSyncId = 1250;
    static constexpr int kQuadraticId = 1105;
    static constexpr int kLinearId = 1104;
    static constexpr int kConstantId = 1103;
    // The colour page lists each spin id on its own and does not use an offset like the light
    // page's kSpinOffset.
    static constexpr int kQuadraticSpinId = 1108;
    static constexpr int kLinearSpinId = 1107;
    static constexpr int kConstantSpinId = 1106;
    static constexpr int kApplyAtOnceId = 1052;
    static constexpr int kApplyId = 1;
    static constexpr int kRestoreId = 1018;

    CLightColourPage();
    ~CLightColourPage() override;

    [[nodiscard]] bool Serves(int objectType) const override;
    [[nodiscard]] std::string GetCaption() const override { return "顏色"; }
    void Bind(CHousDoc& doc, C3DObject& object, int pickedMaterial) override;
    void Unbind() override;
    wxWindow* CreateWindow(wxWindow* book) override;
    void WindowDestroyed() override;
    void Reload() override;

    // As on the light page, the reference points at the member rules object.
    CLightAttr2& GetRules() { return m_rules; }

private:
    CLightAttr2 m_rules;
    CLightColourPageWindow* m_window = nullptr;
};
