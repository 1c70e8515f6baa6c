/*
 * Declares the attribute-sheet page for materials and textures. The constants are the window ids
 * of its controls. m_rules, a CModelAttr2 held by value, carries the page's editing state apart
 * from any window, and m_window starts null. Besides the hooks the other pages here override, it
 * also overrides MaterialPicked and TexturesChanged, and its Bind receives the picked material.
 */
#pragma once

#include <string>

#include "library/ModelAttr2.h"
#include "library/ui/AttributePage.h"

class CMaterialsPageWindow;

// The materials and textures page ("材質及貼圖") of the attribute sheet over
// CModelAttr2.
class CMaterialsPage : public IAttributePage {
public:
    // Window ids of the page's controls. Each spin button has its own constant here rather than
    // being found by adding an offset to its field's id.
    static constexpr int kListId = 1032;
    static constexpr int kOffsetUId = 1060;
    static constexpr int kOffsetVId = 1061;
    static constexpr int kRotationId = 1062;
    static constexpr int kOffsetUSpinId = 1068;
    static constexpr int kOffsetVSpinId = 1069;
    static constexpr int kRotationSpinId = 1070;
    static constexpr int kFlipUId = 1063;
    static constexpr int kFlipVId = 1020;
    static constexpr int kPreviewId = 1066;
    static constexpr int kTileWidthId = 1104;
    static constexpr int kTileHeightId = 1105;
    static constexpr int kTileWidthSpinId = 1124;
    static constexpr int kTileHeightSpinId = 1125;
    static constexpr int kUnfoldedId = 1122;
    static constexpr int kTiledId = 1123;
    static constexpr int kHollowId = 1126;
    static constexpr int kProportionalId = 1250;
    static constexpr int kSeamsId = 1019;
    static constexpr int kSeamWidthId = 1538;
    static constexpr int kSeamHeightId = 1539;
    static constexpr int kSeamWidthSpinId = 1533;
    static constexpr int kSeamHeightSpinId = 1534;
    static constexpr int kSeamColourId = 1531;
    static constexpr int kAmbientId = 1071;  // then diffuse, specular, emissive
    static constexpr int kReliefId = 1127;
    static constexpr int kReliefSliderId = 1179;
    static constexpr int kReliefTextId = 1180;
    static constexpr int kTransparencyId = 1458;
    static constexpr int kTransparencySpinId = 1460;
    static constexpr int kApplyAtOnceId = 1052;
    static constexpr int kApplyId = 1018;
    static constexpr int kExternalId = 1064;
    static constexpr int kChangeId = 1065;
    static constexpr int kDeleteId = 1014;
    static constexpr int kDefaultId = 1016;

    CMaterialsPage();
    ~CMaterialsPage() override;

    [[nodiscard]] bool Serves(int objectType) const override;
    [[nodiscard]] std::string GetCaption() const override { return "材質及貼圖"; }
    // Unlike the object and multimedia pages, this page's Bind gets the picked material number as
    // well as the document and object.
    void Bind(CHousDoc& doc, C3DObject& object, int pickedMaterial) override;
    void Unbind() override;
    wxWindow* CreateWindow(wxWindow* book) override;
    void WindowDestroyed() override;
    void Reload() override;
    void MaterialPicked(int material) override;
    void TexturesChanged() override;

    // Returns the page's own rules object by reference, not a copy, so changes made through it are
    // the page's state.
    CModelAttr2& GetRules() { return m_rules; }

private:
    CModelAttr2 m_rules;
    // Starts null.
    CMaterialsPageWindow* m_window = nullptr;
};
