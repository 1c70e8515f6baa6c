#include "plan2d/PlanDisplayToggles.h"

#include <gtest/gtest.h>

#include "document/HousDoc.h"
#include "foundation/ApplicationValues.h"
#include "plan2d/PlanBarIcons.h"
#include "support/TempFolder.h"

namespace {

// Each kind of the display mask: its bit, the main frame's command, the
// view bar's button and the bitmaps it shows for shown and for hidden. The
// 3D-text lines and the DXF icons number their bitmaps the other way round.
struct Kind {
    uint32_t bit;
    int command;
    int button;
    int shown;
    int hidden;
};

constexpr Kind kKinds[] = {
    {0x1, 32889, 1237, 318, 319},     {0x2, 32846, 1234, 312, 313},
    {0x8, 32948, 1298, 272, 271},     {0x20, 32847, 1235, 314, 315},
    {0x40, 32848, 1236, 316, 317},    {0x80, 59395, 1244, 279, 280},
    {0x1000, 32896, 1145, 447, 448},  {0x2000, 32897, 1347, 445, 446},
    {0x4000, 32898, 1246, 563, 560},  {0x8000, 59396, 1245, 281, 282},
    {0x20000, 59394, 1241, 474, 475}, {0x40000, 32984, 1243, 478, 479},
};

TEST(PlanDisplayToggles, EachKindHasItsButtonCommandAndBitmaps) {
    TempFolder folder;
    SetProgramFolder(folder.Path());
    CHousDoc doc;
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.button);
        const PlanDisplayToggle* toggle = FindPlanDisplayToggle(kind.button);
        ASSERT_NE(toggle, nullptr);
        EXPECT_EQ(toggle->state, PlanDisplayToggle::State::Layer);
        EXPECT_EQ(toggle->layer, kind.bit);
        EXPECT_EQ(toggle->command, kind.command);
        EXPECT_EQ(toggle->shownBitmap, kind.shown);
        EXPECT_EQ(toggle->hiddenBitmap, kind.hidden);

        // The shown picture is the plain icon, the hidden one struck through.
        const std::optional<PlanBarIcon> shown = FindPlanBarIcon(kind.shown);
        const std::optional<PlanBarIcon> hidden = FindPlanBarIcon(kind.hidden);
        ASSERT_TRUE(shown && hidden);
        EXPECT_EQ(shown->name, hidden->name);
        EXPECT_EQ(shown->mark, ToolIconMark::None);
        EXPECT_EQ(hidden->mark, ToolIconMark::Off);

        // The button follows its bit alone.
        doc.Settings().show2DState = static_cast<int32_t>(~kind.bit);
        EXPECT_FALSE(IsDisplayToggleShown(doc, *toggle));
        doc.Settings().show2DState = static_cast<int32_t>(kind.bit);
        EXPECT_TRUE(IsDisplayToggleShown(doc, *toggle));
    }
}

TEST(PlanDisplayToggles, RulerAndGridButtonsFollowTheirSwitches) {
    TempFolder folder;
    SetProgramFolder(folder.Path());
    CHousDoc doc;
    const struct {
        int button;
        int32_t HousSettings::*flag;
        int command;
        int shown;
        int hidden;
    } cases[] = {{1238, &HousSettings::rulerShow, 32796, 241, 255},
                 {1240, &HousSettings::gridShow, 32949, 427, 428}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        const PlanDisplayToggle* toggle = FindPlanDisplayToggle(c.button);
        ASSERT_NE(toggle, nullptr);
        EXPECT_EQ(toggle->command, c.command);
        EXPECT_EQ(toggle->shownBitmap, c.shown);
        EXPECT_EQ(toggle->hiddenBitmap, c.hidden);
        doc.Settings().show2DState = -1;
        doc.Settings().*c.flag = 0;
        EXPECT_FALSE(IsDisplayToggleShown(doc, *toggle));
        doc.Settings().*c.flag = 1;
        EXPECT_TRUE(IsDisplayToggleShown(doc, *toggle));
    }
}

}  // namespace
