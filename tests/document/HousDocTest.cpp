/*
 * Tests CHousDoc, the document object, against a fixture that supplies a settings file, a message
 * record and fake plan, 3D, main-window and printer objects. Each test writes the settings bytes
 * before it constructs a CHousDoc, because the constructor reads that file. Views are attached
 * with Attach2DView and Attach3DView, and the fakes record every call, so a test checks what the
 * document forwarded to them. Any call that reaches a view must come after its attach; without
 * one, the document is expected to do nothing.
 */
#include <array>
#include <cstdlib>
#include <functional>

#include "DocumentFixture.h"
#include "FakePrinterQueries.h"
#include "document/EditMode.h"
#include "foundation/GeometryMath.h"
#include "platform/draw/RecordingDrawContext.h"

namespace {

using HousDocTest = DocumentTest;

// Stand-ins for objects of the scene: the document only keeps their addresses.
C3DObject* FakeObject(int& slot) {
    // The int's address serves only as an identity. The tests compare these pointers and never
    // dereference them, and each slot gives a distinct address.
    return reinterpret_cast<C3DObject*>(&slot);
}

TEST_F(HousDocTest, ConstructionTakesTheDocumentedStartingValues) {
    // GRID_SHOW=0 overrides the grid default, while the ruler keeps its default of 1 because the
    // file does not name it.
    WriteBytes(SettingsPath(), "[2DView]\r\nGRID_SHOW=0\r\n[General]\r\nMUSIC=a.mid\r\n");
    CHousDoc doc;
    EXPECT_EQ(doc.GetEditMode(), 0);
    EXPECT_EQ(doc.GetShowMode(), 0);
    EXPECT_DOUBLE_EQ(doc.GetDrawUnit(), 5.0);
    EXPECT_EQ(doc.GetSavedSwitches().gridShown, 0);
    EXPECT_EQ(doc.GetSavedSwitches().rulerShown, 1);
    EXPECT_EQ(doc.GetDefaultMusic(), "a.mid");
    // From the values before the file was read: 3000 x 0.5 + the rulers.
    EXPECT_EQ(doc.GetPlanScrollSize().x, 1524);
    EXPECT_EQ(doc.GetPlanScrollSize().y, 1524);
    EXPECT_DOUBLE_EQ(doc.GetWallTop(), 130.0);
    EXPECT_DOUBLE_EQ(doc.GetWallThickness(), 7.5);
    EXPECT_EQ(doc.GetArrowHeadKind(), 1);
    EXPECT_EQ(doc.GetShowGroupIndex(), -1);
    EXPECT_EQ(doc.GetUndoLimit(), 50);
    EXPECT_EQ(doc.GetVideoSettings().frameRate, 20);
    EXPECT_EQ(doc.GetVideoSettings().quality, 9000);
    // The date fields come from the clock, so they are checked only against loose bounds.
    EXPECT_EQ(std::atoi(doc.GetYear().c_str()) >= 2024, true);
    EXPECT_GE(std::atoi(doc.GetMonth().c_str()), 1);
    EXPECT_LE(std::atoi(doc.GetDay().c_str()), 31);
    // Every font description must carry the same defaults, whatever the number of entries.
    for (const LogFontRecord& font : doc.GetFontDescriptions()) {
        EXPECT_EQ(font.height, -32);
        EXPECT_EQ(font.weight, 400);
        EXPECT_EQ(font.outPrecision, 4);
        EXPECT_EQ(font.pitchAndFamily, 32);
        EXPECT_STREQ(font.faceName, "Arial");
    }
}

// Only 2DIcon is created on disk. The other library folders are expected under the program folder
// with their spelling as shown, whether or not they exist.
TEST_F(HousDocTest, LibraryFoldersHangBelowTheProgramFolderWhateverTheirCase) {
    std::filesystem::create_directory(PathOf("2DIcon"));
    CHousDoc doc;
    const std::string folder = PathOf("").string();
    EXPECT_EQ(doc.GetProgramFolder(), folder);
    EXPECT_EQ(doc.GetProgramFolder().back(), '/');
    EXPECT_EQ(doc.GetModelFolder(), folder + "SModel");
    EXPECT_EQ(doc.GetMusicFolder(), folder + "Music");
    EXPECT_EQ(doc.Get2DIconFolder(), folder + "2DIcon");
    EXPECT_EQ(doc.GetResourceFolder(0), folder + "SModel");
    EXPECT_EQ(doc.GetResourceFolder(4), folder + "STPicture");
    EXPECT_EQ(doc.GetResourceFolder(19), folder + "2DIcon");
    // Index 5 names no library folder, so it yields the program folder itself.
    EXPECT_EQ(doc.GetResourceFolder(5), folder);
}

TEST_F(HousDocTest, ProjectDirectoryFallsBackToTheHomeFolder) {
    // If HOME is unset the string is empty, and the expected fallback then becomes "/".
    const std::string home = std::string(std::getenv("HOME") ? std::getenv("HOME") : "");
    const std::string mine = PathOf("MyDesign").string();
    const std::string other = PathOf("Designs").string();
    std::filesystem::create_directory(other);
    const struct {
        const char* name;
        std::string stored;
        bool createMyDesign;
        std::string expected;
    } cases[] = {
        {"empty, MyDesign present", "", true, mine},
        {"empty, no MyDesign", "", false, home + "/"},
        {"existing local folder", other, false, other},
        {"stored drive Z form", "Z:" + other, false, other},
        {"missing folder", "/no/such/folder", false, home + "/"},
        {"another drive", "C:\\MyDesign\\", false, home + "/"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one temporary folder, so MyDesign is created or removed each time;
        // otherwise an earlier case would leave it behind.
        if (c.createMyDesign) {
            std::filesystem::create_directory(mine);
        } else {
            std::filesystem::remove(mine);
        }
        std::string stored = c.stored;
        for (char& ch : stored) {
            // Only the "Z:" case has its slashes turned into backslashes, so the stored value
            // reads as a drive path. The expected result is the plain local folder, without the
            // "Z:" prefix.
            if (c.stored.rfind("Z:", 0) == 0 && ch == '/') {
                ch = '\\';
            }
        }
        WriteBytes(SettingsPath(), "[General]\r\nPROJECT_DIRECTORY=" + stored + "\r\n");
        CHousDoc doc;
        EXPECT_EQ(doc.GetProjectDirectory(), c.expected);
    }
}

TEST_F(HousDocTest, AutoSaveTimerRunsWhileTheDocumentLives) {
    // The interval is in minutes: 3 × 60 × 1000 gives the 180000 ms expected for timer 2.
    WriteBytes(SettingsPath(), "[I/O]\r\nAUTO_SAVE=1\r\nSAVE_INTERVAL=3\r\n");
    FakeMainWindow window;
    {
        CHousDoc doc(&window);
        EXPECT_EQ(window.timers, (std::map<int, int>{{2, 180000}}));
    }
    // Once the document is destroyed, its timer must have been killed.
    EXPECT_TRUE(window.timers.empty());
}

// The table maps combo 0..5 to units 1, 2, 5, 10, 20 and 50. Indices out of range are clamped, and
// the clamped index is written back: 6 and 99 become 5 (unit 50), -3 becomes 0 (unit 1).
TEST_F(HousDocTest, DrawUnitFollowsTheComboAndStaysInItsTable) {
    const struct {
        int combo;
        double unit;
        int keptCombo;
    } cases[] = {{0, 1, 0},  {1, 2, 1},  {2, 5, 2},  {3, 10, 3}, {4, 20, 4},
                 {5, 50, 5}, {6, 50, 5}, {-3, 1, 0}, {99, 50, 5}};
    CHousDoc doc;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.combo);
        doc.Settings().drawUnitCombo = c.combo;
        doc.UpdateDrawUnitStep();
        EXPECT_DOUBLE_EQ(doc.GetDrawUnit(), c.unit);
        EXPECT_EQ(doc.Settings().drawUnitCombo, c.keptCombo);
    }
}

