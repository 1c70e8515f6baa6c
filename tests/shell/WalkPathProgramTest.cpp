// The walk-through path bar in the running program: in show mode a person
// walks the camera, adds browse points, plays them and saves the path in the
// design's folder beside its thumbnails, and records it as video.

#include <wx/image.h>

#include "RoomProgramFixture.h"
#include "foundation/DialogSeam.h"
#include "foundation/FileDialogExtras.h"
#include "platform/media/VideoReadBack.h"
#include "shell/CommandIds.h"
#include "shell/NavigationBar.h"
#include "support/ControlEvents.h"
#include "view3d/BrowsePathBar.h"
#include "view3d/BrowsePointFile.h"
#include "view3d/OutputSizeRules.h"

namespace {

using namespace room_program;
namespace bb = browse_bar;

class WalkPathProgramTest : public RoomProgramTest {};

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
            const CameraPosition before = view->GetCameraPosition();
            for (int step = 0; step < 4; ++step) {
                Key(WXK_UP);
            }
            ASSERT_TRUE(WaitFor([&] {
                const CameraPosition now = view->GetCameraPosition();
                return std::abs(now.x - before.x) + std::abs(now.z - before.z) > 1.0f;
            })) << "the camera did not walk before point "
                << point;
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
            EXPECT_EQ(request.defaultName, "walk");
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
