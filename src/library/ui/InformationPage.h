/*
 * Declares the information page, which shows a copy of ObjectInformation made at Bind and holds no
 * link to the object, so Unbind and WindowDestroyed do nothing.
 */
#pragma once

#include <string>

#include "library/ModelAttr6.h"
#include "library/ui/AttributePage.h"

// The information page ("物件資訊") of the attribute sheet: filled once as
// its sheet opens.
class CInformationPage : public IAttributePage {
public:
    static constexpr int kKindId = 1293;
    static constexpr int kPointsId = 1294;
    static constexpr int kFacesId = 1296;
    static constexpr int kAreaId = 1434;
    static constexpr int kAreaLabelId = 1435;

    [[nodiscard]] bool Serves(int objectType) const override;
    [[nodiscard]] std::string GetCaption() const override { return "物件資訊"; }
    void Bind(CHousDoc& doc, C3DObject& object, int pickedMaterial) override;
    void Unbind() override {}
    wxWindow* CreateWindow(wxWindow* book) override;
    void WindowDestroyed() override {}

    [[nodiscard]] const ObjectInformation& GetInformation() const { return m_info; }

private:
    // Kept after the sheet closes and overwritten at the next Bind.
    ObjectInformation m_info;
};
