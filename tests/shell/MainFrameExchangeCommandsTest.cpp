/*
 * Tests the main frame's exchange commands: the DIB header and size rules for exporting the plan
 * as a bitmap, the export itself, importing DXF files as plan symbols, and exporting and importing
 * selection files. A fake IExchangeWindows plays the frame's windows. It records fill-mode and
 * symbol commands and focus, and while it draws the plan it records the document's edit mode,
 * zoom, origin, grid and rulers, so tests see the temporary state an export sets and can check it
 * is restored afterwards. Dialogs are answered through CScopedDialogRunner and the fixture's
 * chosen file, and written files are read back byte by byte.
 */
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "document/DocumentFixture.h"
#include "document/EditMode.h"
#include "foundation/DialogSeam.h"
#include "objects/2DDxfIconShape.h"
#include "objects/HistoryRecord.h"
#include "objects/ObjectTypeCodes.h"
#include "objects/Test3DObject.h"
#include "plan2d/PictureSizeRules.h"
#include "platform/draw/ImageDrawContext.h"
#include "shell/dialogs/ImportHeightRules.h"
#include "shell/dialogs/OutputSettings.h"
#include "shell/mainframe/MainFrameExchangeCommands.h"

namespace {

namespace fs = std::filesystem;

// Reads four bytes at an offset as a little-endian unsigned value: the loop starts at the highest
// byte, so bytes[at] ends lowest. Bytes 28 00 00 00 give 40.
uint32_t U32(const std::string& bytes, std::size_t at) {
    uint32_t value = 0;
    for (int i = 3; i >= 0; --i) {
        value = value << 8 | static_cast<uint8_t>(bytes[at + i]);
    }
    return value;
}

// Reads two bytes at an offset as a little-endian unsigned value, the first byte lowest.
uint16_t U16(const std::string& bytes, std::size_t at) {
    return static_cast<uint16_t>(static_cast<uint8_t>(bytes[at]) |
                                 static_cast<uint8_t>(bytes[at + 1]) << 8);
}

// The frame's windows as the commands see them, recording what they were
// asked and the document's state while the plan was drawn.
class FakeExchangeWindows : public IExchangeWindows {
public:
    bool IsWireframe() const override { return wireframe; }
    void RunFillModeCommand(bool wire) override { fillModes.push_back(wire); }
    void RunShowDxfSymbolsCommand() override {
        ++showSymbolCommands;
        // Setting the 0x4000 bit lets a later import find it set; the symbol test expects the
        // command to run only once across two imports.
        doc->Settings().show2DState |= 0x4000;
    }
    // 300 by 200 by default, the size a current-view export takes.
    std::optional<PlanBitmapSize> GetPlanClientSize() const override { return clientSize; }
    bool DrawPlan(draw::DrawContext& dc) override {
        drawnMode = doc->GetEditMode();
        drawnZoom = doc->GetPlanZoomFactor();
        drawnOrigin = doc->GetPlanViewOrigin();
        drawnGrid = doc->Settings().gridShow;
        drawnRulers = doc->Settings().rulerShow;
        // Red top-left, blue bottom-right: where they land shows the row
        // order and the byte order of the file.
        auto& image = static_cast<draw::ImageDrawContext&>(dc);
        image.SetPixel(0, 0, draw::Rgb(255, 0, 0));
        image.SetPixel(image.Width() - 1, image.Height() - 1, draw::Rgb(0, 0, 255));
        ++draws;
        return true;
    }
    void FocusPlanView() override { ++focused; }

    // Set in the fixture's SetUp so each draw reads the live document.
    CHousDoc* doc = nullptr;
    bool wireframe = false;
    std::vector<bool> fillModes;
    int showSymbolCommands = 0;
    std::optional<PlanBitmapSize> clientSize = PlanBitmapSize{300, 200};
    int draws = 0;
    int focused = 0;
    // These starting values stay as they are if no draw happened.
    int drawnMode = -1;
    double drawnZoom = 0.0;
    POINT drawnOrigin{-1, -1};
    int32_t drawnGrid = -1;
    int32_t drawnRulers = -1;
};

class ExchangeCommandsTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        windows.doc = doc.get();
        commands.SetDocument(doc.get());
    }

    std::vector<CDesignObject*>& Symbols() { return scene->Objects(kDxfIconShapeType); }

    FakeExchangeWindows windows;
    // Declared after windows, so the reference it takes is to an object already constructed.
    CMainFrameExchangeCommands commands{windows};
};

