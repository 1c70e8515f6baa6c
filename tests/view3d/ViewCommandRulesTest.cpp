/*
 * Checks view_commands::GetViewCommandUpdate, which maps a command number and a ViewCommandContext
 * to an optional ViewCommandUpdate. The update pairs an enabled flag with an optional checked
 * flag, which stays empty for plain commands. Each case starts from a default context, lets its
 * arrange step set only the fields the rule reads, and compares the whole update. Commands that
 * the view has no rule for get an empty optional instead of an update.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "view3d/ContextMenuTable.h"
#include "view3d/ViewCommandRules.h"

namespace {

using view_commands::ViewCommandContext;
using view_commands::ViewCommandUpdate;

// name appears in the failure trace, and arrange changes a freshly made default context before the
// rule is asked.
struct Case {
    const char* name;
    int command;
    std::function<void(ViewCommandContext&)> arrange;
    ViewCommandUpdate expected;
};

TEST(ViewCommandRulesTest, EachCommandFollowsItsRule) {
    using namespace context_menu;
    // Cases using none show each rule with every flag false and every count zero.
    auto none = [](ViewCommandContext&) {};
    // Most commands come from the context menu table. kModifyAlternative, kAddLight and kAddText3D
    // come from view_commands instead.
    const Case cases[] = {
        {"delete always", kDelete, none, {true, std::nullopt}},
        {"mirror images unchecked", kShowMirrorImages, none, {true, false}},
        {"mirror images shown",
         kShowMirrorImages,
         [](ViewCommandContext& c) { c.mirrorShown = true; },
         {true, true}},
        {"shadow shown",
         kShowShadow,
         [](ViewCommandContext& c) { c.shadowShown = true; },
         {true, true}},
        {"modify with nothing selected", kModify, none, {false, std::nullopt}},
        {"modify with one selected",
         kModify,
         [](ViewCommandContext& c) { c.selected[4] = 1; },
         {true, std::nullopt}},
        {"modify with only a light selected",
         kModify,
         [](ViewCommandContext& c) { c.selected[2] = 1; },
         {true, std::nullopt}},
        {"modify with two selected",
         view_commands::kModifyAlternative,
         [](ViewCommandContext& c) { c.selected = {1, 1, 0, 0, 0, 0, 0}; },
         {false, std::nullopt}},
        {"refine without a surface answering", kRefine, none, {false, false}},
        {"refine on a refined face",
         kRefine,
         [](ViewCommandContext& c) { c.faceRefined = true; },
         {true, true}},
        {"wall items with one surface",
         kWallItems,
         [](ViewCommandContext& c) {
             c.faceEditorInstalled = true;
             // selected holds a count per slot. The face editor plus a count of one in slot 6
             // enables the command; the next case shows that slot 6 alone does not.
             c.selected[6] = 1;
         },
         {true, std::nullopt}},
        {"wall items without a face editor",
         kWallItems,
         [](ViewCommandContext& c) { c.selected[6] = 1; },
         {false, std::nullopt}},
        {"wall items with a wall and a floor",
         kWallItems,
         [](ViewCommandContext& c) {
             c.faceEditorInstalled = true;
             // Slots 1 and 5 each have a count of one, and this mix is refused even with the face
             // editor installed.
             c.selected = {0, 1, 0, 0, 0, 1, 0};
         },
         {false, std::nullopt}},
        {"wall items ignore models",
         kWallItems,
         [](ViewCommandContext& c) {
             c.faceEditorInstalled = true;
             // The count of 3 in slot 0 does not stop the command, so slot 1's count of one alone
             // decides it.
             c.selected = {3, 1, 0, 0, 0, 0, 0};
         },
         {true, std::nullopt}},
        {"icon shown without lines",
         kPlanIconShow,
         [](ViewCommandContext& c) {
             c.hasPlanIcon = true;
             // With an icon that is shown and line mode off, the command is both enabled and
             // checked.
             c.planIconShown = true;
         },
         {true, true}},
        {"icon shown in line mode",
         kPlanIconShow,
         [](ViewCommandContext& c) {
             c.hasPlanIcon = true;
             c.planIconShown = true;
             // Switching line mode on keeps the command enabled but clears its check.
             c.planIconLines = true;
         },
         {true, false}},
        {"lines need outline points",
         kPlanIconLines,
         [](ViewCommandContext& c) { c.planIconShown = true; },
         {false, false}},
        {"lines shown",
         kPlanIconLines,
         [](ViewCommandContext& c) {
             c.hasOutlinePoints = true;
             c.planIconShown = true;
             // With outline points present, the lines command is enabled and checked; the previous
             // case shows it disabled without them.
             c.planIconLines = true;
         },
         {true, true}},
        {"icon hidden", kPlanIconHide, none, {true, true}},
        {"mirror surface found",
         kMirrorSurface,
         [](ViewCommandContext& c) { c.mirrorFaceFound = true; },
         {true, true}},
        {"show all with nothing hidden", kShowAll, none, {false, std::nullopt}},
        {"show all with something hidden",
         kShowAll,
         [](ViewCommandContext& c) { c.anyHidden = true; },
         {true, std::nullopt}},
        {"add light while drawing",
         view_commands::kAddLight,
         [](ViewCommandContext& c) { c.drawingInProgress = true; },
         {false, std::nullopt}},
        {"add 3D text", view_commands::kAddText3D, none, {true, std::nullopt}},
        {"side faces need a pick", kPasteOnFaces, none, {false, std::nullopt}},
        {"all faces with a pick",
         kPasteAllFaces,
         [](ViewCommandContext& c) { c.picked = true; },
         {true, std::nullopt}},
        {"inner edge in mode 216",
         kInnerEdgeShelf,
         [](ViewCommandContext& c) { c.editMode = 216; },
         {true, std::nullopt}},
        {"inner edge in mode 220",
         kInnerEdgeFloor,
         [](ViewCommandContext& c) { c.editMode = 220; },
         {false, std::nullopt}},
    };
    // A fresh context per case keeps one arrange step from leaking into the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ViewCommandContext context;
        c.arrange(context);
        const std::optional<ViewCommandUpdate> update =
            view_commands::GetViewCommandUpdate(c.command, context);
        // Every command listed in the table must get an update, so a missing one stops that case
        // before the comparison.
        ASSERT_TRUE(update.has_value());
        EXPECT_EQ(*update, c.expected);
    }
}

TEST(ViewCommandRulesTest, MainFrameCommandsHaveNoViewRule) {
    using namespace context_menu;
    for (const int command : {kCopy, kPaste, kPasteHere, kArrayCopy, kMirrorLeftRight}) {
        // Even with a default context these commands get no update, so an empty optional is how
        // the rule says the view does not own them.
        EXPECT_FALSE(view_commands::GetViewCommandUpdate(command, {}).has_value()) << command;
    }
}

}  // namespace
