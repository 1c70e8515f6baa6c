#pragma once

#include <string>

#include "library/ShapeText.h"
#include "library/ui/AttributePage.h"

class CText3DPageWindow;

// The 3D text page ("文字設定") of a 3D text's attribute sheet over
// CShapeText. It applies only on its buttons.
class CText3DPage : public IAttributePage {
public:
    static constexpr int kTextId = 1103;
    static constexpr int kThicknessId = 1104;
    static constexpr int kFontId = 1012;
    static constexpr int kApplyId = 1013;

    CText3DPage();
    ~CText3DPage() override;

    [[nodiscard]] bool Serves(int objectType) const override;
    [[nodiscard]] std::string GetCaption() const override { return "文字設定"; }
    void Bind(CHousDoc& doc, C3DObject& object, int pickedMaterial) override;
    void Unbind() override;
    wxWindow* CreateWindow(wxWindow* book) override;
    void WindowDestroyed() override;
    void Reload() override;

    CShapeText& GetRules() { return m_rules; }

private:
    CShapeText m_rules;
    CText3DPageWindow* m_window = nullptr;
};