// ---- Plan bitmap

TEST(BuildDibHeaderTest, BitCountTableAndImageSize) {
    // Planes times bits per pixel, rounded up to 1, 4, 8, 16, 24 or 32, gives bitCount, while
    // planes is kept as given. Up to 16 bits there is a palette of 2 to the bitCount entries,
    // above that none. Rows pad to four bytes: 33 pixels at 1 bit are 5 bytes, padded to 8; 5
    // pixels at 24 bits are 15 bytes, padded to 16; 2 planes of 12 bits make 24.
    const struct {
        uint16_t planes;
        uint16_t bitsPerPixel;
        int32_t width;
        uint16_t bitCount;
        std::size_t colours;
        uint32_t rowBytes;
    } cases[] = {
        {1, 1, 33, 1, 2, 8},      {1, 2, 10, 4, 16, 8},       {1, 8, 5, 8, 256, 8},
        {1, 15, 3, 16, 65536, 8}, {1, 24, 1524, 24, 0, 4572}, {1, 24, 5, 24, 0, 16},
        {2, 12, 2, 24, 0, 8},     {1, 32, 3, 32, 0, 12},      {4, 16, 1, 32, 0, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.planes << " x " << c.bitsPerPixel);
        const DibHeader header =
            CMainFrameExchangeCommands::BuildDibHeader({c.width, 7, c.planes, c.bitsPerPixel});
        EXPECT_EQ(header.bitCount, c.bitCount);
        EXPECT_EQ(header.planes, c.planes);
        EXPECT_EQ(header.colours.size(), c.colours);
        EXPECT_EQ(header.clrUsed, c.colours);
        EXPECT_EQ(header.sizeImage, c.rowBytes * 7);
        // 40 bytes of BITMAPINFOHEADER followed by 4 bytes per palette entry.
        EXPECT_EQ(header.Bytes().size(), 40 + 4 * c.colours);
        if (c.colours > 0) {
            // A grey ramp by the entry's low byte.
            EXPECT_EQ(header.colours[1], 0x010101u);
            // The grey ramp repeats every 256 entries: in a 65536-entry palette the last entry,
            // 65535, has low byte 255 and so is 0xFFFFFF.
            const auto last = static_cast<uint32_t>((c.colours - 1) & 0xFF);
            EXPECT_EQ(header.colours[c.colours - 1], last * 0x010101u);
        }
    }
    // Info header offsets: size at 0, width 4, height 8, planes 12, bit count 14, compression 16,
    // image size 20. A 1524-wide 24-bit row is 4572 bytes, already a multiple of four.
    const std::string bytes =
        CMainFrameExchangeCommands::BuildDibHeader({1524, 1524, 1, 24}).Bytes();
    EXPECT_EQ(U32(bytes, 0), 40u);
    EXPECT_EQ(U32(bytes, 4), 1524u);
    EXPECT_EQ(U32(bytes, 8), 1524u);
    EXPECT_EQ(U16(bytes, 12), 1);
    EXPECT_EQ(U16(bytes, 14), 24);
    EXPECT_EQ(U32(bytes, 16), 0u);
    EXPECT_EQ(U32(bytes, 20), 4572u * 1524u);
}

TEST(PlanBitmapSizeTest, WholePlanSizesAndTheImageCap) {
    // Half the ground in each direction, plus 24 when rulers are shown: 3000 gives 1500, or 1524
    // with rulers, and 999 gives 499 as the division truncates. A size is refused above 2^27
    // pixels, above 32767 a side, or when empty: 32767 by 4096 is 134,213,632 pixels and passes,
    // 32767 by 4097 is 134,246,399 and fails, and 1 by 1 halves to 0 by 0.
    const struct {
        int32_t length;
        int32_t width;
        bool rulers;
        int32_t expectedWidth;
        int32_t expectedHeight;
        bool refused;
    } cases[] = {
        {3000, 3000, true, 1524, 1524, false},
        {3000, 3000, false, 1500, 1500, false},
        {3001, 999, false, 1500, 499, false},
        // 300 m: 15,024 a side, beyond 2^27 pixels.
        {30000, 30000, true, 15024, 15024, true},
        // Within the pixels but beyond a side.
        {65536, 10, false, 32768, 5, true},
        {65534, 8192, false, 32767, 4096, false},
        {65534, 8194, false, 32767, 4097, true},
        {0, 3000, true, 24, 1524, false},
        {1, 1, false, 0, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.length << " x " << c.width);
        const PlanBitmapSize size = WholePlanBitmapSize(c.length, c.width, c.rulers);
        EXPECT_EQ(size.width, c.expectedWidth);
        EXPECT_EQ(size.height, c.expectedHeight);
        EXPECT_EQ(CheckPlanBitmapSize(size).has_value(), c.refused);
    }
}