// The steps run 100 per index from 2000 down to 500 at index 15, then 50 per index down to 150 at
// 22, then 100 at 23, then 10 per index from 90 down to 20 at 31. The indices 32 and -1 fall
// outside the table and give 100.
TEST_F(HousDocTest, ZoomPercentFollowsTheComboTable) {
    const struct {
        int selection;
        int percent;
    } cases[] = {{0, 2000}, {5, 1500}, {10, 1000}, {11, 900}, {15, 500}, {16, 450},
                 {22, 150}, {23, 100}, {24, 90},   {31, 20},  {32, 100}, {-1, 100}};
    CHousDoc doc;
    EXPECT_EQ(doc.GetZoomPercent(nullptr), 100);  // no plan frame yet
    FakePlanView plan;
    doc.Attach2DView(&plan);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.selection);
        plan.frame.zoomSelection = c.selection;
        EXPECT_EQ(doc.GetZoomPercent(nullptr), c.percent);
    }
    plan.frame.zoomSelection = 0;
    // A printing context gets 100 whatever the zoom selection, here index 0, which would otherwise
    // give 2000.
    draw::RecordingDrawContext printer({1000, 1000}, 600, true);
    EXPECT_EQ(doc.GetZoomPercent(&printer), 100);
}

// The default select sense of 4 is the tolerance. DXF-to-structure mode narrows it to 1, and so
// does turning snap off.
TEST_F(HousDocTest, PickToleranceIsStrictAndNarrowInDxfMode) {
    CHousDoc doc;
    ASSERT_EQ(doc.Settings().selectSense, 4);
    EXPECT_EQ(doc.GetPickTolerance(), 4);
    doc.SetEditMode(EditMode::kDxfToStructure);
    EXPECT_EQ(doc.GetPickTolerance(), 1);
    doc.SetEditMode(EditMode::kLine);
    doc.SetSnapToTolerance(0);
    EXPECT_EQ(doc.GetPickTolerance(), 1);
    doc.SetSnapToTolerance(1);

    // The test is strict on each axis. {13,7} is 3 away on both axes, which is under 4, but
    // {14,10} is exactly 4 away and fails.
    EXPECT_TRUE(doc.IsWithinPickTolerance({10, 10}, {13, 7}, 0));
    EXPECT_FALSE(doc.IsWithinPickTolerance({10, 10}, {14, 10}, 0));
    // A nonzero last argument replaces the tolerance: a gap of 4 fails at 4 and passes at 5.
    EXPECT_FALSE(doc.IsWithinPickTolerance({10, 10}, {10, 6}, 4));
    EXPECT_TRUE(doc.IsWithinPickTolerance({10, 10}, {10, 6}, 5));
    // Coordinates whose difference overflows int32 must still count as far apart.
    EXPECT_FALSE(doc.IsWithinPickTolerance({INT32_MIN, 0}, {INT32_MAX, 0}, 5));
    // With snap off the tolerance is 1, so a 1-pixel gap fails and only the identical point
    // passes.
    doc.SetSnapToTolerance(0);
    EXPECT_FALSE(doc.IsWithinPickTolerance({10, 10}, {11, 10}, 0));
    EXPECT_TRUE(doc.IsWithinPickTolerance({10, 10}, {10, 10}, 0));
}

