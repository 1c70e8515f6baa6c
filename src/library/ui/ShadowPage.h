/*
 * Declares the attribute-sheet page captioned "陰影設定", which owns a CModelAttr5 by value and a
 * pointer to its window. The control ids are shared with the window built in the matching source.
 * Besides the common page calls, it answers ShadowLightsChosen by refilling the light lists.
 */
#pragma once

#include <string>

#include "library/ModelAttr5.h"
#include "library/ui/AttributePage.h"

class CShadowPageWindow;

// The shadow page ("陰影設定") of the attribute sheet over CModelAttr5.
class CShadowPage : public IAttributePage {
public:
    static constexpr int kOtherListId = 1093;
    static constexpr int kShadowListId = 1109;
    static constexpr int kMoveRightId = 1027;
    static constexpr int kMoveLeftId = 1028;
    static constexpr int kSelectAllOthersId = 1320;
    static constexpr int kSelectAllShadowsId = 1321;
    static constexpr int kRefreshId = 1436;
    static constexpr int kColourId = 1097;
    static constexpr int kDepthId = 1094;
    static constexpr int kDepthSpinId = 1095;
    static constexpr int kReceiverId = 1020;
    static constexpr int kApplyAtOnceId = 1052;
    static constexpr int kApplyId = 1012;

    CShadowPage();
    ~CShadowPage() override;

    [[nodiscard]] bool Serves(int objectType) const override;
    [[nodiscard]] std::string GetCaption() const override { return "陰影設定"; }
    void Bind(CHousDoc& doc, C3DObject& object, int pickedMaterial) override;
    void Unbind() override;
    wxWindow* CreateWindow(wxWindow* book) override;
    void WindowDestroyed() override;
    void Reload() override;
    void ShadowLightsChosen() override;

    CModelAttr5& GetRules() { return m_rules; }

private:
    // Owned by the page. The window's pointer to it is cleared before the page goes.
    CModelAttr5 m_rules;
    // Set by CreateWindow, and reset by WindowDestroyed.
    CShadowPageWindow* m_window = nullptr;
};
