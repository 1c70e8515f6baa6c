// The walk-through path's video in the running program, as a person makes
// it: "AVI" on the path bar, a name typed into the real file chooser, then
// the size asked in the real "輪出影像大小" dialog with clicks and keys.

#include <gtk/gtk.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/msgdlg.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/toplevel.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "FileChooserTypist.h"
#include "PlanDialogsFixture.h"
#include "RoomProgramFixture.h"
#include "platform/media/VideoReadBack.h"
#include "program/XSession.h"
#include "shell/dialogs/OutputSizeDlg.h"
#include "shell/dialogs/SizeEdits.h"
#include "shell/dialogseams/PromptDialogs.h"
#include "shell/dialogseams/SettingsDialogs.h"
#include "support/BackBufferImage.h"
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

// Pixels (0xRRGGBB) with a channel off by more than 24.
bool VideoExportPixelsDiffer(uint32_t one, uint32_t other) {
    for (int shift : {0, 8, 16}) {
        if (std::abs(static_cast<int>((one >> shift) & 0xFF) -
                     static_cast<int>((other >> shift) & 0xFF)) > 24) {
            return true;
        }
    }
    return false;
}

// How many pixels were compared, and how many of them differ.
struct VideoExportComparison {
    int compared = 0;
    int differing = 0;
};

// The frame the view's back buffer holds as the view shows it, stretched
// over the view, in the screen's pixel form.
ScreenImage VideoExportHeldFrame(CHousView& view) {
    const wxSize size = view.GetClientSize();
    const wxImage frame = BackBufferImage(view.GetEngine().GetDevice())
                              .Scale(size.x, size.y, wxIMAGE_QUALITY_BILINEAR);
    ScreenImage picture{frame.GetWidth(), frame.GetHeight(), {}};
    for (int y = 0; y < frame.GetHeight(); ++y) {
        for (int x = 0; x < frame.GetWidth(); ++x) {
            picture.pixels.push_back((uint32_t{frame.GetRed(x, y)} << 16) |
                                     (uint32_t{frame.GetGreen(x, y)} << 8) | frame.GetBlue(x, y));
        }
    }
    return picture;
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

    // Where the windows other than the main one stand on the screen: the
    // path bar over the view, and the dialogs shown.
    std::vector<wxRect> WindowsOverTheView() const {
        std::vector<wxRect> over{bar->GetScreenRect()};
        for (const wxWindow* shown : wxTopLevelWindows) {
            if (shown != frame && shown->IsShownOnScreen()) {
                over.push_back(shown->GetScreenRect());
            }
        }
        return over;
    }

    // The view on the screen where the closed window stood, the windows
    // still over it aside, against the frame the view holds.
    VideoExportComparison CompareWithTheHeldFrame(XSession& display, const wxRect& closed) {
        const std::vector<wxRect> over = WindowsOverTheView();
        const ScreenRect viewRect = VideoExportScreenRect(*view);
        const ScreenImage shown = display.Capture(viewRect);
        const ScreenImage held = VideoExportHeldFrame(*view);
        EXPECT_EQ(held.width, shown.width);
        EXPECT_EQ(held.height, shown.height);
        VideoExportComparison result;
        for (int y = 0; y < std::min(shown.height, held.height); ++y) {
            for (int x = 0; x < std::min(shown.width, held.width); ++x) {
                const wxPoint onScreen(viewRect.x + x, viewRect.y + y);
                if (!closed.Contains(onScreen) ||
                    std::any_of(over.begin(), over.end(),
                                [&](const wxRect& window) { return window.Contains(onScreen); })) {
                    continue;
                }
                ++result.compared;
                result.differing += VideoExportPixelsDiffer(shown.At(x, y), held.At(x, y)) ? 1 : 0;
            }
        }
        return result;
    }

    // The action's messages shown in the program's real message box, each
    // closed with a click on its 確定 once it is on screen; where on the
    // screen the boxes stood.
    std::vector<wxRect> ClosingRealMessageBoxes(const std::function<void()>& action) {
        std::vector<wxRect> boxes;
        wxTimer clicker;
        clicker.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
            GtkWidget* box = nullptr;
            GList* windows = gtk_window_list_toplevels();
            for (GList* window = windows; window != nullptr; window = window->next) {
                if (GTK_IS_MESSAGE_DIALOG(window->data) &&
                    gtk_widget_get_mapped(GTK_WIDGET(window->data))) {
                    box = GTK_WIDGET(window->data);
                }
            }
            g_list_free(windows);
            GtkWidget* ok = box != nullptr ? gtk_dialog_get_widget_for_response(GTK_DIALOG(box),
                                                                                GTK_RESPONSE_OK)
                                           : nullptr;
            if (ok == nullptr || !gtk_widget_get_mapped(ok)) {
                return;
            }
            clicker.Stop();
            GdkRectangle place{};
            gdk_window_get_frame_extents(gtk_widget_get_window(box), &place);
            boxes.emplace_back(place.x, place.y, place.width, place.height);
            GtkAllocation button{};
            gtk_widget_get_allocation(ok, &button);
            int x = 0;
            int y = 0;
            gtk_widget_translate_coordinates(ok, box, button.width / 2, button.height / 2, &x, &y);
            wxUIActionSimulator mouse;
            mouse.MouseMove(place.x + x, place.y + y);
            mouse.MouseClick();
        });
        const CScopedPromptHandlers real(
            [this](const MessageRequest& request) {
                messages.push_back(request.text);
                return ShowMessageDialog(request);
            },
            ShowFileNameDialog);
        const std::function<int(wxDialog&)> others =
            std::exchange(dialogs.take, [&](wxDialog& shown) {
                if (dynamic_cast<wxMessageDialog*>(&shown) == nullptr) {
                    return others(shown);
                }
                clicker.Start(100);
                return static_cast<int>(wxID_NONE);
            });
        action();
        dialogs.take = others;
        return boxes;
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