TEST_F(ExchangeCommandsTest, WholePlanBitmapIs24BitsAtHalfScaleAndTheViewComesBack) {
    doc->Settings().length = 3000;
    doc->Settings().width = 3000;
    doc->Settings().gridShow = 1;
    doc->Settings().rulerShow = 0;
    // Zoom, origin and scroll size get values the export changes while drawing and must put back.
    doc->SetPlanZoomFactor(1.5);
    doc->SetPlanViewOrigin(POINT{-40, -70});
    doc->SetPlanScrollSize(POINT{4524, 4524});
    // The dialog asks for the whole drawing with rulers and no grid, the opposite of the
    // document's own switches.
    CScopedDialogRunner<OutputSettingsRequest> settings([](OutputSettingsRequest& request) {
        request.area = OutputSettingsRequest::kWholeDrawing;
        request.showRulers = 1;
        request.showGrid = 0;
        return true;
    });
    chosenFile = PathOf("plan.bmp").string();
    ASSERT_TRUE(commands.OnExportPlanBitmap());

    // While drawing: the export's own edit mode, half zoom, origin at 0,0, and the dialog's grid
    // and rulers.
    EXPECT_EQ(windows.drawnMode, EditMode::kPlanBitmapExport);
    EXPECT_EQ(windows.drawnZoom, 0.5);
    EXPECT_EQ(windows.drawnOrigin.x, 0);
    EXPECT_EQ(windows.drawnOrigin.y, 0);
    EXPECT_EQ(windows.drawnGrid, 0);
    EXPECT_EQ(windows.drawnRulers, 1);
    // Afterwards every value changed for the draw is back as the user had it.
    EXPECT_EQ(doc->GetEditMode(), 0);
    EXPECT_EQ(doc->GetPlanZoomFactor(), 1.5);
    EXPECT_EQ(doc->GetPlanViewOrigin().x, -40);
    EXPECT_EQ(doc->GetPlanViewOrigin().y, -70);
    EXPECT_EQ(doc->GetPlanScrollSize().x, 4524);
    EXPECT_EQ(doc->Settings().gridShow, 1);
    EXPECT_EQ(doc->Settings().rulerShow, 0);

    ASSERT_EQ(fileRequests.size(), 1u);
    EXPECT_TRUE(fileRequests[0].save);
    EXPECT_EQ(fileRequests[0].filter, "Bitmap File (*.bmp)|*.bmp||");
    EXPECT_EQ(fileRequests[0].defaultName, "DEFAULT.BMP");

    const std::string bmp = ReadBytes(PathOf("plan.bmp"));
    const uint32_t row = 4572;
    // A 54-byte header, 14 for the file header and 40 for the info header, then 1524 rows of 4572
    // bytes.
    ASSERT_EQ(bmp.size(), 54u + row * 1524);
    EXPECT_EQ(bmp.substr(0, 2), "BM");
    // The size field at 2 matches the whole file; reserved 0 at 6; pixel offset 54 at 10; width
    // and height at 18 and 22; bit count at 28.
    EXPECT_EQ(U32(bmp, 2), bmp.size());
    EXPECT_EQ(U32(bmp, 6), 0u);
    EXPECT_EQ(U32(bmp, 10), 54u);
    EXPECT_EQ(U32(bmp, 18), 1524u);
    EXPECT_EQ(U32(bmp, 22), 1524u);
    EXPECT_EQ(U16(bmp, 28), 24);
    // Bottom-up rows of blue, green, red.
    const std::size_t topRow = 54 + std::size_t{row} * 1523;
    EXPECT_EQ(bmp.substr(topRow, 3), std::string("\x00\x00\xFF", 3));
    // Blue at the bottom-right lands in the first stored row at column 1523, three bytes per
    // pixel.
    EXPECT_EQ(bmp.substr(54 + 1523 * 3, 3), std::string("\xFF\x00\x00", 3));
    EXPECT_TRUE(messages.empty());
}

