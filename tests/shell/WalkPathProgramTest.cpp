// The walk-through path bar in the running program: in show mode a person
// walks the camera, adds browse points, plays them and saves the path in the
// design's folder beside its thumbnails, and records it as video.

#include <gtk/gtk.h>
#include <wx/dcclient.h>
#include <wx/image.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include "RoomProgramFixture.h"
#include "foundation/DialogSeam.h"
#include "foundation/FileDialogExtras.h"
#include "foundation/OperationProgress.h"
#include "foundation/Prompt.h"
#include "platform/fs/AtomicFileWriter.h"
#include "platform/media/VideoReadBack.h"
#include "shell/bars/NavigationBar.h"
#include "shell/menus/CommandIds.h"
#include "shell/progress/ProgressDlg.h"
#include "shell/progress/ProgressWindow.h"
#include "support/ControlEvents.h"
#include "view3d/BrowsePathBar.h"
#include "view3d/BrowsePointFile.h"
#include "view3d/OutputSizeRules.h"

namespace {

using namespace room_program;
namespace bb = browse_bar;

class WalkPathProgramTest : public RoomProgramTest {};

// A path of hundreds of points still shows its whole counter.
TEST_F(WalkPathProgramTest, TheCounterHasRoomForThreeDigitsOnEachSide) {
    CBrowsePathBar* bar = frame->GetBrowsePathBar();
    ASSERT_NE(bar, nullptr);
    Menu('m', 'w');  // 模式 > 切換至展示模式
    ASSERT_TRUE(WaitFor([&] { return bar->IsShown(); })) << Messages();
    wxWindow* counter = bar->FindWindow(bb::kPosition);
    ASSERT_NE(counter, nullptr);
    EXPECT_GE(counter->GetSize().x, counter->GetTextExtent("[999/999]").x);
}

TEST_F(WalkPathProgramTest, ThreePointsAreAddedPlayedAndSavedWithTheirThumbnails) {
    CBrowsePathBar* bar = frame->GetBrowsePathBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(bar->IsShown());
    Menu('m', 'w');  // 模式 > 切換至展示模式
    ASSERT_TRUE(WaitFor([&] { return bar->IsShown(); })) << Messages();
    CBrowsePathRules& rules = bar->GetRules();

    for (int point = 0; point < 3; ++point) {
        if (point > 0) {
            // Walked forward with the keys, as the bar hands the focus back.
            ASSERT_NO_FATAL_FAILURE(WalkForwardByKeys()) << "before point " << point;
        }
        ::Click(*bar, bb::kAdd);
        DrainEvents();
        ASSERT_EQ(rules.GetCount(), point + 1) << Messages();
    }
    EXPECT_EQ(rules.GetPositionText(), "[3/3]");
    EXPECT_TRUE(bar->FindWindow(bb::kSaveAs)->IsEnabled());
    EXPECT_NE(bar->GetSlotBitmap(2), nullptr);

    const CameraPose last = rules.GetPoints().GetPoint(2).pose;
    ::Click(*bar, bb::kPlayFromStart);
    EXPECT_TRUE(bar->IsPlayTimerRunning());
    ASSERT_TRUE(WaitFor([&] { return rules.GetState() == CBrowsePathRules::kIdle; }, 15s));
    EXPECT_EQ(rules.GetCurrentPoint(), 2);
    EXPECT_NEAR(view->GetCameraPosition().x, last.x, 0.01f);
    EXPECT_NEAR(view->GetCameraPosition().z, last.z, 0.01f);

    // The first frame clicked, then "定點播放" of its menu through the main window.
    wxWindow* firstSlot = bar->FindWindow(bb::kFirstSlot);
    ASSERT_NE(firstSlot, nullptr);
    for (const auto& type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP}) {
        wxMouseEvent press(type);
        press.SetEventObject(firstSlot);
        firstSlot->GetEventHandler()->ProcessEvent(press);
    }
    EXPECT_EQ(rules.GetCurrentPoint(), 0);
    EXPECT_NEAR(view->GetCameraPosition().x, rules.GetPoints().GetPoint(0).pose.x, 0.01f);
    wxCommandEvent fixedPointPlay(wxEVT_MENU, bb::kFixedPointPlayCommand);
    frame->ProcessWindowEvent(fixedPointPlay);
    EXPECT_EQ(rules.GetFixedPoint(), 0);
    wxUpdateUIEvent checked(bb::kFixedPointPlayCommand);
    frame->ProcessWindowEvent(checked);
    EXPECT_TRUE(checked.GetChecked());
    EXPECT_TRUE(bar->FindWindow(bb::kCancelFixedPoint)->IsShown());
    ::Click(*bar, bb::kCancelFixedPoint);
    EXPECT_EQ(rules.GetFixedPoint(), -1);

