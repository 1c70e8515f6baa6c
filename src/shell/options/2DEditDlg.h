#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "shell/options/OptionPage.h"

// The option page of plan drawing: the way lines, circles, arcs and curves
// are drawn, the steps of curved outlines, what DXF outlines grow into,
// arrow heads, line width and the drawing unit.
class C2DEditDlg : public COptionPage {
public:
    static constexpr int kMaxLevel = 24;
    static constexpr int kDrawUnitCount = 6;

    struct Values {
        int32_t lineStyle = 0;
        int32_t circleStyle = 0;
        int32_t arcStyle = 0;
        int32_t curveStyle = 0;
        int32_t level = 0;
        int32_t growStruct = 0;
        float arrowAngle = 0.0f;
        float arrowLength = 0.0f;
        int32_t lineWidth = 0;
        bool operator==(const Values&) const = default;
    };

    explicit C2DEditDlg(CHousDoc& doc) : COptionPage(doc) {}

    std::string GetTitle() const override { return "2D編輯"; }
    void LoadFromDocument() override;
    void KeepOpeningValues() override;
    void StoreToDocument() override;
    void RestoreOpeningValues() override;

    Values& GetValues() { return m_values; }
    const Values& GetValues() const { return m_values; }

    // While a line, arc, circle or curve has its first point, its style
    // cannot change.
    bool AreStylesEnabled() const;
    // The unit combo acts at once and is not given back by Cancel.
    int GetDrawUnitSelection() const;
    void SelectDrawUnit(int index);
    // The arrow angle edit leaves: a value above 0 and below 90 is taken;
    // any other shows the range and the edit is to show the kept angle.
    bool AcceptArrowAngle(std::string_view text);

private:
    Values m_values;
    Values m_opening;
};
