/*
 * Tests the design save and open dialogs and the plan-symbol load dialog against files the test
 * writes below the program folder. Helpers build what the dialogs read: group catalogue files in
 * CP950 text, a tiny one-colour bitmap as a design's preview picture, and a minimal DXF symbol.
 * The save tests drive CDesignSaveDlg through OnInitDialog, or through ChooseDesignFile with a
 * scoped handler answering the file prompt. The open and symbol tests call OnInitDone,
 * OnSelectionChange and OnPaint in that order, then read the result from accessors or from painted
 * pixels.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "DocumentFixture.h"
#include "document/2DLoadDlg.h"
#include "document/DesignOpenDlg.h"
#include "document/DesignSaveDlg.h"
#include "document/HousDoc.h"
#include "platform/draw/ImageDrawContext.h"
#include "platform/fs/StoredPath.h"
#include "platform/text/Cp950.h"

namespace {

// The converted text is dereferenced unchecked, so every string passed here must be encodable in
// CP950.
std::string Cp950(const std::string& utf8) {
    return *text::Utf8ToCp950(utf8);
}

struct Listed {
    std::string designPath;
    std::string showName;
    std::string designer;
    std::string intro;
};

// A group file as the program writes one: CRLF lines, CP950 text.
std::string GroupFileText(const std::string& groupName, const std::vector<Listed>& entries,
                          const std::string& lock = "") {
    // Header lines come first, the lock line only when a lock is given; entries are numbered from
    // 1, and each entry's path is written in stored form rather than converted to CP950.
    std::string text = "[QV_SHOW]\r\nGROUPNAME=" + Cp950(groupName) + "\r\n" +
                       (lock.empty() ? "" : "GROUPLOCK=" + lock + "\r\n") +
                       "COUNT=" + std::to_string(entries.size()) + "\r\n";
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::string n = std::to_string(i + 1);
        text += "FILENAME" + n + "=" + pfs::ToStoredPath(entries[i].designPath) + "\r\nSHOWNAME" +
                n + "=" + Cp950(entries[i].showName) + "\r\nDESIGNER" + n + "=" +
                Cp950(entries[i].designer) + "\r\nINTRO" + n + "=" + Cp950(entries[i].intro) +
                "\r\n";
    }
    return text;
}

// A 2 x 2 bottom-up 24-bit bitmap of one colour.
std::string SolidBitmap(uint8_t red, uint8_t green, uint8_t blue) {
    auto put32 = [](std::string& bytes, uint32_t value) {
        for (int shift = 0; shift < 32; shift += 8) {
            bytes += static_cast<char>((value >> shift) & 0xFF);
        }
    };
    // Each row holds 2 pixels of 3 bytes, 6 bytes padded to 8 because bitmap rows are multiples of
    // 4, so the file is 54 header bytes plus 2 × 8 = 70.
    const uint32_t rowBytes = 8;
    std::string bytes = "BM";
    put32(bytes, 54 + 2 * rowBytes);
    put32(bytes, 0);
    put32(bytes, 54);
    // A 40-byte info header follows the 14-byte file header, which is why the pixel data starts at
    // offset 54.
    put32(bytes, 40);
    put32(bytes, 2);
    put32(bytes, 2);
    // One colour plane and 24 bits per pixel.
    bytes += std::string("\x01\x00\x18\x00", 4);
    // No compression, then the 16-byte image size, then four zero fields.
    put32(bytes, 0);
    put32(bytes, 2 * rowBytes);
    for (int i = 0; i < 4; ++i) {
        put32(bytes, 0);
    }
    for (int row = 0; row < 2; ++row) {
        for (int x = 0; x < 2; ++x) {
            // Pixels are stored blue, green, red.
            bytes += static_cast<char>(blue);
            bytes += static_cast<char>(green);
            bytes += static_cast<char>(red);
        }
        bytes += std::string(2, '\0');
    }
    return bytes;
}

class DesignFileDialogsTest : public DocumentTest {
protected:
    std::string Design(const std::string& name) const { return PathOf("designs/" + name).string(); }
    void Write(const std::string& relative, const std::string& bytes) const {
        std::filesystem::create_directories(PathOf(relative).parent_path());
        WriteBytes(PathOf(relative), bytes);
    }
    // Every file below the program folder with its bytes.
    std::vector<std::string> Snapshot() const {
        std::vector<std::string> files;
        // Each entry holds both path and bytes, so a file rewritten in place also differs; sorting
        // makes the result independent of directory iteration order.
        for (const auto& entry : std::filesystem::recursive_directory_iterator(PathOf(""))) {
            if (entry.is_regular_file()) {
                files.push_back(entry.path().string() + "=" + ReadBytes(entry.path()));
            }
        }
        std::sort(files.begin(), files.end());
        return files;
    }
};

// ---- Save dialog

TEST_F(DesignFileDialogsTest, SaveDialogListsGroupsUpToTheFirstGapAndFollowsTheGroupLock) {
    std::string chinese;
    for (int i = 0; i < 60; ++i) {
        chinese += "客";  // 120 bytes in the file
    }
    struct Case {
        const char* lock;  // GROUPLOCK of the design's group, S1
        bool enabled;
    };
    // Empty, "0" and "abc" locks leave the box enabled; "1" and "2abc" disable it.
    for (const Case& c : {Case{"", true}, Case{"0", true}, Case{"1", false}, Case{"2abc", false},
                          Case{"abc", true}}) {
        // S0, s1 and S3 exist but S2 does not, so the listing stops after the second group and S3
        // never shows; the lower-case s1_SHOW name is still found.
        Write("MyDesign/S0_Show.ini", GroupFileText("客廳", {}));
        Write("MyDesign/s1_SHOW.ini", GroupFileText(chinese, {}, c.lock));
        Write("MyDesign/S3_Show.ini", GroupFileText("書房", {}));
        CHousDoc doc;
        doc.SetShowGroupIndex(1);
        CDesignSaveDlg dialog(doc);
        dialog.OnInitDialog();
        ASSERT_EQ(dialog.GetGroupNames().size(), 2u) << c.lock;
        EXPECT_EQ(dialog.GetGroupNames()[0], "客廳");
        // 99 bytes hold 49 whole characters.
        EXPECT_EQ(dialog.GetGroupNames()[1], chinese.substr(0, 49 * 3));
        // The selection starts at the first group although the document's group index is 1.
        EXPECT_EQ(dialog.GetGroupSelection(), 0);
        EXPECT_EQ(dialog.IsCheckEnabled(), c.enabled) << c.lock;
    }
}

TEST_F(DesignFileDialogsTest, WithoutGroupsTheBoxIsDisabledAndTheDesignJoinsNone) {
    CHousDoc doc;
    doc.SetShowGroupIndex(3);  // its group file is gone
    chosenFile = Design("new.dg6");
    std::optional<bool> enabledInDialog;
    // The handler runs while the prompt is open, so it records whether the box was enabled then
    // and ticks it anyway.
    CScopedPromptHandlers answers({}, [&](const FileNameRequest& request) {
        auto* dialog = dynamic_cast<CDesignSaveDlg*>(request.extras);
        if (dialog != nullptr) {
            enabledInDialog = dialog->IsCheckEnabled();
            dialog->SetCheck(1);
        }
        return chosenFile;
    });
    CDesignSaveDlg dialog(doc);
    const std::optional<DesignSaveChoice> choice = dialog.ChooseDesignFile("plan.dg6", "/tmp");
    ASSERT_TRUE(choice);
    ASSERT_EQ(enabledInDialog, std::optional<bool>(false));
    EXPECT_TRUE(dialog.GetGroupNames().empty());
    EXPECT_EQ(dialog.GetGroupSelection(), -1);
    EXPECT_EQ(choice->path, Design("new.dg6"));
    // With no groups listed, the ticked box does not carry through: the choice joins no group and
    // holds group 0.
    EXPECT_FALSE(choice->addToGroup);
    EXPECT_EQ(choice->group, 0);
}

TEST_F(DesignFileDialogsTest, TheChosenGroupAndBoxComeBackWithTheFile) {
    Write("MyDesign/S0_Show.ini", GroupFileText("客廳", {}));
    Write("MyDesign/S1_Show.ini", GroupFileText("臥室", {}));
    CHousDoc doc;
    CScopedPromptHandlers answers({}, [&](const FileNameRequest& request) {
        EXPECT_TRUE(request.save);
        EXPECT_EQ(request.filter, CDesignSaveDlg::kFilter);
        EXPECT_EQ(request.defaultName, "plan.dg6");
        auto& dialog = dynamic_cast<CDesignSaveDlg&>(*request.extras);
        dialog.SetGroupSelection(1);
        // A selection past the last of the two groups is ignored, leaving 1.
        dialog.SetGroupSelection(2);  // no such group
        dialog.SetCheck(1);
        return std::optional<std::string>(Design("plan.dg6"));
    });
    CDesignSaveDlg dialog(doc);
    const std::optional<DesignSaveChoice> choice = dialog.ChooseDesignFile("plan.dg6", "/tmp");
    ASSERT_TRUE(choice);
    EXPECT_TRUE(choice->addToGroup);
    EXPECT_EQ(choice->group, 1);
}

// ---- Open dialog

TEST_F(DesignFileDialogsTest, BrowsingADesignShowsItsInformationAndLeavesTheDocumentAlone) {
    const std::string browsed = Design("browsed.dg6");
    Write("designs/browsed.dg6", "design");
    Write("designs/browsed.bmp", SolidBitmap(255, 0, 0));
    Write("designs/unlisted.dg6", "design");
    // The browsed design is listed only in the second MyDesign catalogue, while the Show catalogue
    // lists a different path, so the information is found by the design's path across catalogues.
    Write("Show/S0_Show.ini", GroupFileText("g", {{Design("other.dg6"), "別的", "x", "y"}}));
    Write("MyDesign/S0_Show.ini", GroupFileText("g", {}));
    Write("MyDesign/S1_Show.ini",
          GroupFileText("g", {{browsed, "我的客廳", "王小明", "明亮的客廳"}}));
    CHousDoc doc;
    doc.SetDesignPath(Design("open.dg6"));
    doc.Settings().showName = "開著的";
    doc.Settings().designer = "李";
    doc.Settings().intro = "介紹";
    doc.SetShowGroupIndex(0);
    // Taken after the document is set up, so the final comparison catches any file the dialog
    // writes while browsing.
    const std::vector<std::string> filesBefore = Snapshot();

    CDesignOpenDlg dialog(PathOf("").string());
    // Before any selection, the info area shows only its placeholder line and stays disabled.
    dialog.OnInitDone({0, 0, 40, 30});
    EXPECT_EQ(dialog.GetInfoLines(), std::vector<std::string>{"設計案資訊顯示區"});
    EXPECT_FALSE(dialog.IsInfoListEnabled());
    dialog.OnSelectionChange(browsed, 0);
    // The preview picture is the .bmp beside the design with the same stem.
    EXPECT_TRUE(dialog.GetPreviewPicture().HasImage());
    dialog.SetInfoCheck(1);
    // The check box, not the selection, is what enables the info list.
    EXPECT_TRUE(dialog.IsInfoListEnabled());
    EXPECT_EQ(dialog.GetInfoLines(),
              (std::vector<std::string>{"我的客廳", "王小明", "明亮的客廳"}));

    // A design no catalogue lists, without its picture.
    dialog.OnSelectionChange(Design("unlisted.dg6"), 0);
    EXPECT_FALSE(dialog.GetPreviewPicture().HasImage());
    EXPECT_EQ(dialog.GetInfoLines(),
              (std::vector<std::string>{"default name", "default designer", "default intro"}));
    // Another kind of file changes nothing.
    dialog.OnSelectionChange(PathOf("designs").string(), 0);
    // Selecting a folder leaves the last design's lines in place.
    EXPECT_EQ(dialog.GetInfoLines()[0], "default name");

    // Browsing only reads: the open document's path, settings and group index stay as they were
    // set.
    EXPECT_EQ(doc.GetDesignPath(), Design("open.dg6"));
    EXPECT_EQ(doc.Settings().showName, "開著的");
    EXPECT_EQ(doc.Settings().designer, "李");
    EXPECT_EQ(doc.Settings().intro, "介紹");
    EXPECT_EQ(doc.GetShowGroupIndex(), 0);
    EXPECT_EQ(Snapshot(), filesBefore);
}

TEST_F(DesignFileDialogsTest, TheIntroductionIsCutIn34ByteLinesWithoutSplittingACharacter) {
    struct Case {
        std::string intro;
        std::vector<std::string> lines;
    };
    // Intros are split into 34-byte lines.
    const std::string a34(34, 'a');
    // 70 a's give 34 + 34 + 2. With 33 a's, the two-byte 許 would take bytes 34 and 35, so it
    // starts the next line. With 32 a's it ends exactly at byte 34 and stays. An empty intro adds
    // no line.
    const Case cases[] = {
        {std::string(70, 'a'), {a34, a34, "aa"}},
        // 許 has the trail byte of a backslash; at bytes 34 and 35 it starts the next line.
        {std::string(33, 'a') + "許多", {std::string(33, 'a'), "許多"}},
        {std::string(32, 'a') + "許多", {std::string(32, 'a') + "許", "多"}},
        {"", {}},
    };
    for (const Case& c : cases) {
        const std::string browsed = Design("d.dg6");
        Write("designs/d.dg6", "design");
        // A catalogue file named NonGroup.ini is searched too.
        Write("MyDesign/NonGroup.ini",
              GroupFileText("NonGroupShow", {{browsed, "n", "d", c.intro}}));
        CDesignOpenDlg dialog(PathOf("").string());
        dialog.SetInfoCheck(1);
        dialog.OnSelectionChange(browsed, 0);
        std::vector<std::string> expected = {"n", "d"};
        expected.insert(expected.end(), c.lines.begin(), c.lines.end());
        EXPECT_EQ(dialog.GetInfoLines(), expected) << c.intro;
    }
}

TEST_F(DesignFileDialogsTest, ThePreviewIsGreyWithThePictureStretchedOverIt) {
    Write("designs/p.dg6", "design");
    CDesignOpenDlg dialog(PathOf("").string());
    dialog.OnInitDone({0, 0, 40, 30});
    draw::ImageDrawContext empty(40, 30);
    dialog.OnSelectionChange(Design("p.dg6"), 0);
    dialog.OnPaint(empty);
    // With no picture beside the design, the preview is filled light grey.
    EXPECT_EQ(empty.GetPixel(20, 15), draw::Rgb(192, 192, 192));

    Write("designs/p.bmp", SolidBitmap(0, 0, 255));
    // Selecting an empty path in between makes the next selection of p.dg6 a fresh one, now that
    // its picture exists.
    dialog.OnSelectionChange("", 0);
    dialog.OnSelectionChange(Design("p.dg6"), 0);
    draw::ImageDrawContext painted(40, 30);
    dialog.OnPaint(painted);
    // The 2 × 2 picture stretched over the 40 × 30 preview colours all four corners and the
    // centre.
    for (const auto& [x, y] : {std::pair{0, 0}, {39, 0}, {0, 29}, {39, 29}, {20, 15}}) {
        EXPECT_EQ(painted.GetPixel(x, y), draw::Rgb(0, 0, 255)) << x << "," << y;
    }
}

// ---- Plan-symbol dialog

std::string SymbolFile(const std::string& header) {
    // A HEADER section holding the given text, then one LINE on layer 0 from (0,0) to (100,50),
    // with codes 10/20 for the start and 11/21 for the end.
    return "  0\nSECTION\n  2\nHEADER\n" + header +
           "  0\nENDSEC\n  0\nSECTION\n  2\nENTITIES\n"
           "  0\nLINE\n  8\n0\n 10\n0\n 20\n0\n 11\n100\n 21\n50\n"
           "  0\nENDSEC\n  0\nEOF\n";
}

int BlackPixels(const draw::ImageDrawContext& image) {
    int count = 0;
    for (int y = 0; y < image.Height(); ++y) {
        for (int x = 0; x < image.Width(); ++x) {
            count += image.GetPixel(x, y) == draw::Rgb(0, 0, 0) ? 1 : 0;
        }
    }
    return count;
}

TEST_F(DesignFileDialogsTest, ASymbolIsFittedIntoThePreviewAndOneWithoutExtentsDrawsNothing) {
    Write("symbols/none.dxf", SymbolFile(""));
    Write("symbols/flat.dxf",
          SymbolFile("  9\n$EXTMIN\n 10\n0\n 20\n0\n  9\n$EXTMAX\n 10\n100\n 20\n0\n"));
    Write("symbols/box.dxf",
          SymbolFile("  9\n$EXTMIN\n 10\n0\n 20\n0\n  9\n$EXTMAX\n 10\n100\n 20\n50\n"));
    Write("symbols/picture.jpg", "jpeg");
    C2DLoadDlg dialog(true, "", "DXF (*.dxf)|*.dxf||");
    dialog.OnInitDone({0, 0, 80, 60});

    // "none" has no extents and "flat" has a height of zero. Neither is fitted, yet each path is
    // still picked, and painting leaves the preview white with no black pixel.
    for (const char* name : {"none.dxf", "flat.dxf"}) {
        const std::string path = PathOf("symbols/" + std::string(name)).string();
        dialog.OnSelectionChange(path, 0);
        EXPECT_EQ(dialog.GetPickedPath(), path);
        EXPECT_FALSE(dialog.IsSymbolFitted()) << name;
        draw::ImageDrawContext image(80, 60);
        dialog.OnPaint(image);
        EXPECT_EQ(BlackPixels(image), 0) << name;
        EXPECT_EQ(image.GetPixel(40, 30), draw::Rgb(255, 255, 255));
    }

    const std::string box = PathOf("symbols/box.dxf").string();
    dialog.OnSelectionChange(box, 0);
    ASSERT_TRUE(dialog.IsSymbolFitted());
    // 100 x 50 fills the width of 80 x 60: the line runs corner to corner of
    // a centred 80 x 40 box, its start (plan bottom left) at screen bottom left.
    const CDxfSymbol::Line& line = dialog.GetSymbol().GetLines().at(0);
    // The scale is min(80/100, 60/50) = 0.8, giving 80 × 40 with a vertical margin of (60 - 40) /
    // 2 = 10. Plan y grows upward and screen y downward, so plan y 0 maps to 50 and plan y 50 maps
    // to 10.
    EXPECT_NEAR(line.start.x, 0.0, 1e-9);
    EXPECT_NEAR(line.start.y, 50.0, 1e-9);
    EXPECT_NEAR(line.end.x, 80.0, 1e-9);
    EXPECT_NEAR(line.end.y, 10.0, 1e-9);
    draw::ImageDrawContext image(80, 60);
    dialog.OnPaint(image);
    EXPECT_GT(BlackPixels(image), 40);

    // Another kind of file keeps the last symbol.
    dialog.OnSelectionChange(PathOf("symbols/picture.jpg").string(), 0);
    // A file of another kind picks nothing, so the picked path and the fitted symbol stay those of
    // the box.
    EXPECT_EQ(dialog.GetPickedPath(), box);
    EXPECT_TRUE(dialog.IsSymbolFitted());
    EXPECT_EQ(dialog.GetSymbol().GetLines().size(), 1u);
}

}  // namespace