    const std::filesystem::path project = doc->GetProjectDirectory();
    ASSERT_TRUE(std::filesystem::equivalent(project, user.Path()));
    const std::filesystem::path walk = user.Path() / "walk.mmv";
    std::vector<std::string> asked;
    const CScopedPromptHandlers answers(
        [this](const MessageRequest& request) {
            messages.push_back(request.text);
            return PromptAnswer::Ok;
        },
        [&](const FileNameRequest& request) {
            asked.push_back(request.folder);
            return std::optional<std::string>(walk.string());
        });
    ::Click(*bar, bb::kSaveAs);
    DrainEvents();
    EXPECT_TRUE(messages.empty()) << Messages();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(ReadBrowsePointFile(walk).points.GetCount(), 3);
    for (const char* name : {"0.bmp", "1.bmp", "2.bmp"}) {
        wxImage thumbnail;
        ASSERT_TRUE(thumbnail.LoadFile(wxString::FromUTF8((user.Path() / "walk" / name).string()),
                                       wxBITMAP_TYPE_BMP))
            << name;
        EXPECT_EQ(thumbnail.GetSize(), wxSize(100, 80)) << name;
    }
    EXPECT_EQ(bar->GetTitle(), "walk.mmv");
    EXPECT_FALSE(rules.IsModified());

    // "AVI": the path as a WMV video of 400 x 300, 40 frames a point.
    const std::filesystem::path video = user.Path() / "walk.wmv";
    const CScopedPromptHandlers videoAnswers(
        [this](const MessageRequest& request) {
            messages.push_back(request.text);
            return PromptAnswer::Ok;
        },
        [&](const FileNameRequest& request) -> std::optional<std::string> {
            EXPECT_EQ(request.defaultName, "walk.wmv");
            request.extras->OnSelectionChange(video.string(), 0);
            return video.string();
        });
    const CScopedDialogRunner<COutputSizeRules> size(
        [](COutputSizeRules& sizeRules) { return sizeRules.Accept("400", "300"); });
    ASSERT_TRUE(bar->FindWindow(bb::kExportVideo)->IsEnabled());
    ::Click(*bar, bb::kExportVideo);
    DrainEvents();
    EXPECT_TRUE(messages.empty()) << Messages();
    EXPECT_TRUE(bar->IsEnabled());
    const VideoReadBack readBack = ReadVideoBack(video.string());
    ASSERT_TRUE(readBack.opened);
    EXPECT_EQ(readBack.codecName, "wmv2");
    EXPECT_EQ(readBack.width, 400);
    EXPECT_EQ(readBack.height, 300);
    EXPECT_EQ(readBack.packets, 120);

    // Edit mode hides the bar and ends a walk still playing.
    ::Click(*bar, bb::kPlayFromStart);
    EXPECT_TRUE(bar->IsPlayTimerRunning());
    Menu('m', 'd');  // 模式 > 切換至編輯模式
    EXPECT_TRUE(WaitFor([&] { return !bar->IsShown(); }));
    EXPECT_FALSE(bar->IsPlayTimerRunning());
    EXPECT_EQ(rules.GetState(), CBrowsePathRules::kIdle);
}