// Names are matched exactly and kept in the order first added: the repeated non-ASCII name is
// dropped, but "A.jpg" differs in case from "a.jpg" and is kept.
TEST_F(HousDocTest, MissingFilesAreListedOnce) {
    CHousDoc doc;
    doc.AddMissingFile("沙發.qvx");
    doc.AddMissingFile("a.jpg");
    doc.AddMissingFile("沙發.qvx");
    doc.AddMissingFile("A.jpg");
    EXPECT_EQ(doc.GetMissingFiles(), (std::vector<std::string>{"沙發.qvx", "a.jpg", "A.jpg"}));
}

TEST_F(HousDocTest, CoordinateBoxIsHiddenOutsideTheOutlineModes) {
    CHousDoc doc;
    // Setting a mode before any plan view is attached must not touch a view.
    doc.SetEditMode(32);  // without a plan view nothing is there to hide
    FakePlanView plan;
    doc.Attach2DView(&plan);
    for (int mode : {10, 11, 21, 31}) {
        doc.SetEditMode(mode);
    }
    EXPECT_EQ(plan.boxHidden, 0);
    // Each of these five modes hides the box once, and the mode is stored all the same.
    for (int mode : {9, 32, 0, 200, 1100}) {
        doc.SetEditMode(mode);
    }
    EXPECT_EQ(plan.boxHidden, 5);
    EXPECT_EQ(doc.GetEditMode(), 1100);
}