// While the size is asked, the 3D view shows its frame again where the
// chooser stood, not the closed chooser's picture; 取消 then records nothing.
TEST_F(VideoExportProgramTest, TheViewIsRepaintedWhereTheClosedChooserStood) {
    ASSERT_NO_FATAL_FAILURE(AddAPathOfTwoPoints());
    XSession display;
    ASSERT_TRUE(display.Ok());
    VideoExportComparison whileAsked;
    ExportWithTheSizeDialog([&](wxDialog& size) {
        // The server exposes the chooser's place and the program answers.
        VideoExportSettle(1s);
        whileAsked = CompareWithTheHeldFrame(display, view->GetScreenRect());
        ClickOn(*size.FindWindow(wxID_CANCEL));
    });
    const wxSize viewSize = view->GetClientSize();
    ASSERT_GT(whileAsked.compared, viewSize.x * viewSize.y / 4);
    EXPECT_LT(whileAsked.differing, whileAsked.compared / 100)
        << whileAsked.differing << " of " << whileAsked.compared << " pixels are not the view's";
    EXPECT_FALSE(std::filesystem::exists(video));
    EXPECT_TRUE(messages.empty()) << Messages();
}

// While the video is recorded the view draws no frame of its own, yet where
// the refusal of an odd size and then the size dialog closed over it, it
// shows its frame again at once, not the closed window's picture.
TEST_F(VideoExportProgramTest, TheViewShowsItselfWhereTheRefusalAndTheSizeDialogClosed) {
    ASSERT_NO_FATAL_FAILURE(AddAPathOfTwoPoints());
    XSession display;
    ASSERT_TRUE(display.Ok());
    VideoExportComparison underTheMessage;
    VideoExportComparison underTheDialog;
    ExportWithTheSizeDialog([&](wxDialog& size) {
        SetKeepRatio(size, false);
        TypeIntoEdit(size, CSizeEdits::kWidthId, "401");
        const std::vector<wxRect> boxes =
            ClosingRealMessageBoxes([&] { ClickOn(*size.FindWindow(wxID_OK)); });
        ASSERT_EQ(boxes.size(), 1u) << Messages();
        VideoExportSettle(500ms);
        underTheMessage = CompareWithTheHeldFrame(display, boxes.front());

        TypeIntoEdit(size, CSizeEdits::kWidthId, "400");
        const wxRect dialog = size.GetScreenRect();
        ClickOn(*size.FindWindow(wxID_OK));
        VideoExportSettle(500ms);
        // Still within the recording's first frame.
        EXPECT_TRUE(view->IsPaintingSuspended());
        underTheDialog = CompareWithTheHeldFrame(display, dialog);
    });
    EXPECT_EQ(messages, std::vector<std::string>{"寬與高必須是16到4096之間的偶數, 請重新輸入."});
    for (const VideoExportComparison& closed : {underTheMessage, underTheDialog}) {
        ASSERT_GT(closed.compared, 500);
        EXPECT_LT(closed.differing, closed.compared / 100)
            << closed.differing << " of " << closed.compared << " pixels are not the view's";
    }
    EXPECT_TRUE(std::filesystem::exists(video));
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