// A walk of count points along a line, written as the bar writes it.
void WriteLongWalk(const std::filesystem::path& path, int count, float lastSeconds = 2.0f) {
    BrowsePointList points;
    for (int i = 0; i < count; ++i) {
        points.Append({CameraPose::Set(10.0f * static_cast<float>(i % 100), 150.0f, -800.0f,
                                       0.01 * static_cast<double>(i % 300), 0.0),
                       i == count - 1 ? lastSeconds : 2.0f});
    }
    ASSERT_TRUE(WriteBrowsePointFile(path, points));
}

// How wide the edit draws its text, and how wide the room it draws it in.
std::pair<int, int> ShownTextAndRoom(wxTextCtrl& edit) {
    GtkEntry* entry = GTK_ENTRY(edit.GetHandle());
    GdkRectangle room{};
    gtk_entry_get_text_area(entry, &room);
    int text = 0;
    pango_layout_get_pixel_size(gtk_entry_get_layout(entry), &text, nullptr);
    return {text, room.width};
}

// The longest path the bar is made for, at its last point of an hour's
// dwell: "[100000/100000]" and "3600.0" are shown whole.
TEST_F(WalkPathProgramTest, TheCounterAndTheSecondsOfTheLongestPathAreShownWhole) {
    CBrowsePathBar* bar = frame->GetBrowsePathBar();
    ASSERT_NE(bar, nullptr);
    Menu('m', 'w');  // 模式 > 切換至展示模式
    ASSERT_TRUE(WaitFor([&] { return bar->IsShownOnScreen(); })) << Messages();
    const std::filesystem::path walk = user.Path() / "hour.mmv";
    WriteLongWalk(walk, 100000, 3600.0f);
    const CScopedPromptHandlers answers(
        [this](const MessageRequest& request) {
            messages.push_back(request.text);
            return PromptAnswer::Ok;
        },
        [&](const FileNameRequest&) { return std::optional<std::string>(walk.string()); });
    ::Click(*bar, bb::kOpen);
    DrainEvents();
    ASSERT_EQ(bar->GetRules().GetCount(), 100000) << Messages();
    MoveSlider(*bar, bb::kSlider, 99999);
    DrainEvents();

    auto* counter = dynamic_cast<wxStaticText*>(bar->FindWindow(bb::kPosition));
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(counter->GetLabel(), "[100000/100000]");
    EXPECT_LE(counter->GetTextExtent(counter->GetLabel()).x, counter->GetClientSize().x);

    auto* seconds = dynamic_cast<wxTextCtrl*>(bar->FindWindow(bb::kSeconds));
    ASSERT_NE(seconds, nullptr);
    EXPECT_EQ(seconds->GetValue(), "3600.0");
    const auto [text, room] = ShownTextAndRoom(*seconds);
    EXPECT_GT(text, 0);
    EXPECT_LE(text, room) << "the edit shows " << room << " of its text's " << text << " pixels";
    EXPECT_TRUE(messages.empty()) << Messages();
}

// The program's progress window, each of whose steps waits a little while
// holds() says so.
class CHeldProgress : public IOperationProgress {
public:
    CHeldProgress(std::unique_ptr<IOperationProgress> window, std::function<bool()> holds)
        : m_window(std::move(window)), m_holds(std::move(holds)) {}

    void StepIt() override {
        Hold();
        m_window->StepIt();
    }
    void StepItNoPump() override { m_window->StepItNoPump(); }
    void KeepResponsive() override {
        Hold();
        m_window->KeepResponsive();
    }
    void SetText(const std::string& text) override { m_window->SetText(text); }
    void StartStage(const ProgressRequest& request) override { m_window->StartStage(request); }

private:
    void Hold() {
        if (m_holds()) {
            std::this_thread::sleep_for(5ms);
        }
    }