// Only the listed modes are checked; the test implies no rule for the other numbers.
TEST_F(HousDocTest, EditModeKinds) {
    CHousDoc doc;
    for (int mode : {206, 216, 226, 236, 256, 257, 266, 276, 706, 707, 708, 716,
                     726, 736, 746, 756, 766, 776, 777, 786, 796, 806, 826, 890}) {
        doc.SetEditMode(mode);
        EXPECT_TRUE(doc.IsMultiSelectMode()) << mode;
    }
    for (int mode : {0, 200, 700, 710, 810, 820, 911, 1100}) {
        doc.SetEditMode(mode);
        EXPECT_FALSE(doc.IsMultiSelectMode()) << mode;
    }
    for (int mode : {11, 21, 161, 601, 651}) {
        doc.SetEditMode(mode);
        EXPECT_TRUE(doc.IsDrawingInProgress()) << mode;
    }
    for (int mode : {10, 600, 206, 912}) {
        doc.SetEditMode(mode);
        EXPECT_FALSE(doc.IsDrawingInProgress()) << mode;
    }
}

// In each step checked, the kind set last is the one returned. The per-kind getter still finds the
// Photo object after Light and Text3D were set, so each kind keeps its own slot.
TEST_F(HousDocTest, PickedObjectPriority) {
    CHousDoc doc;
    int slots[7] = {};
    EXPECT_EQ(doc.GetPickedObject(), nullptr);
    doc.SetPickedObject(CHousDoc::PickedKind::Model, FakeObject(slots[0]));
    doc.SetPickedObject(CHousDoc::PickedKind::Floor, FakeObject(slots[1]));
    EXPECT_EQ(doc.GetPickedObject(), FakeObject(slots[1]));
    doc.SetPickedObject(CHousDoc::PickedKind::Ceiling, FakeObject(slots[2]));
    EXPECT_EQ(doc.GetPickedObject(), FakeObject(slots[2]));
    doc.SetPickedObject(CHousDoc::PickedKind::Photo, FakeObject(slots[3]));
    doc.SetPickedObject(CHousDoc::PickedKind::Light, FakeObject(slots[4]));
    EXPECT_EQ(doc.GetPickedObject(), FakeObject(slots[4]));
    doc.SetPickedObject(CHousDoc::PickedKind::Text3D, FakeObject(slots[5]));
    EXPECT_EQ(doc.GetPickedObject(), FakeObject(slots[5]));
    EXPECT_EQ(doc.GetPickedObject(CHousDoc::PickedKind::Photo), FakeObject(slots[3]));
}

