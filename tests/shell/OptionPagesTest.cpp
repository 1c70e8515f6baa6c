/*
 * Tests the option sheet's pages and the options command that opens them over one document. The
 * fixture writes a profile with CHK_SAVE=0 to a temporary program folder and builds a document on
 * a fake main frame and a recording 3D view. It also routes display commands to a recorder that
 * flips the grid or bit 0x1 of show2DState. Each test scripts the sheet with
 * CScopedDialogRunner<COptionPages>, whose callback edits pages and returns true for OK or false
 * for Cancel, then calls OnOptions and checks settings, view calls, timers and the written
 * profile. Every prompt is recorded and answered Ok, and every colour dialog picks Rgb(1, 2, 3).
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "document/DesignScene.h"
#include "document/DocumentViews.h"
#include "document/HousDoc.h"
#include "document/SettingsKeys.h"
#include "document/ViewPointTable.h"
#include "foundation/ApplicationValues.h"
#include "foundation/ColourChoice.h"
#include "foundation/DialogSeam.h"
#include "foundation/ProfileFile.h"
#include "foundation/Prompt.h"
#include "objects/2DLineShape.h"
#include "objects/ObjectTypeCodes.h"
#include "shell/mainframe/DisplayCommands.h"
#include "shell/mainframe/MainFrameWindow.h"
#include "shell/mainframe/OptionsCommand.h"
#include "shell/menus/CommandIds.h"
#include "shell/options/PageTitlePath.h"
#include "support/Stub3DView.h"
#include "support/TempFolder.h"

namespace {

// Records only timers and forwards page values to the options command; every other frame call does
// nothing.
class FakeFrameWindow : public IMainFrameWindow {
public:
    void ArrangeBarsForShowMode() override {}
    void ArrangeBarsForEditMode() override {}
    void HoldRepaints(bool) override {}
    void StartTimer(int timerId, int milliseconds) override { timers[timerId] = milliseconds; }
    void StopTimer(int timerId) override { timers.erase(timerId); }
    void SetHardwareAccelButton(int) override {}
    // The main frame answers with its option pages.
    std::optional<OptionPageValues> GetOptionPageValues() const override {
        // The pointer stays null until SetUp wires the command in, and until then the frame
        // reports no pages.
        return options != nullptr ? options->GetOptionPageValues() : std::nullopt;
    }
    void SetFrameTitle(std::string_view) override {}
    // A fixed 800 by 600 client area, so anything sized from the 3D pane sees the same numbers in
    // every run.
    void Get3DViewClientSize(int& w, int& h) const override {
        w = 800;
        h = 600;
    }
    void Resize3DViewPaneBy(int, int) override {}
    void AddToRecentFileList(const std::string&) override {}
    void ShowMissingFiles() override {}

    // Timer id to period in milliseconds. Starting an id again overwrites it and StopTimer erases
    // it, so a missing key means stopped.
    std::map<int, int> timers;
    const COptionsCommand* options = nullptr;
};

// The frame around the views, for the frame's own display commands.
class OptionsDisplayWindow : public IDisplayWindow {
public:
    void RefreshPlanDisplayButtons() override {}
    void SelectPlanZoom(int) override {}
    void Focus3DView() override {}
    // Keeps the last bitmap per command, so a test can compare the whole map against the switches
    // it expects.
    void SetSwitchButton(int command, int bitmapId) override { switchBitmaps[command] = bitmapId; }
    bool HasBar(int) const override { return false; }
    bool IsBarShown(int) const override { return false; }
    void ShowBar(int, bool) override {}

    std::map<int, int> switchBitmaps;
};

// Counts grid rebuilds and records every ambient light and background picture sent to it. It hands
// out its own scene, so objects a test adds to `scene` are the ones the pages act on.
class Options3DView : public Stub3DView {
public:
    bool SaveDesign(int) override { return true; }
    void RebuildGrid() override { ++gridBuilds; }
    void SetAmbientLight(uint8_t r, uint8_t g, uint8_t b) override { ambient = {r, g, b}; }
    void SetBackgroundPicture(const std::string& file) override { pictures.push_back(file); }
    CDesignScene* GetScene() override { return &scene; }

    CDesignScene scene;
    int gridBuilds = 0;
    // Empty until the first SetAmbientLight call; kept as ints so tests compare it with plain int
    // vectors.
    std::vector<int> ambient;
    // Every picture in call order; the cancel test reads the last one to see the document's file
    // applied again.
    std::vector<std::string> pictures;
};

// The document of a program folder, its 3D view and the options command of
// its main window, with the user's answers to every question recorded.
class OptionPagesTest : public ::testing::Test {
protected:
    // The profile is written before the folder becomes the program folder, so the save-all switch
    // starts at 0, as the cancel test asserts. The frame gets the command before the document is
    // built on it, and the view is attached before the command takes the document.
    void SetUp() override {
        folder.Write("zadivav.ini", "[General]\r\nCHK_SAVE=0\r\n");
        SetProgramFolder(folder.Path());
        window.options = &options;
        document = std::make_unique<CHousDoc>(&window);
        document->Attach3DView(&view);
        options.SetDocument(document.get());
        // Replaces the frame's real display commands with a recorder that still flips the two
        // settings the pages read back.
        options.SetDisplayCommandRunner([this](int command) {
            commands.push_back(command);
            // The grid command flips the grid, as the main frame's does.
            if (command == C2DViewDlg::kGridCommand) {
                document->Settings().gridShow ^= 1;
            } else if (command == 32889) {
                document->Settings().show2DState ^= 0x1;
            }
        });
    }

    // Dereferences GetPages without a check, so the command must already hold its pages here.
    COptionPages& Pages() { return *options.GetPages(); }
    HousSettings& Settings() { return document->Settings(); }

    // Members are destroyed in reverse order, so the colour and prompt handlers, the command and
    // the document go before the view and frame they point to, and the folder outlives them all.
    TempFolder folder;
    FakeFrameWindow window;
    Options3DView view;
    std::unique_ptr<CHousDoc> document;
    COptionsCommand options{window};
    std::vector<int> commands;
    std::vector<std::string> messages;
    // Every message box text is recorded in `messages` and answered Ok, for as long as the fixture
    // lives.
    CScopedPromptHandlers prompts{[this](const MessageRequest& request) {
        messages.push_back(request.text);
        return PromptAnswer::Ok;
    }};
    // Every colour dialog shown during a test returns accepted with Rgb(1, 2, 3); the OK test
    // finds that value in gridColor.
    CScopedDialogRunner<ColourChoice> colours{[](ColourChoice& choice) {
        choice.colour = draw::Rgb(1, 2, 3);
        return true;
    }};
};

// The keys whose values differ, to name them when a test fails.
std::vector<std::string> DifferingKeys(const HousSettings& a, const HousSettings& b) {
    std::vector<std::string> keys;
    for (const SettingKey& key : GetSettingKeys()) {
        const bool same = std::visit(
            [&](auto member) {
                if constexpr (std::is_same_v<decltype(member), std::monostate>) {
                    return true;
                } else {
                    // `member` is a pointer to a data member of HousSettings, so this compares the
                    // same field of both objects.
                    return a.*member == b.*member;
                }
            },
            key.member);
        if (!same) {
            keys.push_back(std::string(key.section) + "/" + key.key);
        }
    }
    return keys;
}

// What a user does on every page before leaving the sheet: values typed on
// each page, and the controls that act on the document at once.
void EditEveryPage(COptionPages& pages) {
    CGeneralPage& general = pages.GetGeneralPage();
    // Initialised as the sheet would on showing the page, before any value is typed on it.
    general.InitialisePage();
    general.GetValues().designer = "王大明";
    general.GetValues().intro = "客廳";
    general.GetValues().showName = "新家";
    // The length is typed in metres and stored in the settings times 100: "40" ends as length 4000
    // after OK.
    EXPECT_TRUE(general.AcceptLength("40"));
    EXPECT_TRUE(general.AcceptWidth("25"));
    // Position mode 1 makes OK record locationChange as 1.
    general.GetValues().positionMode = 1;
    general.GetValues().autoPlay = 1;
    general.GetValues().music = "/music/a.mid";

    CIOSetting& io = pages.GetIOPage();
    io.GetValues().autoSave = 1;
    io.GetValues().saveInterval = 9;
    io.GetValues().promptSave = 0;
    io.GetValues().quality = 6;
    // With standard size 4 selected the OK test expects stdResCmbSel 4 and a width of 1280.
    io.SelectSizeSource(2, 0, 0);
    EXPECT_TRUE(io.ChangeImageWidth("900"));
    io.SelectStandardSize(4);
    // Backup choice 4 ends as saveCopy 5 in the settings, and that value stays even after Cancel.
    io.SelectBackupCount(4);

    C2DEditDlg& edit2D = pages.Get2DEditPage();
    edit2D.GetValues().lineStyle = 0;
    edit2D.GetValues().circleStyle = 3;
    edit2D.GetValues().level = 5;
    EXPECT_TRUE(edit2D.AcceptArrowAngle("45"));
    edit2D.GetValues().lineWidth = 3;
    edit2D.SelectDrawUnit(4);

    C2DViewDlg& view2D = pages.Get2DViewPage();
    view2D.GetValues().selectSense = 9;
    EXPECT_TRUE(view2D.ChooseColour(13));
    view2D.RunDisplayBox(C2DViewDlg::kGridBox);
    // Flips one display bit in show2DState through the display command runner; Cancel must give it
    // back.
    view2D.RunDisplayBox(1311);
    EXPECT_TRUE(view2D.ChangeGridGap("120"));

    C3DEditDlg& edit3D = pages.Get3DEditPage();
    EXPECT_TRUE(edit3D.ChangeLengthOffset("33"));
    EXPECT_TRUE(edit3D.ChangeHeightOffset("44"));
    edit3D.SetFrameStyle(2);
    // Two steps up from the document's thickness ends as rodBoxThickness 3 in the OK test.
    edit3D.StepFrameThickness(2);
    EXPECT_TRUE(edit3D.ChooseFrameColour());

    C3DViewDlg& view3D = pages.Get3DViewPage();
    view3D.MoveAmbient(C3DViewDlg::kRed, 200);
    view3D.SelectBackgroundColour(1);
    view3D.StepHorizon(5);
    // Three steps up ends as a far distance of 18000 after OK.
    view3D.StepFarDepth(3);
    view3D.SetViewAngle(70);
    EXPECT_TRUE(view3D.ChooseGridColour());
    view3D.GetValues().showLevelShadow = 0;
    // Changes only the page's start-up switch, which is written to the profile file and not to the
    // document.
    view3D.GetStartupSwitches().showShadow = 0;

    pages.GetDesignerPage().GetValues().company = "好宅設計";
}

TEST_F(OptionPagesTest, CancelGivesBackEverythingButUnitAndBackups) {
    Settings().length = 3050;
    // Every display box starts checked, so the flip made by RunDisplayBox(1311) shows in the
    // comparison.
    Settings().show2DState = 0x7FFFF;
    const HousSettings opening = Settings();
    // Cleared so that any mark made while the sheet is open would show.
    document->SetDesignModified(0);

    // Checked before the sheet runs, to show the box's value after Cancel is the opening one and
    // not one left over.
    ASSERT_EQ(Pages().GetGeneralPage().GetSaveAllSettings(), 0);
    CScopedDialogRunner<COptionPages> sheet([](COptionPages& pages) {
        EditEveryPage(pages);
        pages.GetGeneralPage().SetSaveAllSettings(1);
        // Returning false is Cancel.
        return false;
    });
    options.OnOptions();

    // Draw unit and backup count act on the document when chosen and Cancel leaves them as chosen;
    // every other key must return to its opening value.
    HousSettings expected = opening;
    expected.drawUnitCombo = 4;
    expected.saveCopy = 5;
    EXPECT_EQ(DifferingKeys(Settings(), expected), std::vector<std::string>{});
    EXPECT_TRUE(Settings() == expected);
    // These five were changed while the sheet was open, by the grid box, the spacing, the far
    // depth, the frame style and the background colour.
    EXPECT_EQ(Settings().gridShow, opening.gridShow);
    EXPECT_EQ(Settings().gridGap, opening.gridGap);
    EXPECT_EQ(Settings().farShow3DDistance, opening.farShow3DDistance);
    EXPECT_EQ(Settings().rodBoxStyle, opening.rodBoxStyle);
    EXPECT_EQ(Settings().bgColor, opening.bgColor);
    // The views show the document's settings again.
    EXPECT_EQ(view.ambient, (std::vector<int>{opening.red, opening.green, opening.blue}));
    EXPECT_EQ(view.pictures.back(), opening.bgFileName3D);
    // The designer page shows its opening lines, the switches the document's.
    EXPECT_EQ(Pages().GetDesignerPage().GetValues().company, opening.company);
    EXPECT_EQ(Pages().Get3DViewPage().GetStartupSwitches().showShadow, opening.showShadow);
    // The save-all box too, before anything writes it.
    EXPECT_EQ(Pages().GetGeneralPage().GetSaveAllSettings(), 0);
}

TEST_F(OptionPagesTest, OkStoresEveryPageWithTheGroundInWholeMetres) {
    // 3050 shows as 30 whole metres on the page; typing 40 replaces it with 4000.
    Settings().length = 3050;
    document->SetDesignModified(0);
    CScopedDialogRunner<COptionPages> sheet([](COptionPages& pages) {
        EditEveryPage(pages);
        // Returning true is OK, which stores every page into the document.
        return true;
    });
    options.OnOptions();

    const HousSettings& s = Settings();
    EXPECT_EQ(s.length, 4000);
    EXPECT_EQ(s.width, 2500);
    EXPECT_EQ(s.designer, "王大明");
    EXPECT_EQ(s.locationChange, 1);
    EXPECT_EQ(s.stdResCmbSel, 4);
    EXPECT_EQ(s.dsgWidth, 1280);
    EXPECT_EQ(s.saveCopy, 5);
    EXPECT_EQ(s.circleStyle, 3);
    EXPECT_FLOAT_EQ(s.arrowAngle, 45.0f);
    EXPECT_EQ(s.selectSense, 9);
    EXPECT_EQ(s.gridColor, draw::Rgb(1, 2, 3));
    EXPECT_EQ(s.gridGap, 120);
    EXPECT_EQ(s.lengthOffsetObj, 33);
    EXPECT_EQ(s.heightOffsetObj, 44);
    EXPECT_EQ(s.rodBoxThickness, 3);
    EXPECT_EQ(s.red, 200);
    EXPECT_EQ(s.viewAngle, 70);
    EXPECT_EQ(s.farShow3DDistance, 18000.0f);
    EXPECT_EQ(s.company, "好宅設計");
    // The design's showcase texts changed: the design is modified.
    EXPECT_EQ(document->GetDesignModified(), 1);
    // Timer 2 runs at the save interval in milliseconds: 9 minutes gives 540000.
    EXPECT_EQ(window.timers.at(2), 9 * 60000);
    EXPECT_FALSE(window.timers.contains(5));
    // At least two rebuilds: the grid spacing and the grid box each change the grid.
    EXPECT_GE(view.gridBuilds, 2);
    // Without the save-all switch only the start-up switches are written.
    pfs::Result<CProfileFile> written = CProfileFile::Open(folder.Path() / "zadivav.ini");
    ASSERT_TRUE(written);
    EXPECT_EQ(written.Value().GetInt("3DView", "SHOW_SHADOW", -1), 0);
    // The default comes back, so DESIGNER was never written without the save-all switch.
    EXPECT_EQ(written.Value().GetString("General", "DESIGNER", "none"), "none");
}

TEST_F(OptionPagesTest, SaveAllSwitchWritesEverySettingWithThePagesSwitches) {
    // Set on the page before the sheet opens, so OK writes the whole profile.
    Pages().GetGeneralPage().SetSaveAllSettings(1);
    CScopedDialogRunner<COptionPages> sheet([](COptionPages& pages) {
        pages.Get3DViewPage().GetStartupSwitches().showTexture = 0;
        pages.GetDesignerPage().GetValues().fax = "02-1234";
        return true;
    });
    options.OnOptions();

    pfs::Result<CProfileFile> written = CProfileFile::Open(folder.Path() / "zadivav.ini");
    ASSERT_TRUE(written);
    // CHK_SAVE carries the save-all switch itself.
    EXPECT_EQ(written.Value().GetInt("General", "CHK_SAVE", -1), 1);
    EXPECT_EQ(written.Value().GetInt("3DView", "SHOW_TEXTURE", -1), 0);
    EXPECT_EQ(written.Value().GetString("Designer", "FAX", ""), "02-1234");
    // The document keeps its own switch; only the file takes the page's.
    EXPECT_EQ(Settings().showTexture, 1);
}

TEST_F(OptionPagesTest, RefusedStepsAndGridSpacingNeverReachTheDocument) {
    Settings().gridGap = 50;
    Settings().lengthOffsetObj = 10;
    Settings().heightOffsetObj = 12;
    // Zero, negative, above the range, not a number, hexadecimal, letters and empty. Each one must
    // be refused by all three boxes.
    const char* refused[] = {"0", "-5", "3001", "nan", "0x10", "abc", ""};
    for (const char* text : refused) {
        SCOPED_TRACE(text);
        messages.clear();
        CScopedDialogRunner<COptionPages> sheet([&](COptionPages& pages) {
            EXPECT_FALSE(pages.Get2DViewPage().ChangeGridGap(text));
            EXPECT_FALSE(pages.Get3DEditPage().ChangeLengthOffset(text));
            EXPECT_FALSE(pages.Get3DEditPage().ChangeHeightOffset(text));
            // The page keeps the spacing to show again.
            EXPECT_EQ(pages.Get2DViewPage().GetValues().gridGap, 50);
            return true;
        });
        options.OnOptions();
        EXPECT_EQ(Settings().gridGap, 50);
        EXPECT_EQ(Settings().lengthOffsetObj, 10);
        EXPECT_EQ(Settings().heightOffsetObj, 12);
        // One message per refused box, in call order: the grid spacing's first, then the two
        // offset messages.
        EXPECT_EQ(messages, (std::vector<std::string>{"請輸入介於0和3000之間的數值!",
                                                      "請輸入介於 1 與 150 之間之位移值",
                                                      "請輸入介於 1 與 150 之間之位移值"}));
    }
    // The ends of the ranges are taken.
    CScopedDialogRunner<COptionPages> sheet([](COptionPages& pages) {
        EXPECT_TRUE(pages.Get2DViewPage().ChangeGridGap("3000"));
        EXPECT_TRUE(pages.Get3DEditPage().ChangeLengthOffset("150"));
        EXPECT_TRUE(pages.Get3DEditPage().ChangeHeightOffset("1"));
        return true;
    });
    options.OnOptions();
    EXPECT_EQ(Settings().gridGap, 3000);
    EXPECT_EQ(Settings().lengthOffsetObj, 150);
    EXPECT_EQ(Settings().heightOffsetObj, 1);
}

TEST_F(OptionPagesTest, LockedRatioStaysFiniteWithoutAHeight) {
    CIOSetting& io = Pages().GetIOPage();
    Settings().dsgWidth = 1130;
    Settings().dsgHeight = 0;
    // The lock is set on the page after loading, so ChangeImageWidth runs with the lock on and a
    // height of 0.
    Settings().ratioLock = 1;
    io.LoadFromDocument();
    io.SetRatioLock(1);
    EXPECT_TRUE(io.ChangeImageWidth("800"));
    EXPECT_EQ(io.GetValues().imageWidth, 800);
    // With no height the locked ratio has nothing to scale, so the height stays 0 and no division
    // by zero reaches it.
    EXPECT_EQ(io.GetValues().imageHeight, 0);

    // A size refused by the settings' range changes nothing.
    messages.clear();
    // 16384 is the largest accepted size, so 16385 is refused like 0 and nan, each with a message.
    for (const char* text : {"0", "16385", "nan"}) {
        EXPECT_FALSE(io.ChangeImageHeight(text)) << text;
    }
    EXPECT_EQ(messages.size(), 3u);
    EXPECT_EQ(io.GetValues().imageHeight, 0);

    // With both sizes the lock keeps the proportions, in doubles.
    Settings().dsgWidth = 1130;
    Settings().dsgHeight = 1462;
    io.LoadFromDocument();
    io.SetRatioLock(1);
    EXPECT_TRUE(io.ChangeImageWidth("565"));
    // 565 is half of 1130, so the height is half of 1462, which is 731.
    EXPECT_EQ(io.GetValues().imageHeight, 731);
    EXPECT_TRUE(io.ChangeImageHeight("16384"));
    // 16384 × 565 / 731 = 12663.4, which is stored as 12663.
    EXPECT_EQ(io.GetValues().imageWidth, 12663);
}

TEST_F(OptionPagesTest, EstimateOfTheLargestImageNeedsSixtyFourBits) {
    // A page built directly on the document, with 32 as its second argument, apart from the
    // sheet's own pages.
    CIOSetting io(*document, 32);
    Settings().dsgWidth = 16384;
    Settings().dsgHeight = 16384;
    io.LoadFromDocument();
    // 16384 × 16384 pixels at 4 bytes is 2^30 bytes, or 1048576 KB; the expected value is computed
    // in int64_t.
    EXPECT_EQ(io.GetEstimatedKBytes(), int64_t{16384} * 16384 * 4 / 1024);
    // Only 24 bits per pixel are shown, while the estimate counts 4 bytes per pixel.
    EXPECT_EQ(io.GetShownBitsPerPixel(), 24);
}

TEST_F(OptionPagesTest, AmbientSlidersMoveTogetherWithinTheirRange) {
    struct Case {
        int start[3];
        bool sync;
        int red;
        int expected[3];
    };
    // With sync on, moving red moves green and blue by the same amount, clamped to 0 to 255. For
    // example, 250, 100, 100 with red to 255 is +5, giving 105 each. And 160, 100, 40 with red to
    // 20 is −140, which clamps green and blue to 0. With sync off only red moves.
    const Case cases[] = {
        {{160, 160, 160}, true, 250, {250, 250, 250}},
        {{250, 250, 250}, true, 255, {255, 255, 255}},
        {{255, 255, 255}, true, 0, {0, 0, 0}},
        {{250, 100, 100}, true, 255, {255, 105, 105}},
        {{160, 100, 40}, true, 20, {20, 0, 0}},
        {{160, 100, 40}, false, 20, {20, 100, 40}},
    };
    C3DViewDlg& page = Pages().Get3DViewPage();
    for (const Case& c : cases) {
        page.GetValues().red = c.start[0];
        page.GetValues().green = c.start[1];
        page.GetValues().blue = c.start[2];
        page.GetValues().syncColour = c.sync ? 1 : 0;
        // Preview on sends each change to the view at once, which the second check reads.
        page.GetValues().preview = 1;
        page.MoveAmbient(C3DViewDlg::kRed, c.red);
        const std::vector<int> got{page.GetValues().red, page.GetValues().green,
                                   page.GetValues().blue};
        EXPECT_EQ(got, std::vector<int>(c.expected, c.expected + 3)) << c.red;
        EXPECT_EQ(view.ambient, got);
    }
    messages.clear();
    page.GetValues().red = 10;
    // A typed value above 255 is refused with one message, and red keeps its last value.
    EXPECT_FALSE(page.TypeAmbient(C3DViewDlg::kRed, "300"));
    EXPECT_EQ(page.GetValues().red, 10);
    EXPECT_EQ(messages, std::vector<std::string>{"顏色範圍(0...255)"});
}

TEST_F(OptionPagesTest, FarDepthAndFrameThicknessKeepTheirLimits) {
    C3DViewDlg& page = Pages().Get3DViewPage();
    page.GetValues().farDepth = 30;
    // Each step is 10, so 30 − 50 clamps at the minimum of 10. The document receives it times 100,
    // which is 1000.
    page.StepFarDepth(-5);
    EXPECT_EQ(page.GetValues().farDepth, 10);
    EXPECT_EQ(Settings().farShow3DDistance, 1000.0f);
    // From 10, two steps of 10 give 30.
    page.StepFarDepth(2);
    EXPECT_EQ(page.GetValues().farDepth, 30);

    messages.clear();
    // Leaving the box with 5 is refused; the page keeps 30 and shows the minimum message.
    EXPECT_FALSE(page.LeaveFarDepth("5"));
    EXPECT_EQ(page.GetValues().farDepth, 30);
    EXPECT_EQ(messages, std::vector<std::string>{"最遠視野深度最小為10公尺!"});

    C3DEditDlg& edit = Pages().Get3DEditPage();
    // The thickness acts on the document at once and clamps to 1 to 5, however large the step.
    edit.StepFrameThickness(9);
    EXPECT_EQ(Settings().rodBoxThickness, 5);
    edit.StepFrameThickness(-9);
    EXPECT_EQ(Settings().rodBoxThickness, 1);
}

TEST_F(OptionPagesTest, FarDepthBelowTenMetresIsRaisedAfterTheSheet) {
    // A stored distance under the minimum, which the sheet never touches here.
    Settings().farShow3DDistance = 500.0f;
    CScopedDialogRunner<COptionPages> sheet([](COptionPages&) { return true; });
    messages.clear();
    options.OnOptions();
    // OK raises 500 to 1000, the 10 metre minimum, and says so in one message.
    EXPECT_EQ(Settings().farShow3DDistance, 1000.0f);
    EXPECT_EQ(messages, std::vector<std::string>{"最遠視野深度最小為10公尺!"});
}

TEST_F(OptionPagesTest, ArrowAngleIsTakenStrictlyBetweenZeroAndNinety) {
    C2DEditDlg& page = Pages().Get2DEditPage();
    page.GetValues().arrowAngle = 20.0f;
    // 90 and 0 are both refused because the range is open at both ends. nan, inf and hexadecimal
    // text are refused too, and the old 20 stays.
    for (const char* text : {"90", "0", "-1", "nan", "inf", "0x10"}) {
        EXPECT_FALSE(page.AcceptArrowAngle(text)) << text;
        EXPECT_FLOAT_EQ(page.GetValues().arrowAngle, 20.0f);
    }
    EXPECT_TRUE(page.AcceptArrowAngle("89.5"));
    EXPECT_FLOAT_EQ(page.GetValues().arrowAngle, 89.5f);
}

TEST_F(OptionPagesTest, GroundSizeRefusesOutsideTenToThreeHundredMetres) {
    CGeneralPage& page = Pages().GetGeneralPage();
    Settings().length = 3000;
    Settings().width = 2000;
    page.LoadFromDocument();
    page.InitialisePage();
    // 30 m × 20 m = 600; 600 × 0.3025 = 181.5, shown with two decimals.
    EXPECT_EQ(page.GetAreaText(), "600");
    EXPECT_EQ(page.GetPingText(), "181.50");
    document->SetDesignModified(0);
    messages.clear();
    // 301 is above the 300 m limit and 9 is below the 10 m limit. Both are refused, the page keeps
    // 30 and 20, and the design stays unmodified.
    EXPECT_FALSE(page.AcceptLength("301"));
    EXPECT_FALSE(page.AcceptWidth("9"));
    EXPECT_EQ(page.GetValues().length, 30);
    EXPECT_EQ(page.GetValues().width, 20);
    EXPECT_EQ(messages.size(), 2u);
    EXPECT_EQ(document->GetDesignModified(), 0);
    // 300 is taken as the upper end, and taking a length marks the design modified at once.
    EXPECT_TRUE(page.AcceptLength("300"));
    EXPECT_EQ(document->GetDesignModified(), 1);
}

TEST_F(OptionPagesTest, ApplyingColoursMarksTheDesignOnlyWhenAnObjectChanged) {
    auto* line = new C2DLineShape;
    view.scene.AddObjectIfAbsent(kLineShapeType, line);
    C2DViewDlg& page = Pages().Get2DViewPage();
    page.LoadFromDocument();
    // The line already has the colour of slot 8, so applying the colours changes nothing and must
    // not mark the design.
    line->SetColor(page.GetValues().colours[8]);
    document->SetDesignModified(0);
    page.ApplyColoursToObjects();
    EXPECT_EQ(document->GetDesignModified(), 0);

    // A new colour in slot 8 is applied to the line and marks the design.
    page.GetValues().colours[8] = draw::Rgb(9, 8, 7);
    page.ApplyColoursToObjects();
    EXPECT_EQ(line->GetColor(), draw::Rgb(9, 8, 7));
    EXPECT_EQ(document->GetDesignModified(), 1);
}

TEST_F(OptionPagesTest, DisplayBoxesFlipTheirKindThroughTheFramesDisplayCommands) {
    OptionsDisplayWindow frame;
    CDisplayCommands display(frame);
    display.SetDocument(document.get());
    // A real display command object on a frame of its own replaces the fixture's recorder, so each
    // box goes through the frame's own toggles.
    options.SetDisplayCommandRunner([&display](int command) { display.Run(command); });
    C2DViewDlg& page = Pages().Get2DViewPage();
    // All boxes start checked, so each box must clear its one bit.
    Settings().show2DState = 0x7FFFF;
    int boxes = 0;
    for (const PlanColourItem& item : C2DViewDlg::GetItems()) {
        if (item.displayBox == 0) {
            continue;
        }
        ++boxes;
        const int32_t before = Settings().show2DState;
        ASSERT_TRUE(page.IsDisplayBoxChecked(item.displayBox)) << item.label;
        page.RunDisplayBox(item.displayBox);
        // XOR of before and after leaves exactly the bits that changed, which must be the item's
        // bit alone.
        EXPECT_EQ(static_cast<uint32_t>(Settings().show2DState ^ before), item.displayBit)
            << item.label;
        EXPECT_FALSE(page.IsDisplayBoxChecked(item.displayBox)) << item.label;
    }
    // The number of items in GetItems with a display box.
    EXPECT_EQ(boxes, 11);
    Settings().gridShow = 1;
    // The grid box flips gridShow in the document and on the page alike.
    page.RunDisplayBox(C2DViewDlg::kGridBox);
    EXPECT_EQ(Settings().gridShow, 0);
    EXPECT_EQ(page.GetValues().gridShow, 0);
}

// The views start as the settings file says: each switch keeps its value,
// the plan's lights follow the light shapes and each 3D switch's button
// shows its state.
TEST_F(OptionPagesTest, StartupSwitchesReachTheViewsThroughTheFramesToggles) {
    struct Case {
        int32_t showLight;
        int32_t showMirror;
        int32_t showShadow;
        int32_t showTexture;
    };
    // All on, all off and the two alternating mixes.
    for (const Case& c : {Case{1, 1, 1, 1}, Case{0, 0, 0, 0}, Case{0, 1, 0, 1}, Case{1, 0, 1, 0}}) {
        SCOPED_TRACE(testing::Message()
                     << c.showLight << c.showMirror << c.showShadow << c.showTexture);
        OptionsDisplayWindow frame;
        CDisplayCommands display(frame);
        display.SetDocument(document.get());
        commands.clear();
        options.SetDisplayCommandRunner([this, &display](int command) {
            commands.push_back(command);
            display.Run(command);
        });
        // Every display bit is set except 0x40000, which follows the light switch after the run.
        Settings().show2DState = 0x7FFFF & ~0x40000;
        Settings().showLight = c.showLight;
        Settings().showMirror = c.showMirror;
        Settings().showShadow = c.showShadow;
        Settings().showTexture = c.showTexture;
        // The saved light switch starts opposite to the settings, so the check afterwards shows
        // that the apply set it.
        document->GetSavedSwitches().lightsShown = 1 - c.showLight;

        options.ApplyStartupSwitches();

        // All four commands run in this order whatever the switch values are.
        EXPECT_EQ(commands, (std::vector<int>{cmd::kShowLights, cmd::kShowReflection,
                                              cmd::kShowShadow, cmd::kShowTextures}));
        // The settings end as they began; only the views and buttons follow them.
        EXPECT_EQ(Settings().showLight, c.showLight);
        EXPECT_EQ(Settings().showMirror, c.showMirror);
        EXPECT_EQ(Settings().showShadow, c.showShadow);
        EXPECT_EQ(Settings().showTexture, c.showTexture);
        EXPECT_EQ((Settings().show2DState & 0x40000) != 0, c.showLight != 0);
        // No display bit other than 0x40000 is touched.
        EXPECT_EQ(Settings().show2DState & ~0x40000, 0x7FFFF & ~0x40000);
        EXPECT_EQ(document->GetSavedSwitches().lightsShown, c.showLight);
        EXPECT_EQ(frame.switchBitmaps,
                  (std::map<int, int>{{cmd::kShowReflection, c.showMirror != 0 ? 240 : 243},
                                      {cmd::kShowShadow, c.showShadow != 0 ? 246 : 248},
                                      {cmd::kShowTextures, c.showTexture != 0 ? 595 : 596}}));
    }
}

TEST_F(OptionPagesTest, APositionTypedOnTheGeneralPageShiftsTheWholeDesign) {
    auto* line = new C2DLineShape;
    view.scene.AddObjectIfAbsent(kLineShapeType, line);
    // The view point and the line must shift by the same amounts.
    auto point = std::make_shared<ViewPointRecord>();
    point->x = 10.0f;
    point->z = -20.0f;
    document->ViewPoints().push_back(point);

    // Nothing typed: nothing moves and the design stays as it was.
    document->SetDesignModified(0);
    // The page is initialised but nothing on it changes, so OK must move nothing.
    CScopedDialogRunner<COptionPages> unchanged([](COptionPages& pages) {
        pages.GetGeneralPage().InitialisePage();
        return true;
    });
    options.OnOptions();
    EXPECT_EQ(document->GetDesignModified(), 0);
    EXPECT_EQ(line->GetBoundingBox().minX, 0);

    CScopedDialogRunner<COptionPages> moved([](COptionPages& pages) {
        CGeneralPage& general = pages.GetGeneralPage();
        general.InitialisePage();
        EXPECT_EQ(general.GetValues().positionX, 0);
        general.GetValues().positionMode = 1;
        // Mode 1 takes an absolute position: 0 + 100 moves the line's minX to 100 and the view
        // point's x from 10 to 110.
        general.GetValues().positionX += 100;
        // In mode 1 the offset is ignored, and OK sets it back to 0, as the check after OK shows.
        general.GetValues().offsetX = 7;
        return true;
    });
    options.OnOptions();
    EXPECT_EQ(line->GetBoundingBox().minX, 100);
    EXPECT_EQ(line->GetBoundingBox().minY, 0);
    EXPECT_FLOAT_EQ(point->x, 110.0f);
    EXPECT_FLOAT_EQ(point->z, -20.0f);
    EXPECT_EQ(document->GetDesignModified(), 1);
    EXPECT_EQ(Pages().GetGeneralPage().GetValues().offsetX, 0);
    EXPECT_EQ(Settings().locationChange, 1);

    // By offset: down the plan is toward -z.
    CScopedDialogRunner<COptionPages> byOffset([](COptionPages& pages) {
        CGeneralPage& general = pages.GetGeneralPage();
        // Mode 0 moves by offset; the page is not initialised here, so it keeps the values from
        // the last run.
        general.GetValues().positionMode = 0;
        general.GetValues().offsetY = 30;
        return true;
    });
    options.OnOptions();
    EXPECT_EQ(line->GetBoundingBox().minY, 30);
    // An offset of 30 down the plan moves minY to 30 and z from −20 to −50.
    EXPECT_FLOAT_EQ(point->z, -50.0f);
}

TEST_F(OptionPagesTest, GeneralPagePlayRestartsTheMainWindowsMusicTimer) {
    // Any earlier period is replaced by the music timer's full period.
    window.timers[IMainWindow::kMusicTimer] = 1;
    Pages().GetGeneralPage().PlayMusic();
    EXPECT_EQ(window.timers.at(IMainWindow::kMusicTimer), IMainWindow::kMusicTimerMilliseconds);
}

TEST_F(OptionPagesTest, DesignerInfoOpensOnItsPageAndTheNextRunOnTheGeneralPage) {
    std::vector<int> opened;
    CScopedDialogRunner<COptionPages> sheet([&](COptionPages& pages) {
        opened.push_back(pages.GetActivePage());
        return false;
    });
    // The designer command opens on its own page, a plain options run opens on the general page
    // and OpenOnPage opens on the page given. Each sheet returns Cancel.
    options.OnDesignerInfo();
    options.OnOptions();
    options.OpenOnPage(COptionPages::k2DViewPage);
    EXPECT_EQ(opened, (std::vector<int>{COptionPages::kDesignerPage, COptionPages::kGeneralPage,
                                        COptionPages::k2DViewPage}));
}

}  // namespace

// Covers SplitPageTitle, which the tree sheet uses to turn a page title into levels.
TEST(PageTitlePath, DoubleColonsSeparateLevelsUnlessEscapedOrLeading) {
    struct Case {
        const char* title;
        std::vector<std::string> path;
    };
    // "::" separates levels and a backslash escapes the next character. In C source "X\\\\::Y" is
    // X\\::Y, an escaped backslash and then a separator. "X\\\\\\::Y" is X\\\::Y, which is a
    // backslash followed by a literal "::". A leading "::" stays as text, and a trailing one gives
    // an empty last level.
    const Case cases[] = {
        {"一般", {"一般"}},   {"X::Y", {"X", "Y"}},       {"X::Y::Z", {"X", "Y", "Z"}},
        {"X\\::Y", {"X::Y"}}, {"X\\\\::Y", {"X\\", "Y"}}, {"X\\\\\\::Y", {"X\\::Y"}},
        {"::X", {"::X"}},     {"::X::Y", {"::X", "Y"}},   {"X::", {"X", ""}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SplitPageTitle(c.title), c.path) << c.title;
    }
}
