#pragma once

// The running program on a sample room, used as a person uses it: clicks,
// drags and keys go through the display server, menus are opened and chosen
// with the keyboard, and the program's questions are answered through their
// seams.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/filedlg.h>
#include <wx/image.h>
#include <wx/imagpng.h>
#include <wx/menu.h>
#include <wx/modalhook.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "document/DesignScene.h"
#include "document/EditMode.h"
#include "document/FakeDesignFileView.h"
#include "document/HousDoc.h"
#include "foundation/BinaryWriter.h"
#include "foundation/FaceEditorSeam.h"
#include "foundation/Prompt.h"
#include "foundation/RefineLevelPrompt.h"
#include "library/placing/LibraryPlacing.h"
#include "objects/ModelObject.h"
#include "objects/ObjectTypeCodes.h"
#include "objects/WallObject.h"
#include "platform/fs/AtomicFileWriter.h"
#include "platform/fs/DefaultContent.h"
#include "platform/gfx/Device.h"
#include "shell/HousApp.h"
#include "shell/dialogseams/PromptDialogs.h"
#include "shell/mainframe/MainFrame.h"
#include "shell/menus/CommandIds.h"
#include "support/BackBufferImage.h"
#include "support/GuiEventLoop.h"
#include "support/ModelCatalogueEntry.h"
#include "support/TempFolder.h"
#include "view3d/ContextMenuTable.h"
#include "view3d/HousView.h"

namespace room_program {

using namespace std::chrono_literals;

// A person's click in the middle of the window; a second click soon after
// would be a double click.
inline void ClickOn(wxWindow& window) {
    wxUIActionSimulator mouse;
    mouse.MouseMove(window.GetScreenRect().GetPosition() + window.GetSize() / 2);
    DrainEvents();
    mouse.MouseClick();
    DrainEvents();
    std::this_thread::sleep_for(300ms);
    DrainEvents();
}

inline std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The dialogs the program shows modally. One the test does not take is a
// fault and is closed at once, so that the run goes on.
class ModalDialogs : public wxModalDialogHook {
public:
    ModalDialogs() { Register(); }
    ~ModalDialogs() override { Unregister(); }

    // Gets every dialog before it runs: wxID_NONE lets it run, anything
    // else ends it at once with that result.
    std::function<int(wxDialog&)> take;

