#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "document/HousSettings.h"
#include "shell/options/OptionPage.h"

// One colour of the plan page: a swatch, most with a display box that
// shows or hides the kind of object, and what "將顏色套用目前物件" paints.
struct PlanColourItem {
    enum class Apply { ObjectColour, FillColour, SettingOnly };

    int index = 0;
    const char* label = "";
    draw::COLORREF HousSettings::*setting = nullptr;
    int displayBox = 0;       // 0: none
    uint32_t displayBit = 0;  // of the plan display mask
    int displayCommand = 0;   // the main frame's command that flips it
    Apply apply = Apply::SettingOnly;
    std::array<int, 4> types{-1, -1, -1, -1};  // scene types painted; -1 ends
};

// The option page of the plan's look: colours of every kind of object, which
// kinds are shown, the grid and the pick tolerance.
class C2DViewDlg : public COptionPage {
public:
    static constexpr int kItemCount = 17;
    static constexpr int kGridBox = 1304;
    static constexpr int kGridCommand = 32949;
    static constexpr int kMaxGridGap = 3000;

    struct Values {
        int32_t selectSense = 0;
        std::array<draw::COLORREF, kItemCount> colours{};
        int32_t gridShow = 0;
        int32_t gridGap = 0;
        bool operator==(const Values&) const = default;
    };

    explicit C2DViewDlg(CHousDoc& doc) : COptionPage(doc) {}

    // The items in index order; index 9 has none.
    static std::span<const PlanColourItem> GetItems();
    static const PlanColourItem* FindItem(int index);

    std::string GetTitle() const override { return "2D檢視"; }
    void LoadFromDocument() override;
    void KeepOpeningValues() override;
    void StoreToDocument() override;
    void RestoreOpeningValues() override;

    Values& GetValues() { return m_values; }
    const Values& GetValues() const { return m_values; }

    // The display boxes run the main frame's command, which flips the kind
    // in the document; the boxes then show the document's state.
    void SetDisplayCommandRunner(std::function<void(int command)> runner) {
        m_runDisplayCommand = std::move(runner);
    }
    void RunDisplayBox(int box);
    bool IsDisplayBoxChecked(int box) const;

    // Every change of the grid spacing edit: a spacing in 1..3000 becomes
    // GRID_GAP at once and the 3D grid follows; any other is refused with a
    // message and the previous spacing stays, to be shown in the edit again.
    bool ChangeGridGap(std::string_view text);

    // A double click on a swatch: the colour dialog starts on the item's
    // colour; false when cancelled or there is no such item.
    bool ChooseColour(int index);

    // The page's colours onto the objects of the design (members of shape
    // sets keep theirs) and the settings without objects; the design is
    // modified when an object changed. Cancel does not take this back.
    void ApplyColoursToObjects();

private:
    Values m_values;
    Values m_opening;
    std::function<void(int)> m_runDisplayCommand;
};