TEST_F(ExchangeCommandsTest, CurrentViewBitmapTakesTheClientSizeAtTheUsersZoom) {
    doc->SetPlanZoomFactor(2.0);
    // Accepting the dialog's defaults exports the current view, with neither grid nor rulers.
    CScopedDialogRunner<OutputSettingsRequest> settings(
        [](OutputSettingsRequest&) { return true; });
    chosenFile = PathOf("view.bmp").string();
    ASSERT_TRUE(commands.OnExportPlanBitmap());
    EXPECT_EQ(windows.drawnZoom, 2.0);
    EXPECT_EQ(windows.drawnGrid, 0);
    EXPECT_EQ(windows.drawnRulers, 0);
    const std::string bmp = ReadBytes(PathOf("view.bmp"));
    EXPECT_EQ(U32(bmp, 18), 300u);
    EXPECT_EQ(U32(bmp, 22), 200u);
    // 300 pixels of three bytes make 900, a multiple of four, so rows need no padding.
    EXPECT_EQ(bmp.size(), 54u + 900u * 200u);
}

// A plan beyond the image cap, a cancelled dialog or an unwritable target:
// nothing drawn or written over, the plan as it was, and a message for what
// failed.
TEST_F(ExchangeCommandsTest, RefusedOrFailedBitmapLeavesThePlanAndTheFileAlone) {
    // A read-only file with known content shows that a failed write leaves it unchanged.
    WriteBytes(PathOf("old.bmp"), "old picture");
    ASSERT_EQ(chmod(PathOf("old.bmp").c_str(), 0444), 0);
    const struct {
        const char* what;
        int32_t ground;
        bool settingsOk;
        std::optional<std::string> file;
        bool drawn;
        std::size_t messages;
    } cases[] = {
        {"300 m ground", 30000, true, PathOf("big.bmp").string(), false, 1},
        {"settings cancelled", 3000, false, PathOf("big.bmp").string(), false, 0},
        {"save cancelled", 3000, true, std::nullopt, false, 0},
        {"read-only target", 3000, true, PathOf("old.bmp").string(), true, 1},
        {"no such folder", 3000, true, PathOf("gone/plan.bmp").string(), true, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        messages.clear();
        windows.draws = 0;
        doc->Settings().length = c.ground;
        doc->Settings().width = c.ground;
        // Each case starts at zoom 1.0 so the check below shows the zoom was restored even when
        // the draw ran.
        doc->SetPlanZoomFactor(1.0);
        CScopedDialogRunner<OutputSettingsRequest> settings([&](OutputSettingsRequest& request) {
            request.area = OutputSettingsRequest::kWholeDrawing;
            request.showRulers = 1;
            return c.settingsOk;
        });
        chosenFile = c.file;
        EXPECT_FALSE(commands.OnExportPlanBitmap());
        EXPECT_EQ(windows.draws, c.drawn ? 1 : 0);
        EXPECT_EQ(messages.size(), c.messages);
        EXPECT_EQ(doc->GetEditMode(), 0);
        EXPECT_EQ(doc->GetPlanZoomFactor(), 1.0);
        // big.bmp is chosen only in the cases that stop before writing.
        EXPECT_FALSE(fs::exists(PathOf("big.bmp")));
        EXPECT_EQ(ReadBytes(PathOf("old.bmp")), "old picture");
    }
}

// ---- DXF symbols

TEST(DxfSymbolSizeTest, FullSizeOrScaledByTheLongerSide) {
    const double nan = std::nan("");
    // Unless full size, the symbol's longer side gets the setting for its direction and the other
    // side scales and truncates: 200 by 100 with width 50 gives 50 by 25; 100 by 200 with height
    // 80 gives 40 by 80; 300 by 200 gives 50 by 33 from 33.3. A square takes the width. Full size
    // uses both settings as they are. No size, or a NaN side, gives nothing.
    const struct {
        bool fullSize;
        int32_t width;
        int32_t height;
        double symbolWidth;
        double symbolHeight;
        std::optional<DxfSymbolSize> expected;
    } cases[] = {
        {false, 50, 50, 200, 100, DxfSymbolSize{50, 25}},
        {false, 50, 80, 100, 200, DxfSymbolSize{40, 80}},
        {false, 50, 50, 300, 200, DxfSymbolSize{50, 33}},
        {false, 60, 50, 100, 100, DxfSymbolSize{60, 60}},
        {false, 50, 50, 0, 10, DxfSymbolSize{0, 50}},
        {true, 50, 80, 200, 100, DxfSymbolSize{50, 80}},
        {false, 50, 50, 0, 0, std::nullopt},
        {true, 50, 50, 0, 0, std::nullopt},
        {false, 50, 50, nan, 10, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.symbolWidth << " x " << c.symbolHeight);
        EXPECT_EQ(CMainFrameExchangeCommands::ComputeDxfSymbolSize(c.fullSize, c.width, c.height,
                                                                   c.symbolWidth, c.symbolHeight),
                  c.expected);
    }
}

// Builds a minimal DXF text of group-code and value lines: a header whose extents run from 0,0 to
// width,height, and one LINE entity across that box.
std::string SymbolDxf(int width, int height) {
    return "0\nSECTION\n2\nHEADER\n9\n$EXTMIN\n10\n0\n20\n0\n9\n$EXTMAX\n10\n" +
           std::to_string(width) + "\n20\n" + std::to_string(height) +
           "\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n0\nLINE\n10\n0\n20\n0\n11\n" +
           std::to_string(width) + "\n21\n" + std::to_string(height) + "\n0\nENDSEC\n0\nEOF\n";
}

TEST_F(ExchangeCommandsTest, DxfSymbolLandsBesideTheCameraSizedByTheSettings) {
    WriteBytes(PathOf("sofa.dxf"), SymbolDxf(200, 100));
    // Scaled to a width of 50, so 200 by 100 becomes 50 by 25.
    doc->Settings().dxfFullSize = 0;
    doc->Settings().dxfWidth = 50;
    doc->Settings().dxfIconColor = 0x123456;
    // show2DState starts at 0, so the show-symbols command has to run on this import.
    doc->Settings().show2DState = 0;
    view3D.eye = {30.4f, 150.0f, -20.0f};
    int dialogs = 0;
    int modeInDialog = -1;
    // The size dialog already sees the new symbol in the scene, and the edit mode is back to 0
    // while it is open.
    CScopedDialogRunner<PictureSizeRequest> sizeDialog([&](PictureSizeRequest& request) {
        ++dialogs;
        modeInDialog = doc->GetEditMode();
        EXPECT_EQ(request.picture, Symbols().at(0));
        return true;
    });
    chosenFile = PathOf("sofa.dxf").string();
    ASSERT_TRUE(commands.OnImportDxfSymbol());

    ASSERT_EQ(Symbols().size(), 1u);
    const auto* symbol = static_cast<const C2DDxfIconShape*>(Symbols()[0]);
    EXPECT_EQ(symbol->GetWidth(), 50);
    EXPECT_EQ(symbol->GetHeight(), 25);
    EXPECT_EQ(symbol->GetColor(), 0x123456u);
    EXPECT_EQ(symbol->GetSourcePath(), *chosenFile);
    // The eye's x of 30.4 gives the whole number 30.
    EXPECT_EQ(symbol->GetPosition().x, 30.0);
    EXPECT_EQ(symbol->GetPosition().y, 80.0);
    EXPECT_EQ(symbol->GetLevelHeight(), scene->GetCurrentFloorHeight());
    const auto& undo = doc->HistoryList(0);
    ASSERT_EQ(undo.size(), 1u);
    // One undo record: an add of the symbol type.
    EXPECT_EQ(undo[0]->objectType, kDxfIconShapeType);
    EXPECT_EQ(undo[0]->operation, kHistoryAdd);
    EXPECT_EQ(windows.showSymbolCommands, 1);
    EXPECT_EQ(windows.focused, 1);
    EXPECT_EQ(doc->GetDesignModified(), 1);
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(modeInDialog, 0);

    // The dialog starts in the symbol folder, then at the last file.
    ASSERT_EQ(fileRequests.size(), 1u);
    EXPECT_FALSE(fileRequests[0].save);
    EXPECT_EQ(fileRequests[0].filter, "DXF Files (*.dxf)|*.dxf||");
    EXPECT_EQ(fileRequests[0].folder, (fs::path(doc->GetProgramFolder()) / "2Dicon").string());
    // Deep in the ground the symbol goes back towards its edge; at full size
    // no size dialog.
    doc->Settings().dxfFullSize = 1;
    // At full size the settings' 50 and 70 are used unscaled, and no size dialog opens.
    doc->Settings().dxfHeight = 70;
    view3D.eye = {0.0f, 150.0f, -200.0f};
    ASSERT_TRUE(commands.OnImportDxfSymbol());
    ASSERT_EQ(fileRequests.size(), 2u);
    // The second open dialog starts in the last file's folder and offers its name.
    EXPECT_EQ(fileRequests[1].folder, fs::path(*chosenFile).parent_path().string());
    EXPECT_EQ(fileRequests[1].defaultName, "sofa.dxf");
    ASSERT_EQ(Symbols().size(), 2u);
    const auto* second = static_cast<const C2DDxfIconShape*>(Symbols()[1]);
    EXPECT_EQ(second->GetWidth(), 50);
    EXPECT_EQ(second->GetHeight(), 70);
    EXPECT_EQ(second->GetPosition().y, 140.0);
    EXPECT_EQ(dialogs, 1);
    // Still one show command: the fake set the 0x4000 bit on the first import, and the command is
    // not run again while it is set.
    EXPECT_EQ(windows.showSymbolCommands, 1);
    EXPECT_TRUE(messages.empty());
}

TEST_F(ExchangeCommandsTest, EveryExitOfTheSymbolImportLeavesEditModeZero) {
    WriteBytes(PathOf("sofa.dxf"), SymbolDxf(200, 100));
    // Extents of 0 by 0, which give no symbol size.
    WriteBytes(PathOf("empty.dxf"), SymbolDxf(0, 0));
    // Extents, but only a circle and a polyline, which a symbol does not take.
    WriteBytes(PathOf("circles.dxf"),
               "0\nSECTION\n2\nHEADER\n9\n$EXTMIN\n10\n0\n20\n0\n9\n$EXTMAX\n10\n40\n"
               "20\n50\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n0\nCIRCLE\n10\n20\n20\n25\n"
               "40\n10\n0\nPOLYLINE\n66\n1\n0\nVERTEX\n10\n0\n20\n0\n0\nVERTEX\n10\n40\n"
               "20\n50\n0\nSEQEND\n0\nENDSEC\n0\nEOF\n");
    const struct {
        const char* what;
        std::optional<std::string> file;
        bool added;
        std::size_t messages;
    } cases[] = {
        {"cancel", std::nullopt, false, 0},
        {"no extent", PathOf("empty.dxf").string(), false, 1},
        {"no point or line", PathOf("circles.dxf").string(), false, 1},
        {"missing file", PathOf("gone.dxf").string(), false, 1},
        {"placed", PathOf("sofa.dxf").string(), true, 0},
    };
    int modeInDialog = -1;
    // The dialog cancels, yet the placed case still keeps its symbol, so cancelling here does not
    // undo the import.
    CScopedDialogRunner<PictureSizeRequest> sizeDialog([&](PictureSizeRequest&) {
        modeInDialog = doc->GetEditMode();
        return false;
    });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        messages.clear();
        // Mode 20 before each import, so the check after shows that every exit clears it.
        doc->SetEditMode(20);
        chosenFile = c.file;
        const std::size_t before = Symbols().size();
        EXPECT_EQ(commands.OnImportDxfSymbol(), c.added);
        EXPECT_EQ(doc->GetEditMode(), 0);
        EXPECT_EQ(Symbols().size(), before + (c.added ? 1 : 0));
        // The placed case comes last, so the earlier cases still see the design unmodified.
        EXPECT_EQ(doc->GetDesignModified(), c.added ? 1 : 0);
        EXPECT_EQ(messages.size(), c.messages);
    }
    EXPECT_EQ(modeInDialog, 0);
    // The user is told what a symbol takes.
    messages.clear();
    chosenFile = PathOf("circles.dxf").string();
    EXPECT_FALSE(commands.OnImportDxfSymbol());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("POINT"), std::string::npos) << messages[0];
    EXPECT_NE(messages[0].find("LINE"), std::string::npos) << messages[0];
}