    // Lets the file choosers run, for a person to answer; any other dialog
    // goes to other, or is a fault where there is none.
    void TakeFileChoosers(std::function<int(wxDialog&)> other = {}) {
        take = [other = std::move(other)](wxDialog& shown) {
            if (dynamic_cast<wxFileDialog*>(&shown) != nullptr) {
                return static_cast<int>(wxID_NONE);
            }
            if (other) {
                return other(shown);
            }
            ADD_FAILURE() << "a dialog was shown: " << shown.GetTitle().utf8_string();
            return static_cast<int>(wxID_CANCEL);
        };
    }

protected:
    int Enter(wxDialog* dialog) override {
        if (take) {
            return take(*dialog);
        }
        ADD_FAILURE() << "a dialog was shown: " << dialog->GetTitle().utf8_string();
        return wxID_CANCEL;
    }
    void Exit(wxDialog*) override {}
};

// The LivingRoom sample of a fresh program folder, opened as a user opens a
// design from the command line, in edit mode.
class RoomProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr) {
            wxImage::AddHandler(new wxPNGHandler);
        }
        setenv("XDG_CONFIG_HOME", (user.Path() / "config").c_str(), 1);
        setenv("XDG_CACHE_HOME", (user.Path() / "cache").c_str(), 1);
        setenv("XDG_DATA_HOME", (user.Path() / "data").c_str(), 1);
        for (const char* folder : {"config", "cache", "data"}) {
            std::filesystem::create_directories(user.Path() / folder);
        }
        ASSERT_TRUE(
            pfs::FillProgramFolder(home.Path(), pfs::DefaultHomeContent(pfs::FindResourceFolder()))
                .Ok());
        design = user.Path() / "room.dg6";
        std::filesystem::copy_file(home.Path() / "Show" / "LivingRoom.dg6", design);

        ASSERT_NO_FATAL_FAILURE(StartWithTheDesign(5));
        ASSERT_NO_FATAL_FAILURE(TurnToTheView());
    }

    // The 3D view in front with the pointer and the keys, in edit mode.
    void TurnToTheView() {
        frame->Raise();
        ASSERT_TRUE(WaitFor([&] { return view->IsShownOnScreen(); }));
        // Keys go where the pointer is and to the window with the focus.
        wxUIActionSimulator().MouseMove(OnScreen(wxPoint(view->GetClientSize().x / 2, 10)));
        view->SetFocus();
        ASSERT_TRUE(WaitFor([&] { return wxWindow::FindFocus() == view; }));
        if (view->IsInShowMode()) {
            Menu('m', 'd');  // 模式 > 切換至編輯模式
        }
        ASSERT_FALSE(view->IsInShowMode());
        // A background no surface has, so that the pictures show what is
        // open.
        view->SetClearColor(200, 60, 200);
    }

    // The program started on the design, once its walls (the sample room
    // has four) and the models are in.
    void StartWithTheDesign(std::size_t models, std::size_t walls = 4) {
        frame = CHousApp::StartProgram({home.Path().string(), design.string()});
        ASSERT_NE(frame, nullptr);
        view = frame->Get3DView();
        doc = frame->GetActiveChildDocument();
        ASSERT_TRUE(WaitFor(
            [&] {
                return view->GetEngine().GetDevice() != nullptr &&
                       Scene().Objects(kWallObjectType).size() == walls &&
                       Scene().Objects(kModelObjectType).size() == models;
            },
            20s))
            << Count(kWallObjectType) << " walls, " << Count(kModelObjectType) << " models\n"
            << Messages();
    }

    void TearDown() override {
        if (frame != nullptr) {
            doc->SetDesignModified(0);
            frame->Destroy();
            DrainEvents();
        }
    }

    CDesignScene& Scene() { return *view->GetScene(); }
    std::size_t Count(int type) { return Scene().Objects(type).size(); }

    std::string Messages() const {
        std::string text;
        for (const std::string& message : messages) {
            text += message + "\n";
        }
        return text;
    }

    // The design as its file holds it, the camera's front left out.
    std::string DesignBytes() {
        const std::filesystem::path path = user.Path() / "snapshot.dg6";
        pfs::AtomicFileWriter sink(path);
        CBinaryWriter writer(sink);
        FakeDesignFileView fileView;
        EXPECT_TRUE(Scene().WriteDesign(writer, fileView));
        EXPECT_TRUE(sink.Commit().Ok());
        return ReadFile(path);
    }

    // ---- What a person does -------------------------------------------

    wxPoint OnScreen(const wxPoint& point) const { return view->ClientToScreen(point); }

    void Click(const wxPoint& point, int button = wxMOUSE_BTN_LEFT) {
        wxUIActionSimulator mouse;
        mouse.MouseMove(OnScreen(point));
        DrainEvents();
        mouse.MouseClick(button);
        DrainEvents();
        // A second click soon after would be a double click.
        std::this_thread::sleep_for(600ms);
        DrainEvents();
    }

    void Drag(const wxPoint& from, const wxPoint& to) {
        wxUIActionSimulator mouse;
        mouse.MouseMove(OnScreen(from));
        DrainEvents();
        mouse.MouseDown();
        DrainEvents();
        constexpr int kSteps = 10;
        for (int step = 1; step <= kSteps; ++step) {
            mouse.MouseMove(OnScreen(from + (to - from) * step / kSteps));
            DrainEvents();
        }
        mouse.MouseUp();
        DrainEvents();
        std::this_thread::sleep_for(600ms);
        DrainEvents();
    }

    void Key(int keyCode, int modifiers = wxMOD_NONE) {
        wxUIActionSimulator keyboard;
        keyboard.Char(keyCode, modifiers);
        DrainEvents();
    }

    // Four steps forward with the arrow key, the camera seen to move.
    void WalkForwardByKeys() {
        const CameraPosition before = view->GetCameraPosition();
        for (int step = 0; step < 4; ++step) {
            Key(WXK_UP);
        }
        ASSERT_TRUE(WaitFor([&] {
            const CameraPosition now = view->GetCameraPosition();
            return std::abs(now.x - before.x) + std::abs(now.z - before.z) > 1.0f;
        })) << "the camera did not walk";
    }

    // A menu of the menu bar by its mnemonic, then its item's.
    void Menu(char menu, char item) {
        Key(menu, wxMOD_ALT);
        std::this_thread::sleep_for(200ms);
        DrainEvents();
        Key(item);
        std::this_thread::sleep_for(200ms);
        DrainEvents();
    }

    // Right-clicks the point and chooses the command in the context menu
    // that opens, with the arrow keys and Return. False when the menu does
    // not offer it enabled.
    bool ChooseFromContextMenu(const wxPoint& point, int command) {
        bool offered = false;
        auto choose = [&](wxMenuEvent& event) {
            event.Skip();
            wxMenu* menu = event.GetMenu();
            if (menu == nullptr || !event.IsPopup()) {
                return;
            }
            // Counted once the menu is up, when its items show their state.
            view->CallAfter([&offered, menu, command] {
                // The toolkit's arrow keys step over separators and disabled
                // items.
                int presses = 0;
                for (const wxMenuItem* item : menu->GetMenuItems()) {
                    if (item->IsSeparator() || !item->IsEnabled()) {
                        continue;
                    }
                    ++presses;
                    if (item->GetId() == command) {
                        offered = true;
                        break;
                    }
                }
                // The menu opens under the pointer, which would pick the
                // item it rests on: it moves away, and Home goes to the first
                // item.
                wxUIActionSimulator keyboard;
                keyboard.MouseMove(wxGetDisplaySize().x - 2, wxGetDisplaySize().y - 2);
                std::this_thread::sleep_for(200ms);
                if (!offered) {
                    keyboard.Char(WXK_ESCAPE);
                    return;
                }
                keyboard.Char(WXK_HOME);
                for (int press = 1; press < presses; ++press) {
                    keyboard.Char(WXK_DOWN);
                }
                keyboard.Char(WXK_RETURN);
            });
        };
        view->Bind(wxEVT_MENU_OPEN, choose);
        Click(point, wxMOUSE_BTN_RIGHT);
        view->Unbind(wxEVT_MENU_OPEN, choose);
        DrainEvents();
        return offered;
    }

    // The action's file questions go to the program's real file chooser,
    // answered there by whoever drives it, until done or the limit; any
    // other dialog goes to other, or is a fault where there is none. False
    // when done never came.
    bool ThroughTheRealChooser(const std::function<void()>& action,
                               const std::function<bool()>& done,
                               std::function<int(wxDialog&)> other = {},
                               std::chrono::milliseconds limit = 30s) {
        const CScopedPromptHandlers real(
            [this](const MessageRequest& request) {
                messages.push_back(request.text);
                return messagesInBoxes ? ShowMessageDialog(request) : PromptAnswer::Ok;
            },
            ShowFileNameDialog);
        dialogs.TakeFileChoosers(std::move(other));
        action();
        const bool finished = WaitFor(done, limit);
        dialogs.take = {};
        return finished;
    }

    // ---- Where things are on the screen ----------------------------------

    // The point of the 3D view nearest its centre where the view picks an
    // object of the type that passes the test.
    std::optional<wxPoint> FindOnScreen(int type,
                                        const std::function<bool(C3DObject&)>& which = {}) {
        const wxSize size = view->GetClientSize();
        const wxPoint centre(size.x / 2, size.y / 2);
        std::optional<wxPoint> best;
        long bestDistance = 0;
        for (int y = 8; y < size.y - 8; y += 12) {
            for (int x = 8; x < size.x - 8; x += 12) {
                C3DObject* hit = view->PickObjectNoSelect(x, y);
                if (hit == nullptr || view->GetPicked().type != type || (which && !which(*hit))) {
                    continue;
                }
                const long distance =
                    (x - centre.x) * (x - centre.x) + (y - centre.y) * (y - centre.y);
                if (!best || distance < bestDistance) {
                    best = wxPoint(x, y);
                    bestDistance = distance;
                }
            }
        }
        view->RepaintNow();
        return best;
    }

    // The points of a coarse grid over the 3D view where the view picks the
    // object.
    std::vector<wxPoint> PointsShowing(const C3DObject* object) {
        std::vector<wxPoint> points;
        const wxSize size = view->GetClientSize();
        for (int y = 4; y < size.y - 4; y += 8) {
            for (int x = 4; x < size.x - 4; x += 8) {
                if (view->PickObjectNoSelect(x, y) == object) {
                    points.emplace_back(x, y);
                }
            }
        }
        view->RepaintNow();
        return points;
    }

    // The frame the 3D view draws, read back from its device.
    wxImage Screenshot() {
        view->RepaintNow();
        DrainEvents();
        return BackBufferImage(view->GetEngine().GetDevice());
    }

    // Keeps a picture of the step for whoever reads the run.
    wxImage Step(const std::string& name) {
        const wxImage shot = Screenshot();
        const std::filesystem::path folder =
            std::filesystem::path(VELMORA_TEST_OUTPUT_DIR) / "room-editing";
        std::filesystem::create_directories(folder);
        const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        shot.SaveFile(wxString::FromUTF8((folder / (test + "-" + name + ".png")).string()),
                      wxBITMAP_TYPE_PNG);
        return shot;
    }

    TempFolder home;
    TempFolder user;
    std::filesystem::path design;
    std::vector<std::string> messages;
    // While the real chooser runs, the program's messages show in its real
    // message boxes, for a person to answer (the other dialogs of
    // ThroughTheRealChooser must then let them run).
    bool messagesInBoxes = false;
    PromptAnswer answer = PromptAnswer::Yes;
    CScopedPromptHandlers prompts{[this](const MessageRequest& request) {
        messages.push_back(request.text);
        return answer;
    }};
    CScopedRefineLevelHandler refineLevel{[](int, int) { return std::optional<int>(2); }};
    ModalDialogs dialogs;
    CMainFrame* frame = nullptr;
    CHousView* view = nullptr;
    CHousDoc* doc = nullptr;
};

}  // namespace room_program