// The flag changes the result only in some modes: 31 gives 51 with it, and 0 and 601 give 0.
TEST_F(HousDocTest, DrawShapeKindOfTheCreationModes) {
    CHousDoc doc;
    FakePlanView plan;
    doc.Attach2DView(&plan);
    struct Case {
        int mode;
        bool flag;
        int kind;
    };
    for (const Case& c :
         {Case{11, false, 50}, Case{21, false, 52}, Case{31, true, 51}, Case{631, true, 25},
          Case{621, false, 1}, Case{0, true, 0}, Case{601, true, 0}}) {
        doc.SetEditMode(c.mode);
        EXPECT_EQ(doc.GetDrawShapeKind(c.flag), c.kind) << c.mode;
    }
    // With a wall bottom and thickness of 0, mode 21 gives 49 instead of 52.
    doc.SetEditMode(21);
    doc.SetWallValues(130.0, 0.0, 0.0);
    EXPECT_EQ(doc.GetDrawShapeKind(false), 49);

    // With arc style 1, the plan view's arc direction chooses the result: direction 1 gives 2 and
    // direction 2 gives 3.
    doc.SetEditMode(621);
    doc.Settings().arcStyle = 1;
    plan.arcDirection = 1;
    EXPECT_EQ(doc.GetDrawShapeKind(false), 2);
    plan.arcDirection = 2;
    EXPECT_EQ(doc.GetDrawShapeKind(false), 3);

    // Without the flag, circle style s gives 6 + s. With the flag the values follow withFlag, and
    // style 2 gives 8 either way.
    doc.SetEditMode(641);
    const int withFlag[] = {4102, 4103, 8, 4105};
    for (int style = 0; style < 4; ++style) {
        doc.Settings().circleStyle = style;
        EXPECT_EQ(doc.GetDrawShapeKind(false), 6 + style);
        EXPECT_EQ(doc.GetDrawShapeKind(true), withFlag[style]);
    }
}

// The fields show twice the stored values, with no trailing zeros: 130 shows as "260", 7.5 as "15"
// and 7.25 as "14.5".
TEST_F(HousDocTest, WallBarShowsTwiceTheWallValues) {
    CHousDoc doc;
    doc.UpdateWallBarFields();  // no plan frame: nothing happens
    FakePlanView plan;
    doc.Attach2DView(&plan);
    doc.UpdateWallBarFields();
    EXPECT_EQ(plan.frame.wallBar,
              (std::map<int, std::string>{{1002, "260"}, {1003, "0"}, {1004, "15"}}));
    doc.SetWallValues(130.0, 0.0, 7.25);
    doc.UpdateWallBarFields();
    EXPECT_EQ(plan.frame.wallBar[1004], "14.5");

    // Reading takes each field as a number; "abc" reads as 0.
    plan.frame.wallBar = {{1002, "280.5"}, {1003, "-10"}, {1004, "abc"}};
    const CHousDoc::WallBarValues values = doc.ReadWallBarFields();
    EXPECT_FLOAT_EQ(values.top, 280.5f);
    EXPECT_FLOAT_EQ(values.bottom, -10.0f);
    EXPECT_FLOAT_EQ(values.thickness, 0.0f);
}

// The wall bar's edits 1002 (top), 1003 (bottom) and 1004 (thickness).
std::map<int, std::string> WallBar(const char* top, const char* bottom, const char* thickness) {
    return {{1002, top}, {1003, bottom}, {1004, thickness}};
}

// Applying reads the three fields, checks them, stores halves of the usable ones and rewrites the
// fields. "280cm" reads as 280 and is shown back as "280". A top of 0 (from "abc") is not above
// the bottom of 0, so the message is shown and the defaults 260/0/15 are restored. A negative
// bottom or a top of 1e300 is reset without a message. A thickness of 0 is kept.
TEST_F(HousDocTest, LeavingTheWallBarKeepsOnlyUsableValues) {
    const std::string topBelowBottom = "下限值高於上限值!";
    const struct {
        std::map<int, std::string> typed;
        std::map<int, std::string> shown;
        std::array<double, 3> kept;  // halves of top, bottom and thickness
        bool told;
    } cases[] = {
        {WallBar("300", "20.5", "24"), WallBar("300", "20.5", "24"), {150.0, 10.25, 12.0}, false},
        {WallBar("280cm", "0", "15"), WallBar("280", "0", "15"), {140.0, 0.0, 7.5}, false},
        // Text that is no number reads as 0, as atof reads it.
        {WallBar("abc", "0", "15"), WallBar("260", "0", "15"), {130.0, 0.0, 7.5}, true},
        {WallBar("260", "abc", "15"), WallBar("260", "0", "15"), {130.0, 0.0, 7.5}, false},
        {WallBar("260", "0", "abc"), WallBar("260", "0", "0"), {130.0, 0.0, 0.0}, false},
        {WallBar("260", "-10", "15"), WallBar("260", "0", "15"), {130.0, 0.0, 7.5}, false},
        {WallBar("1e300", "0", "15"), WallBar("260", "0", "15"), {130.0, 0.0, 7.5}, false},
        {WallBar("100", "250", "15"), WallBar("260", "0", "15"), {130.0, 0.0, 7.5}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.at(1002) + " / " + c.typed.at(1003) + " / " + c.typed.at(1004));
        // messages is the fixture's record of shown messages, cleared so each case counts only its
        // own.
        messages.clear();
        CHousDoc doc;
        FakePlanView plan;
        doc.Attach2DView(&plan);
        plan.frame.wallBar = c.typed;
        doc.ApplyWallBarFields();
        EXPECT_EQ(plan.frame.wallBar, c.shown);
        EXPECT_DOUBLE_EQ(doc.GetWallTop(), c.kept[0]);
        EXPECT_DOUBLE_EQ(doc.GetWallBottom(), c.kept[1]);
        EXPECT_DOUBLE_EQ(doc.GetWallThickness(), c.kept[2]);
        EXPECT_EQ(messages, std::vector<std::string>(c.told ? 1 : 0, topBelowBottom));
        // plan is destroyed before doc at the end of each iteration, so the view is detached first
        // to keep the document from reaching a dead view.
        doc.Attach2DView(nullptr);
    }
}

