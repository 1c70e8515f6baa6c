// The walk-through path's video in the running program, as a person makes
// it: "AVI" on the path bar, a name typed into the real file chooser, then
// the size asked in the real "輪出影像大小" dialog with clicks and keys.

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/textctrl.h>
#include <wx/toplevel.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "FileChooserTypist.h"
#include "PlanDialogsFixture.h"
#include "RoomProgramFixture.h"
#include "platform/media/VideoReadBack.h"
#include "program/XSession.h"
#include "shell/dialogs/OutputSizeDlg.h"
#include "shell/dialogs/SizeEdits.h"
#include "shell/dialogseams/SettingsDialogs.h"
#include "view3d/BrowsePathBar.h"
#include "view3d/OutputSizeRules.h"

namespace {

using namespace room_program;
namespace bb = browse_bar;

int OutputSizeSide(wxDialog& size, int edit) {
    return std::stoi(static_cast<wxTextCtrl*>(size.FindWindow(edit))->GetValue().utf8_string());
}

ScreenRect VideoExportScreenRect(const wxWindow& window) {
    const wxRect rect = window.GetScreenRect();
    return {rect.x, rect.y, rect.width, rect.height};
}

// The program handles what comes in the while, as the screen settles.
void VideoExportSettle(std::chrono::milliseconds span) {
    WaitFor([] { return false; }, span);
}

class VideoExportProgramTest : public RoomProgramTest {
protected:
    // The program's own size dialog answers the recorder's question.
    void SetUp() override {
        RoomProgramTest::SetUp();
        InstallSettingsDialogs();
    }
    void TearDown() override {
        RemoveSettingsDialogs();
        RoomProgramTest::TearDown();
    }

    // Show mode, and a path of two points a few steps apart added with the
    // bar's button.
    void AddAPathOfTwoPoints() {
        bar = frame->GetBrowsePathBar();
        ASSERT_NE(bar, nullptr);
        Menu('m', 'w');  // 模式 > 切換至展示模式
        ASSERT_TRUE(WaitFor([&] { return bar->IsShownOnScreen(); })) << Messages();
        for (int point = 1; point <= 2; ++point) {
            if (point > 1) {
                // Walked forward with the keys, as the bar hands the focus back.
                ASSERT_NO_FATAL_FAILURE(WalkForwardByKeys());
            }
            ClickOn(*bar->FindWindow(bb::kAdd));
            ASSERT_TRUE(WaitFor([&] { return bar->GetRules().GetCount() == point; })) << Messages();
        }
    }

    // "AVI" clicked and "walk" typed into the chooser in the user's folder;
    // the size dialog that follows is handed to use once it is on screen,
    // and use ends it.
    void ExportWithTheSizeDialog(const std::function<void(wxDialog&)>& use) {
        FileChooserTypist typist(user.Path(), "walk");
        ExportThroughTheChooser(typist, use);
    }

    // "AVI" clicked, the chooser answered by the typist, and the size dialog
    // handed to use as above.
    void ExportThroughTheChooser(FileChooserTypist& typist,
                                 const std::function<void(wxDialog&)>& use) {
        int sizeDialogs = 0;
        bool closed = false;
        const auto sizeDialog = [&](wxDialog& shown) {
            if (shown.GetId() != COutputSizeRules::kDialogId) {
                ADD_FAILURE() << "a dialog was shown: " << shown.GetTitle().utf8_string();
                return static_cast<int>(wxID_CANCEL);
            }
            ++sizeDialogs;
            shown.CallAfter([&, size = &shown] {
                WaitFor([size] { return size->IsShownOnScreen(); });
                use(*size);
                closed = WaitFor([size] { return !size->IsModal(); }, 5s);
                if (!closed) {
                    size->EndModal(wxID_CANCEL);
                }
            });
            return static_cast<int>(wxID_NONE);
        };
        EXPECT_TRUE(ThroughTheRealChooser([&] { ClickOn(*bar->FindWindow(bb::kExportVideo)); },
                                          [&] { return sizeDialogs == 1 && bar->IsEnabled(); },
                                          sizeDialog, 60s))
            << Messages();
        EXPECT_TRUE(typist.Typed());
        EXPECT_TRUE(closed) << "the size dialog stayed open: " << Messages();
    }