    std::unique_ptr<IOperationProgress> m_window;
    std::function<bool()> m_holds;
};

TEST_F(WalkPathProgramTest, ALongPathOpensWhileTheProgramAnswersAndItsAbortStopsIt) {
    CBrowsePathBar* bar = frame->GetBrowsePathBar();
    ASSERT_NE(bar, nullptr);
    Menu('m', 'w');  // 模式 > 切換至展示模式
    ASSERT_TRUE(WaitFor([&] { return bar->IsShown(); })) << Messages();
    CBrowsePathRules& rules = bar->GetRules();
    const std::filesystem::path walk = user.Path() / "long.mmv";
    WriteLongWalk(walk, 20000);

    // The first frame tells when the program painted; a paint while the
    // open runs can only come from its progress window's steps.
    using Clock = std::chrono::steady_clock;
    wxWindow* firstSlot = bar->FindWindow(bb::kFirstSlot);
    ASSERT_NE(firstSlot, nullptr);
    std::optional<Clock::time_point> asked;
    std::optional<Clock::time_point> painted;
    bool abortOnPaint = true;
    const auto onPaint = [&](wxPaintEvent& event) {
        event.Skip();
        if (!asked || painted) {
            return;
        }
        painted = Clock::now();
        if (!abortOnPaint) {
            return;
        }
        for (wxWindow* shown : wxTopLevelWindows) {
            if (auto* dialog = dynamic_cast<CProgressDlg*>(shown)) {
                wxWindow* button = dialog->FindWindow(CProgressDlg::kAbortId);
                auto* click = new wxCommandEvent(wxEVT_BUTTON, CProgressDlg::kAbortId);
                click->SetEventObject(button);
                button->GetEventHandler()->QueueEvent(click);
            }
        }
    };
    firstSlot->Bind(wxEVT_PAINT, onPaint);
    // The handler reads this test's locals, so it goes with them: the bar
    // paints again while the program closes.
    const std::unique_ptr<wxWindow, std::function<void(wxWindow*)>> unbind(
        firstSlot, [&](wxWindow* slot) { slot->Unbind(wxEVT_PAINT, onPaint); });
    // A machine fast enough to open the path within the window's show delay
    // shows no window at all, rightly: the open is held at each step until
    // the first paint, so that it always lasts long enough to be answered.
    const auto holdsTheOpen = [&] { return asked && !painted && Clock::now() - *asked < 5s; };
    std::vector<ProgressRequest> progressWindows;
    const CScopedProgressWindowFactory progress([&](const ProgressRequest& request) {
        progressWindows.push_back(request);
        return std::make_unique<CHeldProgress>(OpenProgressDialog(request), holdsTheOpen);
    });
    const CScopedPromptHandlers answers(
        [this](const MessageRequest& request) {
            messages.push_back(request.text);
            return request.text == "是否確定中斷?" ? PromptAnswer::Yes : PromptAnswer::Ok;
        },
        [&](const FileNameRequest&) {
            asked = Clock::now();
            firstSlot->Refresh();
            return std::optional<std::string>(walk.string());
        });

    // Aborted as soon as the program paints: the bar stays as it was.
    ::Click(*bar, bb::kOpen);
    const Clock::time_point abortedAt = Clock::now();
    ASSERT_TRUE(asked.has_value());
    ASSERT_TRUE(painted.has_value()) << "no paint while the path was opened";
    EXPECT_LT(*painted - *asked, 2s);
    ASSERT_EQ(progressWindows.size(), 1u);
    EXPECT_TRUE(progressWindows[0].abortButton);
    EXPECT_EQ(messages, std::vector<std::string>{"是否確定中斷?"}) << Messages();
    EXPECT_EQ(rules.GetCount(), 0);
    EXPECT_EQ(bar->GetTitle(), wxString::FromUTF8("未命名"));
    EXPECT_LT(abortedAt - *asked, 5s);

    // Opened whole, only the frames' thumbnails are rendered.
    asked.reset();
    painted.reset();
    abortOnPaint = false;
    messages.clear();
    ::Click(*bar, bb::kOpen);
    ASSERT_TRUE(painted.has_value()) << "no paint while the path was opened";
    EXPECT_LT(*painted - *asked, 2s);
    EXPECT_TRUE(messages.empty()) << Messages();
    ASSERT_EQ(rules.GetCount(), 20000);
    EXPECT_EQ(bar->GetTitle(), "long.mmv");
    for (int slot = 0; slot < CBrowsePathRules::kSlotCount; ++slot) {
        EXPECT_NE(bar->GetSlotBitmap(slot), nullptr) << slot;
    }
    EXPECT_FALSE(std::filesystem::exists(rules.ThumbnailPath(7)));
}