TEST_F(HousDocTest, PlanOriginAndScale) {
    CHousDoc doc;
    doc.SetPlanViewOrigin({10, 20});
    // With rulers shown, 24 is added to each axis: 10 becomes 34 and 20 becomes 44.
    EXPECT_EQ(doc.GetPlanOrigin(nullptr).x, 34);
    EXPECT_EQ(doc.GetPlanOrigin(nullptr).y, 44);
    doc.Settings().rulerShow = 0;
    EXPECT_EQ(doc.GetPlanOrigin(nullptr).x, 10);

    draw::RecordingDrawContext screen;
    screen.SetViewportOrg(-100, -50);
    // rulerShow is still 0 here, so only the viewport origin is subtracted: 10 − (−100) = 110 and
    // 20 − (−50) = 70.
    EXPECT_EQ(doc.GetPlanOrigin(&screen).x, 110);
    EXPECT_EQ(doc.GetPlanOrigin(&screen).y, 70);

    doc.SetPlanZoomFactor(2.0);
    doc.SetPrintScale(0.25);
    draw::RecordingDrawContext printer({1000, 1000}, 600, true);
    // The screen uses the plan zoom factor, while the printer uses the print scale.
    EXPECT_DOUBLE_EQ(doc.GetPlanScale(screen), 2.0);
    EXPECT_DOUBLE_EQ(doc.GetPlanScale(printer), 0.25);

    doc.Settings().rulerShow = 1;
    doc.Settings().length = 2000;
    doc.UpdatePlanScrollSize();
    // Each extent is the length times the zoom plus 24 for the rulers: 2000 × 2 + 24 = 4024 for x,
    // and 3000 × 2 + 24 = 6024 for y.
    EXPECT_EQ(doc.GetPlanScrollSize().x, 4024);
    EXPECT_EQ(doc.GetPlanScrollSize().y, 6024);
}

TEST_F(HousDocTest, CameraPlanPoseTurnsTheHeadingRound) {
    CHousDoc doc;
    // Without a 3D view the stored pose stays at its zero start.
    doc.StoreCameraPlanPose();  // no 3D view: unchanged
    EXPECT_EQ(doc.GetCameraPlanPose().heading, 0.0);
    Fake3DView view;
    doc.Attach3DView(&view);
    view.eye = {120.0f, 160.0f, -340.0f};
    doc.StoreCameraPlanPose();
    EXPECT_EQ(doc.GetCameraPlanPose().heading, 0.0);
    EXPECT_DOUBLE_EQ(doc.GetCameraPlanPose().x, 120.0);
    EXPECT_DOUBLE_EQ(doc.GetCameraPlanPose().z, -340.0);
    // The heading is turned round: π/2 is stored as 2π − π/2 = 1.5π, while a heading of 0 stays 0.
    view.heading = kPi / 2.0;
    doc.StoreCameraPlanPose();
    EXPECT_DOUBLE_EQ(doc.GetCameraPlanPose().heading, 1.5 * kPi);
}

