/*
 * Declares the attribute-sheet page captioned "物件", whose rules live in a CModelAttr1 held by
 * value and whose controls live in a separately declared window class. The page follows the
 * IAttributePage protocol. Bind and Unbind attach the document and object or drop them.
 * CreateWindow builds the window into the sheet's book, WindowDestroyed forgets it, and Reload
 * shows the object again. Each edit's spin button takes the edit's id plus kSpinOffset, so the
 * kXId edit (1008) has its spin at 3008.
 */
#pragma once

#include <memory>
#include <string>

#include "library/ModelAttr1.h"
#include "library/ui/AttributePage.h"

class CObjectPageWindow;

// The object page ("物件") of the attribute sheet over CModelAttr1.
class CObjectPage : public IAttributePage {
public:
    // Control ids of the page.
    static constexpr int kNameId = 1011;
    static constexpr int kNumberId = 1056;
    static constexpr int kXId = 1008;
    static constexpr int kYId = 1010;
    static constexpr int kZId = 1009;
    static constexpr int kWidthId = 1000;
    static constexpr int kDepthId = 1001;
    static constexpr int kHeightId = 1002;
    static constexpr int kProportionalId = 1020;
    static constexpr int kHeadingId = 1043;
    static constexpr int kElevationId = 1044;
    static constexpr int kRollId = 1045;
    static constexpr int kPriceId = 1014;
    static constexpr int kNoteId = 1021;
    static constexpr int kMoveAxisXYId = 1113;
    static constexpr int kMoveAxisXId = 1114;
    static constexpr int kMoveAxisYId = 1115;
    static constexpr int kFacingId = 1019;
    static constexpr int kApplyAtOnceId = 1052;
    static constexpr int kDefaultId = 1017;
    static constexpr int kZeroAnglesId = 1012;
    static constexpr int kRightAnglesId = 1463;
    static constexpr int kApplyId = 1016;
    static constexpr int kRestoreId = 1018;
    // Each edit's spin button: its id plus this.
    static constexpr int kSpinOffset = 2000;

    CObjectPage();
    ~CObjectPage() override;

    [[nodiscard]] bool Serves(int objectType) const override;
    [[nodiscard]] std::string GetCaption() const override { return "物件"; }
    void Bind(CHousDoc& doc, C3DObject& object, int pickedMaterial) override;
    void Unbind() override;
    wxWindow* CreateWindow(wxWindow* book) override;
    void WindowDestroyed() override;
    void Reload() override;

    // Returns the page's own member, so the reference stays valid as long as the page does.
    CModelAttr1& GetRules() { return m_rules; }

private:
    // Built with the page and kept for its whole life.
    CModelAttr1 m_rules;
    // Not owned here; it stays null until CreateWindow runs.
    CObjectPageWindow* m_window = nullptr;
};
