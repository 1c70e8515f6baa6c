#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/draw/DrawTypes.h"
#include "shell/options/OptionPage.h"

// The option page of moving objects in the 3D view: the steps of a move and
// the look of the selection frame, which changes at once.
class C3DEditDlg : public COptionPage {
public:
    static constexpr int kMinStep = 1;
    static constexpr int kMaxStep = 150;
    static constexpr int kMinThickness = 1;
    static constexpr int kMaxThickness = 5;

    struct Values {
        int32_t lengthOffset = 0;  // LENGTH_OFFSET_OBJ
        int32_t heightOffset = 0;  // HEIGHT_OFFSET_OBJ
        bool operator==(const Values&) const = default;
    };

    explicit C3DEditDlg(CHousDoc& doc) : COptionPage(doc) {}

    std::string GetTitle() const override { return "3D編輯"; }
    void LoadFromDocument() override;
    void KeepOpeningValues() override;
    void StoreToDocument() override;
    void RestoreOpeningValues() override;

    Values& GetValues() { return m_values; }
    const Values& GetValues() const { return m_values; }

    // A changed step edit: 1..150 is taken; any other value is refused with
    // a message and the step keeps its previous value.
    bool ChangeLengthOffset(std::string_view text);
    bool ChangeHeightOffset(std::string_view text);

    // 1 lines, 2 tubes; at once.
    void SetFrameStyle(int style);
    // The spin's arrows: each up step thickens the tubes by 1, within 1..5;
    // at once.
    void StepFrameThickness(int steps);
    // The colour dialog on the frame colour; at once on OK.
    bool ChooseFrameColour();

private:
    bool ChangeOffset(std::string_view text, int32_t& member);

    Values m_values;
    Values m_opening;
    int32_t m_openingStyle = 0;
    int32_t m_openingThickness = 0;
    draw::COLORREF m_openingColour = 0;
};