TEST_F(HousDocTest, ViewsAreReachedOnlyWhenAttached) {
    CHousDoc doc;
    // With no views attached, these calls are expected to do nothing, and the getters give null
    // and zero.
    doc.UpdateAllViews(2100);
    doc.Repaint3DView();
    doc.SetStatusText("x");
    EXPECT_EQ(doc.Get2DFrame(), nullptr);
    EXPECT_EQ(doc.GetCameraPosition().x, 0.0f);

    FakePlanView plan;
    Fake3DView view;
    doc.Attach2DView(&plan);
    doc.Attach3DView(&view);
    doc.UpdateAllViews(2100);
    doc.Repaint3DView();
    doc.Redraw2DView();
    doc.Activate3DViewFrame();
    doc.Show2DViewFrame();
    doc.SetStatusText("ready");
    doc.SetCameraPosition(1.0f, 2.0f, 3.0f);
    // Each hint reaches both views exactly once.
    EXPECT_EQ(plan.hints, std::vector<int>{2100});
    EXPECT_EQ(view.hints, std::vector<int>{2100});
    EXPECT_EQ(view.repaints, 1);
    EXPECT_EQ(plan.redraws, 1);
    EXPECT_EQ(view.activations, 1);
    EXPECT_TRUE(plan.shown);
    EXPECT_EQ(view.status, "ready");
    EXPECT_EQ(doc.GetCameraPosition().z, 3.0f);
    EXPECT_EQ(doc.Get2DFrame(), &plan.frame);
}