// The shown children of a window, by id, in its client coordinates.
std::vector<std::pair<int, wxRect>> ShownChildRects(wxWindow& window) {
    std::vector<std::pair<int, wxRect>> rects;
    for (wxWindow* child : window.GetChildren()) {
        if (child->IsShown()) {
            rects.emplace_back(child->GetId(), child->GetRect());
        }
    }
    return rects;
}

TEST_F(WalkPathProgramTest, BarGrowsForItsSliderAndStaysClearOfTheNavigationBar) {
    CBrowsePathBar* bar = frame->GetBrowsePathBar();
    ASSERT_NE(bar, nullptr);
    wxWindow* navigation = frame->GetNavigationBar();
    ASSERT_FALSE(navigation->IsShown());
    Menu('m', 'w');  // 模式 > 切換至展示模式
    ASSERT_TRUE(WaitFor([&] { return bar->IsShown(); })) << Messages();
    // The user calls up the navigation bar to walk, after the bar found its place.
    wxCommandEvent direction(wxEVT_MENU, cmd::kBarDirection);
    frame->ProcessWindowEvent(direction);
    ASSERT_TRUE(WaitFor([&] { return navigation->IsShownOnScreen(); }));
    DrainEvents();
    EXPECT_FALSE(bar->GetScreenRect().Intersects(navigation->GetScreenRect()))
        << "bar " << bar->GetScreenRect().y << "+" << bar->GetScreenRect().height << ", navigation "
        << navigation->GetScreenRect().y;

    CBrowsePathRules& rules = bar->GetRules();
    const CameraPosition start = view->GetCameraPosition();
    for (int point = 0; point < 8; ++point) {
        doc->MoveCamera(start.x + 50.0f * static_cast<float>(point), start.y, start.z, 0.0, 0.0, 0);
        ::Click(*bar, bb::kAdd);
        DrainEvents();
        ASSERT_EQ(rules.GetCount(), point + 1) << Messages();
    }
    wxWindow* slider = bar->FindWindow(bb::kSlider);
    ASSERT_TRUE(slider->IsShown());

    const wxRect client(bar->GetClientSize());
    const auto rects = ShownChildRects(*bar);
    for (size_t i = 0; i < rects.size(); ++i) {
        EXPECT_TRUE(client.Contains(rects[i].second))
            << "control " << rects[i].first << " reaches out of the bar";
        for (size_t j = i + 1; j < rects.size(); ++j) {
            EXPECT_FALSE(rects[i].second.Intersects(rects[j].second))
                << "controls " << rects[i].first << " and " << rects[j].first << " overlap";
        }
    }
    EXPECT_FALSE(bar->GetScreenRect().Intersects(navigation->GetScreenRect()))
        << "the grown bar covers the navigation bar: bar " << bar->GetScreenRect().y << "+"
        << bar->GetScreenRect().height << ", navigation " << navigation->GetScreenRect().y;
}

}  // namespace