    // The path saved with "另存" under the name typed into the chooser, in
    // the design's folder.
    void SaveThePathAs(const std::string& name) {
        FileChooserTypist typist(user.Path(), name);
        EXPECT_TRUE(ThroughTheRealChooser([&] { ClickOn(*bar->FindWindow(bb::kSaveAs)); },
                                          [&] { return !bar->GetRules().IsModified(); }))
            << Messages();
        EXPECT_TRUE(typist.Typed());
    }

    // "3D設定視窗寬高像素" of the file menu, the sides typed with "等比例"
    // off and 確定 clicked: the 3D view takes the client size.
    void SizeTheViewTo(int width, int height) {
        bool closed = false;
        dialogs.take = [&](wxDialog& shown) {
            if (shown.GetTitle().utf8_string() != "3D設定視窗寬高像素") {
                ADD_FAILURE() << "a dialog was shown: " << shown.GetTitle().utf8_string();
                return static_cast<int>(wxID_CANCEL);
            }
            shown.CallAfter([&, sizing = &shown] {
                WaitFor([sizing] { return sizing->IsShownOnScreen(); });
                SetKeepRatio(*sizing, false);
                TypeIntoEdit(*sizing, CSizeEdits::kWidthId, std::to_string(width).c_str());
                TypeIntoEdit(*sizing, CSizeEdits::kHeightId, std::to_string(height).c_str());
                ClickOn(*sizing->FindWindow(wxID_OK));
                closed = WaitFor([sizing] { return !sizing->IsModal(); }, 5s);
                if (!closed) {
                    sizing->EndModal(wxID_CANCEL);
                }
            });
            return static_cast<int>(wxID_NONE);
        };
        Menu('f', 'k');  // 檔案 > 3D設定視窗寬高像素
        dialogs.take = {};
        EXPECT_TRUE(closed) << Messages();
        EXPECT_TRUE(WaitFor([&] { return view->GetClientSize() == wxSize(width, height); }, 5s))
            << view->GetClientSize().x << " x " << view->GetClientSize().y;
    }

    // The edit's text selected and typed over; nothing typed empties it.
    void TypeIntoEdit(wxWindow& dialog, int edit, const char* text) {
        plan_program::TypeOver(*static_cast<wxTextCtrl*>(dialog.FindWindow(edit)), text);
        if (*text == '\0') {
            Key(WXK_DELETE);
        }
    }

    // "等比例" clicked when it is not as wanted.
    void SetKeepRatio(wxWindow& dialog, bool keep) {
        auto* check = static_cast<wxCheckBox*>(dialog.FindWindow(CSizeEdits::kKeepRatioId));
        if (check->GetValue() != keep) {
            ClickOn(*check);
        }
        EXPECT_EQ(check->GetValue(), keep);
    }