TEST_F(HousDocTest, PaperSizeFollowsThePrintersPaperNameAndOrientation) {
    // The ask text is compared as it stands with what the prompt handler records.
    constexpr const char* kAsk = "預設紙張抓不到, 請至下列視窗選擇紙張大小後按確定";
    const auto chooseLetterLandscape = [](FakePrinterQueries& printer) {
        printer.paperName = "Letter";
        printer.orientation = 2;
    };
    struct Case {
        const char* what;
        std::string name;
        int32_t orientation;
        bool ask;
        std::function<void(FakePrinterQueries&)> setup;
        POINT size;
        int setupRuns;
    };
    // Sizes are in tenths of a millimetre, as A4's 2100 × 2970 shows; landscape swaps the two. A
    // paper name the printer does not offer gives 0 × 0 without a prompt. With no name, asking
    // shows the message and runs the printer setup once. An empty setup stands for a cancelled
    // setup and leaves 0 × 0.
    const Case cases[] = {
        {"portrait A4", "A4", 1, false, {}, {2100, 2970}, 0},
        {"landscape A4", "A4", 2, false, {}, {2970, 2100}, 0},
        {"portrait Letter", "Letter", 1, true, {}, {2159, 2794}, 0},
        {"a name the printer does not offer", "Tabloid", 1, true, {}, {0, 0}, 0},
        {"no name, not asked", "", 1, false, chooseLetterLandscape, {0, 0}, 0},
        {"no name, setup cancelled", "", 1, true, {}, {0, 0}, 1},
        {"no name, Letter chosen", "", 1, true, chooseLetterLandscape, {2794, 2159}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakePrinterQueries printer;
        printer.paperName = c.name;
        printer.orientation = c.orientation;
        printer.setup = c.setup;
        std::vector<std::string> messages;
        // The handler answers Ok to every prompt and records each text, so the test can check that
        // exactly one prompt appears when setup runs.
        CScopedPromptHandlers prompts([&](const MessageRequest& request) {
            messages.push_back(request.text);
            return PromptAnswer::Ok;
        });
        CHousDoc doc(nullptr, &printer);
        const POINT size = doc.GetDefaultPaperSize(c.ask);
        EXPECT_EQ(size.x, c.size.x);
        EXPECT_EQ(size.y, c.size.y);
        EXPECT_EQ(printer.setupRuns, c.setupRuns);
        EXPECT_EQ(messages,
                  c.setupRuns > 0 ? std::vector<std::string>{kAsk} : std::vector<std::string>{});
    }
}

TEST_F(HousDocTest, PrinterPaperChangesReachTheStoredPaper) {
    FakePrinterQueries printer;
    printer.offset = POINT{30, 40};
    CHousDoc doc(nullptr, &printer);
    // The offset is asked at the start only when the paper is unknown.
    EXPECT_EQ(printer.offsetQueries, 0);
    EXPECT_EQ(doc.GetPrinterOffset().x, 0);
    EXPECT_EQ(doc.GetPrinterPaperNames(), (std::vector<std::string>{"A4", "Letter"}));

    doc.SetPrinterPaperByName("Letter");
    doc.SetPrinterOrientation(2);
    // The refresh copies the changed paper name and orientation and queries the offset, so Letter
    // in landscape gives 2794 × 2159 and an offset y of 40.
    doc.RefreshPaperFromPrinter();
    EXPECT_EQ(doc.GetPrinterPaperName(), "Letter");
    EXPECT_EQ(doc.GetDefaultPaperSize().x, 2794);
    EXPECT_EQ(doc.GetDefaultPaperSize().y, 2159);
    EXPECT_EQ(doc.GetPrinterOffset().y, 40);

    // Neither a paper the printer lacks nor an orientation it has no word
    // for changes anything.
    doc.SetPrinterPaperByName("Tabloid");
    doc.SetPrinterOrientation(3);
    EXPECT_EQ(doc.GetPrinterPaperName(), "Letter");
    EXPECT_EQ(doc.GetPrinterOrientation(), 2);

    // A printer with no paper name makes the new document query the offset at construction.
    printer.paperName = "";
    CHousDoc unknownPaper(nullptr, &printer);
    EXPECT_EQ(unknownPaper.GetDefaultPaperSize().x, 0);
    EXPECT_EQ(unknownPaper.GetPrinterOffset().y, 40);

    // Without a printer, every paper query gives zero or empty.
    CHousDoc none;
    EXPECT_EQ(none.GetPrinterOrientation(), 0);
    EXPECT_EQ(none.GetPrinterPaperName(), "");
    EXPECT_EQ(none.GetDefaultPaperSize(true).x, 0);
    EXPECT_EQ(none.GetPrinterPhysicalOffset().x, 0);
}

TEST_F(HousDocTest, HardwareButtonShowsWhetherHardwareProcessingIsUsed) {
    FakeMainWindow window;
    CHousDoc doc(&window);
    doc.UpdateHardwareAccelButton();
    // The expected bitmap starts at 571, becomes 570 after creation flags of 64, and goes back to
    // 571 once the hardware setting is 32.
    EXPECT_EQ(window.accelBitmap, 571);  // the device supports software processing only
    doc.SetDeviceCreationFlags(64);
    doc.UpdateHardwareAccelButton();
    EXPECT_EQ(window.accelBitmap, 570);
    doc.Settings().hardware = 32;
    doc.UpdateHardwareAccelButton();
    EXPECT_EQ(window.accelBitmap, 571);
}

TEST_F(HousDocTest, CopyBufferKeepsObjectsPerType) {
    CHousDoc doc;
    CCopyBuffer& buffer = doc.GetCopyBuffer();
    EXPECT_TRUE(buffer.IsEmpty());
    int a = 0;
    buffer.Add(20, reinterpret_cast<CDesignObject*>(&a));
    buffer.Add(21, reinterpret_cast<CDesignObject*>(&a));
    // The test expects list 21 to stay empty after an add, so not every type number keeps objects;
    // -1 is also added, and Clear must leave the buffer empty.
    buffer.Add(-1, reinterpret_cast<CDesignObject*>(&a));
    EXPECT_EQ(buffer.GetList(20).size(), 1u);
    EXPECT_TRUE(buffer.GetList(21).empty());
    buffer.Clear();
    EXPECT_TRUE(buffer.IsEmpty());
}

}  // namespace