// ---- Selection files

class SelectionExchangeTest : public ExchangeCommandsTest {
protected:
    // A CTest3DObject has no record to write, so a selection holding it cannot be exported; the
    // scene owns the object once added.
    CTest3DObject* AddUnwritableSelected() {
        auto* object = new CTest3DObject(kModelObjectType);
        object->MakeBox({0, 0, 0}, {50, 50, 50}, 1);
        scene->AddObjectIfAbsent(kModelObjectType, object);
        scene->SelectObject(kModelObjectType, object);
        return object;
    }
};

TEST_F(SelectionExchangeTest, FailedExportWritesNothingAndSaysSo) {
    WriteBytes(PathOf("kept.dqv6"), "earlier selection");
    const struct {
        const char* what;
        std::string file;
        bool unwritableObject;
    } cases[] = {
        {"object without a record", PathOf("kept.dqv6").string(), true},
        {"new file, object without a record", PathOf("new.dqv6").string(), true},
        {"no such folder", PathOf("gone/new.dqv6").string(), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        messages.clear();
        // Each unwritable case adds its own object and deselects it at the end, so the folder case
        // exports with nothing unwritable selected.
        CTest3DObject* object = c.unwritableObject ? AddUnwritableSelected() : nullptr;
        chosenFile = c.file;
        EXPECT_FALSE(commands.OnExportSelection());
        EXPECT_EQ(messages.size(), 1u);
        // A failed export touches neither the kept file nor a new file, and creates no folder.
        EXPECT_EQ(ReadBytes(PathOf("kept.dqv6")), "earlier selection");
        EXPECT_FALSE(fs::exists(PathOf("new.dqv6")));
        EXPECT_FALSE(fs::exists(PathOf("gone")));
        if (object != nullptr) {
            scene->DeselectObject(kModelObjectType, object);
        }
    }
    ASSERT_FALSE(fileRequests.empty());
    EXPECT_TRUE(fileRequests[0].save);
    EXPECT_EQ(fileRequests[0].filter, "dqv6 File (*.dqv6)|*.dqv6||");
    EXPECT_EQ(fileRequests[0].defaultName, "default.dqv6");
    // Saving asks before writing over an existing file.
    EXPECT_TRUE(fileRequests[0].overwritePrompt);
}

TEST_F(SelectionExchangeTest, ImportKeepsTheReflectionAndShadowSwitches) {
    chosenFile = PathOf("empty.dqv6").string();
    // Exporting with nothing selected gives a valid selection file; its first 10 bytes make the
    // damaged one.
    ASSERT_TRUE(commands.OnExportSelection());
    WriteBytes(PathOf("cut.dqv6"), ReadBytes(PathOf("empty.dqv6")).substr(0, 10));
    const struct {
        const char* what;
        std::string file;
        int32_t mirror;
        int32_t shadow;
        bool read;
    } cases[] = {
        {"whole file, both on", PathOf("empty.dqv6").string(), 1, 1, true},
        {"whole file, shadows off", PathOf("empty.dqv6").string(), 1, 0, true},
        {"damaged file", PathOf("cut.dqv6").string(), 0, 1, false},
        {"missing file", PathOf("gone.dqv6").string(), 1, 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        doc->Settings().showMirror = c.mirror;
        doc->Settings().showShadow = c.shadow;
        std::optional<std::pair<int32_t, int32_t>> inDialog;
        CScopedDialogRunner<CImportHeightRules> height([&](CImportHeightRules&) {
            // Records the switches while the height dialog is open, which happens only once the
            // file was read.
            inDialog = {doc->Settings().showMirror, doc->Settings().showShadow};
            return true;
        });
        chosenFile = c.file;
        EXPECT_EQ(commands.OnImportSelection(), c.read);
        // Whatever the outcome, both switches are back to their values from before the import,
        // including mirror off in the damaged-file case.
        EXPECT_EQ(doc->Settings().showMirror, c.mirror);
        EXPECT_EQ(doc->Settings().showShadow, c.shadow);
        // Only what came in is lifted, drawn plainly meanwhile.
        EXPECT_EQ(inDialog.has_value(), c.read);
        if (inDialog) {
            EXPECT_EQ(inDialog->first, 0);
            EXPECT_EQ(inDialog->second, 0);
        }
    }
    // The open dialog starts at the file taken last.
    const FileNameRequest& last = fileRequests.back();
    EXPECT_FALSE(last.save);
    EXPECT_EQ(last.filter, "dqv6 Files (*.dqv6)|*.dqv6||");
    // The last request was for gone.dqv6, yet its default name is cut.dqv6, the file taken before
    // it, so the dialog offers the previous pick.
    EXPECT_EQ(last.defaultName, "cut.dqv6");
}

}  // namespace
