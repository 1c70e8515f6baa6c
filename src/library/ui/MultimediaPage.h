/*
 * Declares the multimedia page of the attribute sheet. It holds a CModelAttr4 by value and a
 * pointer to its window, which starts null. The constants are its control ids, used by the window
 * to build and bind controls. It is the only page here that overrides SheetClosing.
 */
#pragma once

#include <string>

#include "library/ModelAttr4.h"
#include "library/ui/AttributePage.h"

class CMultimediaPageWindow;

// The multimedia page ("多媒體項目") of the attribute sheet over CModelAttr4;
// what was typed is kept when the sheet closes.
class CMultimediaPage : public IAttributePage {
public:
    // Window ids of the page's controls, shared with CMultimediaPageWindow.
    static constexpr int kWebLinkId = 1023;
    static constexpr int kSoundId = 1024;
    static constexpr int kChooseWebPageId = 1139;
    static constexpr int kChooseSoundId = 1014;
    static constexpr int kPlayId = 1243;
    static constexpr int kStopId = 1244;
    static constexpr int kApplyId = 1012;

    CMultimediaPage();
    ~CMultimediaPage() override;

    [[nodiscard]] bool Serves(int objectType) const override;
    [[nodiscard]] std::string GetCaption() const override { return "多媒體項目"; }
    void Bind(CHousDoc& doc, C3DObject& object, int pickedMaterial) override;
    void Unbind() override;
    void SheetClosing() override;
    wxWindow* CreateWindow(wxWindow* book) override;
    void WindowDestroyed() override;
    void Reload() override;

    // Returns the page's own rules object by reference.
    CModelAttr4& GetRules() { return m_rules; }

private:
    CModelAttr4 m_rules;
    CMultimediaPageWindow* m_window = nullptr;
};