    CBrowsePathBar* bar = nullptr;
    const std::filesystem::path video = user.Path() / "walk.wmv";
};

// While the size is asked, the 3D view shows the design again where the
// chooser stood, not the closed chooser's picture; 取消 then records nothing.
TEST_F(VideoExportProgramTest, TheViewIsRepaintedWhereTheClosedChooserStood) {
    ASSERT_NO_FATAL_FAILURE(AddAPathOfTwoPoints());
    XSession display;
    ASSERT_TRUE(display.Ok());
    const ScreenRect viewRect = VideoExportScreenRect(*view);
    view->RepaintNow();
    VideoExportSettle(500ms);
    const ScreenImage before = display.Capture(viewRect);

    ScreenImage during;
    std::vector<wxRect> windowsOver;  // whose pixels are not the view's
    ExportWithTheSizeDialog([&](wxDialog& size) {
        // The server exposes the chooser's place and the program answers.
        VideoExportSettle(1s);
        during = display.Capture(viewRect);
        // The dialog, and the path bar that stands over the view, greyed
        // while the video is made.
        windowsOver.push_back(bar->GetScreenRect());
        for (const wxWindow* shown : wxTopLevelWindows) {
            if (shown != frame && shown->IsShownOnScreen()) {
                windowsOver.push_back(shown->GetScreenRect());
            }
        }
        ClickOn(*size.FindWindow(wxID_CANCEL));
    });
    ASSERT_EQ(during.width, before.width);
    ASSERT_EQ(during.height, before.height);
    int compared = 0;
    int changed = 0;
    for (int y = 0; y < before.height; ++y) {
        for (int x = 0; x < before.width; ++x) {
            const wxPoint onScreen(viewRect.x + x, viewRect.y + y);
            if (std::any_of(windowsOver.begin(), windowsOver.end(),
                            [&](const wxRect& over) { return over.Contains(onScreen); })) {
                continue;
            }
            ++compared;
            const uint32_t a = before.At(x, y);
            const uint32_t b = during.At(x, y);
            for (int shift : {0, 8, 16}) {
                if (std::abs(static_cast<int>((a >> shift) & 0xFF) -
                             static_cast<int>((b >> shift) & 0xFF)) > 24) {
                    ++changed;
                    break;
                }
            }
        }
    }
    ASSERT_GT(compared, before.width * before.height / 4);
    EXPECT_LT(changed, compared / 100) << changed << " of " << compared << " pixels changed";
    EXPECT_FALSE(std::filesystem::exists(video));
    EXPECT_TRUE(messages.empty()) << Messages();
}

// For a path named with a dot, the chooser offers the path's name as a
// video of the type chosen, never the bare name, which is the thumbnail
// folder beside the .mmv: Enter records the video of the type picked.
TEST_F(VideoExportProgramTest, ThePathsNameOfferedForItsVideoSavesTheVideo) {
    ASSERT_NO_FATAL_FAILURE(AddAPathOfTwoPoints());
    ASSERT_NO_FATAL_FAILURE(SaveThePathAs("x v1.2"));
    ASSERT_EQ(bar->GetTitle(), "x v1.2.mmv");
    ASSERT_TRUE(std::filesystem::is_directory(user.Path() / "x v1.2"));
    const struct {
        int type;  // in the chooser's list of types
        const char* written;
        bool wmv;
    } choices[] = {{0, "x v1.2.wmv", true}, {1, "x v1.2.avi", false}};
    for (const auto& choice : choices) {
        SCOPED_TRACE(choice.written);
        FileChooserTypist typist(user.Path(), "");
        typist.ChooseTypeFirst(choice.type);
        ExportThroughTheChooser(typist,
                                [&](wxDialog& size) { ClickOn(*size.FindWindow(wxID_OK)); });
        EXPECT_EQ(typist.Offered(), "x v1.2.wmv");
        EXPECT_TRUE(messages.empty()) << Messages();
        const VideoReadBack readBack = ReadVideoBack((user.Path() / choice.written).string());
        ASSERT_TRUE(readBack.opened);
        EXPECT_EQ(readBack.codecName == "wmv2", choice.wmv) << readBack.codecName;
        EXPECT_GT(readBack.packets, 0);
    }
}

// With the 3D view at an odd size, every size the size dialog fills in by
// itself is one 確定 takes, in both states of "等比例": "3D視窗大小" fills
// in the even size nearest the view's, an emptied side or text that is no
// number leaves the other side as it was, and a side typed after that is
// made even while the other stays.
TEST_F(VideoExportProgramTest, SizesTheDialogFillsInAreOnesOkTakes) {
    ASSERT_NO_FATAL_FAILURE(AddAPathOfTwoPoints());
    ASSERT_NO_FATAL_FAILURE(SizeTheViewTo(435, 437));
    const struct {
        bool keepRatio;
        int edit;
        const char* typed;
    } typed[] = {
        {true, CSizeEdits::kWidthId, ""},   {true, CSizeEdits::kHeightId, "abc"},
        {true, CSizeEdits::kWidthId, "+2"}, {false, CSizeEdits::kWidthId, "x"},
        {false, CSizeEdits::kHeightId, ""},
    };
    const auto textOf = [](wxWindow& dialog, int edit) {
        return static_cast<wxTextCtrl*>(dialog.FindWindow(edit))->GetValue().utf8_string();
    };
    ExportWithTheSizeDialog([&](wxDialog& size) {
        EXPECT_EQ(textOf(size, CSizeEdits::kWidthId), "440");
        EXPECT_EQ(textOf(size, CSizeEdits::kHeightId), "440");
        for (const auto& side : typed) {
            const bool width = side.edit == CSizeEdits::kWidthId;
            SCOPED_TRACE(std::string(side.keepRatio ? "kept, " : "free, ") +
                         (width ? "width \"" : "height \"") + side.typed + "\"");
            SetKeepRatio(size, side.keepRatio);
            ClickOn(*size.FindWindow(COutputSizeDlg::kViewSizeId));
            EXPECT_EQ(textOf(size, CSizeEdits::kWidthId), "436");
            EXPECT_EQ(textOf(size, CSizeEdits::kHeightId), "438");
            TypeIntoEdit(size, side.edit, side.typed);
            Key(WXK_TAB);
            EXPECT_EQ(textOf(size, side.edit), side.typed);
            EXPECT_EQ(textOf(size, width ? CSizeEdits::kHeightId : CSizeEdits::kWidthId),
                      width ? "438" : "436");
        }
        // The width emptied, then typed odd.
        SetKeepRatio(size, true);
        TypeIntoEdit(size, CSizeEdits::kHeightId, "300");
        Key(WXK_TAB);
        TypeIntoEdit(size, CSizeEdits::kWidthId, "");
        Key(WXK_TAB);
        TypeIntoEdit(size, CSizeEdits::kWidthId, "401");
        Key(WXK_TAB);
        EXPECT_EQ(textOf(size, CSizeEdits::kWidthId), "402");
        EXPECT_EQ(textOf(size, CSizeEdits::kHeightId), "300");
        ClickOn(*size.FindWindow(wxID_OK));
    });
    EXPECT_TRUE(messages.empty()) << Messages();
    const VideoReadBack readBack = ReadVideoBack(video.string());
    ASSERT_TRUE(readBack.opened);
    EXPECT_EQ(readBack.width, 402);
    EXPECT_EQ(readBack.height, 300);
}

// With "等比例" ticked, each side typed and left with Tab sets the other in
// the view's ratio, both sides even, and 確定 records the video at that size.
TEST_F(VideoExportProgramTest, SidesTypedWithTheRatioKeptGiveASizeOkRecords) {
    ASSERT_NO_FATAL_FAILURE(AddAPathOfTwoPoints());
    const struct {
        int edit;
        const char* text;
    } typed[] = {
        {CSizeEdits::kWidthId, "4096"}, {CSizeEdits::kHeightId, "4096"},
        {CSizeEdits::kWidthId, "400"},  {CSizeEdits::kHeightId, "400"},
        {CSizeEdits::kWidthId, "320"},  {CSizeEdits::kHeightId, "320"},
        {CSizeEdits::kHeightId, "321"}, {CSizeEdits::kWidthId, "321"},
    };
    int shownWidth = 0;
    int shownHeight = 0;
    ExportWithTheSizeDialog([&](wxDialog& size) {
        for (const auto& side : typed) {
            SCOPED_TRACE(std::string(side.edit == CSizeEdits::kWidthId ? "width " : "height ") +
                         side.text);
            // "3D視窗大小" starts each from the view's proportion.
            ClickOn(*size.FindWindow(COutputSizeDlg::kViewSizeId));
            const double viewWidth = OutputSizeSide(size, CSizeEdits::kWidthId);
            const double viewHeight = OutputSizeSide(size, CSizeEdits::kHeightId);
            plan_program::TypeOver(*static_cast<wxTextCtrl*>(size.FindWindow(side.edit)),
                                   side.text);
            Key(WXK_TAB);
            shownWidth = OutputSizeSide(size, CSizeEdits::kWidthId);
            shownHeight = OutputSizeSide(size, CSizeEdits::kHeightId);
            EXPECT_EQ(shownWidth % 2, 0) << shownWidth << " x " << shownHeight;
            EXPECT_EQ(shownHeight % 2, 0) << shownWidth << " x " << shownHeight;
            EXPECT_LE(std::max(shownWidth, shownHeight), COutputSizeRules::kMaxSide);
            if (side.edit == CSizeEdits::kWidthId) {
                EXPECT_LE(std::abs(shownHeight - shownWidth * viewHeight / viewWidth), 1.0)
                    << shownWidth << " x " << shownHeight;
            } else {
                EXPECT_LE(std::abs(shownWidth - shownHeight * viewWidth / viewHeight), 1.0)
                    << shownWidth << " x " << shownHeight;
            }
        }
        ClickOn(*size.FindWindow(wxID_OK));
    });
    EXPECT_TRUE(messages.empty()) << Messages();
    const VideoReadBack readBack = ReadVideoBack(video.string());
    ASSERT_TRUE(readBack.opened);
    EXPECT_EQ(readBack.width, shownWidth);
    EXPECT_EQ(readBack.height, shownHeight);
}

}  // namespace
