/*
 * Tests the location-point commands and rules with no window on screen, using a document, a design
 * scene and a view that writes designs to real files in the test folder. Saving is checked to
 * refuse a 26th point, and saved points are checked to come back from the file after a reopen. A
 * design loaded after another is checked to keep none of the first design's points. Name proposal
 * and name checks are tested through CViewPointNameRules, and select, delete, move, rename and
 * view through CViewPointListRules. Dialogs are replaced by CScopedDialogRunner callbacks and
 * message boxes by prompt handlers, so each test answers for the user.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "document/DesignScene.h"
#include "document/DocumentFixture.h"
#include "document/FakeDesignFileView.h"
#include "document/ViewPointTable.h"
#include "foundation/BinaryReader.h"
#include "foundation/BinaryWriter.h"
#include "foundation/DialogSeam.h"
#include "platform/fs/AtomicFileWriter.h"
#include "shell/dialogs/ViewPointListRules.h"
#include "shell/dialogs/ViewPointNameRules.h"
#include "shell/mainframe/LocationPointCommands.h"
#include "shell/mainframe/MainFrameCommands.h"
#include "shell/mainframe/MainFrameWindow.h"

namespace {

// Every override does nothing, so commands that touch the frame run without effect; the 3D view
// size always reads as 0 by 0 and no option page values are offered.
class QuietFrameWindow : public IMainFrameWindow {
public:
    void ArrangeBarsForShowMode() override {}
    void HoldRepaints(bool) override {}
    void ArrangeBarsForEditMode() override {}
    void StartTimer(int, int) override {}
    void StopTimer(int) override {}
    void SetHardwareAccelButton(int) override {}
    std::optional<OptionPageValues> GetOptionPageValues() const override { return std::nullopt; }
    void SetFrameTitle(std::string_view) override {}
    void Get3DViewClientSize(int& w, int& h) const override { w = h = 0; }
    void Resize3DViewPaneBy(int, int) override {}
    void AddToRecentFileList(const std::string&) override {}
    void ShowMissingFiles() override {}
};

// A 3D view whose designs go to real files through the scene, with the
// view-point block a design file carries.
class FileCameraView : public Fake3DView {
public:
    // The mode argument is ignored. Commit runs only when the scene wrote the whole design,
    // because && stops at the first false, so a failed write never replaces the file at path.
    bool SaveDesign(int) override {
        pfs::AtomicFileWriter sink(path);
        CBinaryWriter writer(sink);
        return scene->WriteDesignFile(writer, file) && sink.Commit().Ok();
    }
    // A merge passes false to ReadDesignFile's clear flag, so only a plain load starts from an
    // empty scene; the wireframe value read from the file is dropped.
    bool LoadDesign(const std::string& loaded, bool merge) override {
        CBinaryReader reader(loaded);
        int32_t wireframe = 0;
        return scene->ReadDesignFile(reader, file, !merge, wireframe);
    }
    // The document hands its point table to this view and later reads it back through
    // GetViewPointBlock, so the table in file is what travels with the scene's write and read.
    void SetViewPointBlock(const ViewPointTable& table) override { file.table = table; }
    const ViewPointTable* GetViewPointBlock() const override { return &file.table; }

    std::string path;
    FakeDesignFileView file;
};

// The name and x are set and the other four numbers are zero, so records made here differ only by
// name and x.
std::shared_ptr<ViewPointRecord> Point(std::string name, float x) {
    return std::make_shared<ViewPointRecord>(ViewPointRecord{std::move(name), x, 0, 0, 0, 0});
}

std::vector<std::string> NamesOf(const ViewPointList& points) {
    std::vector<std::string> names;
    for (const auto& point : points) {
        names.push_back(point->name);
    }
    return names;
}

}  // namespace

class LocationPointsTest : public DocumentTest {
protected:
    // The document is built over the quiet window, then the scene is tied to it. The view gets the
    // scene and its file path before it is attached, so any save or load from the first command
    // already has somewhere to go.
    void SetUp() override {
        DocumentTest::SetUp();
        doc = std::make_unique<CHousDoc>(&window);
        scene = std::make_unique<CDesignScene>();
        scene->SetDocument(doc.get());
        view.scene = scene.get();
        view.path = PathOf("points.dg6").string();
        doc->Attach3DView(&view);
        commands.SetDocument(doc.get());
    }
    // The scene is reset before the document because it was given the document's address in SetUp.
    void TearDown() override {
        scene.reset();
        doc.reset();
        DocumentTest::TearDown();
    }

    QuietFrameWindow window;
    FileCameraView view;
    std::unique_ptr<CDesignScene> scene;
    std::unique_ptr<CHousDoc> doc;
    CMainFrameCommands commands{window};
};

// The runner accepts the proposed name only under the add caption, so a rename dialog opened by
// mistake would fail the save.
TEST_F(LocationPointsTest, A26thPointIsRefusedAndTheTwentyFiveComeBackAfterReopening) {
    CScopedDialogRunner<CViewPointNameRules> takeProposed([](CViewPointNameRules& name) {
        return name.GetCaption() == "新增定位點" && name.Accept(name.GetName());
    });
    // Each point gets its own eye position and angles, which lets the last record be checked field
    // by field after the reopen.
    for (int i = 0; i < 25; ++i) {
        view.eye = {static_cast<float>(i), 150.0f, static_cast<float>(-i)};
        view.heading = 0.1 * i;
        view.pitch = -0.05 * i;
        ASSERT_TRUE(SaveViewPoint(*doc));
    }
    EXPECT_TRUE(messages.empty());
    // The refusal must add exactly one message and leave the 25 points as they were.
    EXPECT_FALSE(SaveViewPoint(*doc)) << "the file has no slot for a 26th point";
    EXPECT_EQ(messages, std::vector<std::string>{"定位點最多 25 個, 無法再新增"});
    ASSERT_EQ(doc->ViewPoints().size(), 25u);
    EXPECT_EQ(doc->ViewPoints()[24]->name, "定位點_24");
    EXPECT_EQ(doc->GetDesignModified(), 1);

    // The design is saved to view.path. Then both the view's table and the document's list are
    // emptied, so the points seen after the load can only have come from the file.
    doc->SetDesignPath(view.path);
    commands.OnFileSave();
    ASSERT_EQ(doc->GetDesignModified(), 0) << "the design was not saved";
    view.file.table = {};
    doc->ViewPoints().clear();

    // LoadChosenDesign must bring back all 25 points and leave the design unmodified.
    ASSERT_TRUE(commands.LoadChosenDesign(view.path));
    const ViewPointList& points = doc->ViewPoints();
    ASSERT_EQ(points.size(), 25u);
    EXPECT_EQ(points.front()->name, "定位點_0");
    // The angles are computed as double, then narrowed to float, the same way the saved heading
    // and pitch were; 0.1 * 24 gives 2.4 and -0.05 * 24 gives -1.2.
    EXPECT_EQ(*points.back(),
              (ViewPointRecord{"定位點_24", 24.0f, 150.0f, -24.0f, static_cast<float>(0.1 * 24),
                               static_cast<float>(-0.05 * 24)}));
    EXPECT_EQ(doc->GetDesignModified(), 0);
}

// points.dg6 is saved with one point and empty.dg6 with none. Loading the empty design right after
// the full one shows that a load does not carry over the previous design's points.
TEST_F(LocationPointsTest, ADesignReadAfterAnotherKeepsNoneOfItsPoints) {
    doc->ViewPoints() = {Point("窗邊", 1.0f)};
    doc->SetDesignPath(view.path);
    commands.OnFileSave();
    doc->ViewPoints().clear();
    const std::string empty = PathOf("empty.dg6").string();
    view.path = empty;
    doc->SetDesignPath(empty);
    commands.OnFileSave();

    ASSERT_TRUE(commands.LoadChosenDesign(PathOf("points.dg6").string()));
    EXPECT_EQ(NamesOf(doc->ViewPoints()), std::vector<std::string>{"窗邊"});
    ASSERT_TRUE(commands.LoadChosenDesign(empty));
    EXPECT_TRUE(doc->ViewPoints().empty());
}

// A runner that returns false stands for Cancel: no point is kept and the design stays unmodified.
TEST_F(LocationPointsTest, CancellingTheNameKeepsNoPoint) {
    CScopedDialogRunner<CViewPointNameRules> cancel([](CViewPointNameRules&) { return false; });
    EXPECT_FALSE(SaveViewPoint(*doc));
    EXPECT_TRUE(doc->ViewPoints().empty());
    EXPECT_EQ(doc->GetDesignModified(), 0);
}

// Trace: with _0 and _2 taken, _1 is the first gap; once _1 is added, numbers 0 to 2 are used, so
// _3 follows; an empty list starts at _0.
TEST(ViewPointName, ProposesTheFirstFreeNumber) {
    ViewPointList points = {Point("定位點_0", 0), Point("定位點_2", 0)};
    EXPECT_EQ(ProposeViewPointName(points), "定位點_1");
    points.push_back(Point("定位點_1", 0));
    EXPECT_EQ(ProposeViewPointName(points), "定位點_3");
    EXPECT_EQ(ProposeViewPointName({}), "定位點_0");
}

// Each case starts the dialog at startName, which defaults to the first existing point's name.
// nameAfter is what GetName returns after Accept; in the table, a refused non-empty name is still
// kept, while a refused empty name leaves the start name.
TEST(ViewPointName, RefusesEmptyTakenAndUnstorableNamesAndKeepsTheStoredLength) {
    struct Case {
        const char* typed;
        bool accepted;
        const char* message;
        const char* nameAfter;
        const char* startName = "客廳";
    };
    const Case cases[] = {
        // The name it started with is taken back, although a point has it.
        {"客廳", true, nullptr, "客廳"},
        {"", false, "定位點名稱不得為空白", "客廳"},
        {"Kitchen", false, "重複的定位點名稱", "Kitchen"},
        // Names differ in case.
        {"kitchen", true, nullptr, "kitchen"},
        {"\xF0\x9F\x98\x80", false, "定位點名稱含有無法儲存的字元", "\xF0\x9F\x98\x80"},
        {"窗邊", true, nullptr, "窗邊"},
        // 21 bytes: the name is cut before the character that does not fit.
        {"A背背背背背背背背背背", true, nullptr, "A背背背背背背背背背"},
        // Differs from a point's name only past the 20 bytes the file keeps.
        {"ABCDEFGHIJKLMNOPQRSTUV", false, "重複的定位點名稱", "ABCDEFGHIJKLMNOPQRST"},
        // Cut, it is the name the dialog started with.
        {"ABCDEFGHIJKLMNOPQRSTU", true, nullptr, "ABCDEFGHIJKLMNOPQRST", "ABCDEFGHIJKLMNOPQRST"},
    };
    // The third point holds exactly the 20-byte name, so both long cases are compared with it once
    // they are cut.
    const ViewPointList points = {Point("客廳", 0), Point("Kitchen", 0),
                                  Point("ABCDEFGHIJKLMNOPQRST", 0)};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        std::vector<std::string> messages;
        // Message boxes are answered Ok and their texts collected for this case alone, so each
        // case sees only its own message.
        CScopedPromptHandlers prompts([&](const MessageRequest& request) {
            messages.push_back(request.text);
            return PromptAnswer::Ok;
        });
        // A fresh rules object per case keeps one case's accepted name from becoming the next
        // case's start name.
        CViewPointNameRules name(CViewPointNameRules::kRenameCaption, points);
        name.SetName(c.startName);
        EXPECT_EQ(name.Accept(c.typed), c.accepted);
        EXPECT_EQ(name.GetName(), c.nameAfter);
        EXPECT_EQ(messages, c.message != nullptr ? std::vector<std::string>{c.message}
                                                 : std::vector<std::string>{});
    }
}

class ViewPointListTest : public SceneTest {
protected:
    // x counts up from 0 in the order of names, so a record can be recognised by x after it has
    // been moved.
    void Fill(std::initializer_list<const char*> names) {
        float x = 0.0f;
        for (const char* name : names) {
            doc->ViewPoints().push_back(Point(name, x++));
        }
    }
};

// The list starts with entry 0 selected. After the last of five is removed, the selection moves to
// the new last entry, 3, not to -1.
TEST_F(ViewPointListTest, DeletingTheLastOfFiveSelectsTheNewLast) {
    Fill({"a", "b", "c", "d", "e"});
    CViewPointListRules list(*doc);
    EXPECT_EQ(list.GetSelection(), 0);
    list.Select(4);
    list.Delete();
    EXPECT_EQ(messages, std::vector<std::string>{"您確定要移除定位點: e ?"});
    EXPECT_EQ(NamesOf(doc->ViewPoints()), (std::vector<std::string>{"a", "b", "c", "d"}));
    EXPECT_EQ(list.GetSelection(), 3);
    EXPECT_EQ(doc->GetDesignModified(), 1);
}

// The prompt answers Cancel, so the delete keeps both points and the design stays unmodified.
TEST_F(ViewPointListTest, CancelledDeleteKeepsThePoint) {
    Fill({"a", "b"});
    CViewPointListRules list(*doc);
    CScopedPromptHandlers cancel([](const MessageRequest&) { return PromptAnswer::Cancel; });
    list.Delete();
    EXPECT_EQ(doc->ViewPoints().size(), 2u);
    EXPECT_EQ(doc->GetDesignModified(), 0);
}

// The first MoveUp is at the top, so it changes neither the order nor the modified flag. MoveDown
// swaps a and b and the selection follows a to 1; x of 0 there shows the whole record moved. A
// second MoveDown at the bottom leaves the selection at 1.
TEST_F(ViewPointListTest, MovingFollowsTheMovedEntry) {
    Fill({"a", "b"});
    CViewPointListRules list(*doc);
    EXPECT_TRUE(list.CanMove());
    list.MoveUp();
    EXPECT_EQ(NamesOf(doc->ViewPoints()), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(doc->GetDesignModified(), 0);
    list.MoveDown();
    EXPECT_EQ(NamesOf(doc->ViewPoints()), (std::vector<std::string>{"b", "a"}));
    EXPECT_EQ(list.GetSelection(), 1);
    EXPECT_EQ(doc->ViewPoints()[1]->x, 0.0f) << "the numbers moved with the name";
    list.MoveDown();
    EXPECT_EQ(list.GetSelection(), 1);
    EXPECT_EQ(doc->GetDesignModified(), 1);
}

TEST_F(ViewPointListTest, RenameDeleteAllAndView) {
    Fill({"a", "b", "c"});
    CViewPointListRules list(*doc);
    list.Select(1);
    {
        // c is refused because another point holds it; after that refusal the same dialog accepts
        // a fresh name.
        CScopedDialogRunner<CViewPointNameRules> rename([](CViewPointNameRules& name) {
            EXPECT_EQ(name.GetCaption(), "定位點名稱修改");
            EXPECT_EQ(name.GetName(), "b");
            EXPECT_FALSE(name.Accept("c"));
            return name.Accept("餐桌");
        });
        list.Rename();
    }
    EXPECT_EQ(NamesOf(doc->ViewPoints()), (std::vector<std::string>{"a", "餐桌", "c"}));
    EXPECT_EQ(list.GetSelection(), 1);

    // The renamed record is replaced with known numbers, so View can be checked to copy every
    // field into the view.
    doc->ViewPoints()[1] = std::make_shared<ViewPointRecord>(
        ViewPointRecord{"餐桌", 10.0f, 120.0f, -30.0f, 1.5f, 0.25f});
    // View moves the view's eye and angles, updates the camera once, moves the plan's camera
    // marker to the point's x and z, and ends with a full refresh hint.
    list.View();
    EXPECT_EQ(view3D.eye.x, 10.0f);
    EXPECT_EQ(view3D.eye.y, 120.0f);
    EXPECT_EQ(view3D.eye.z, -30.0f);
    EXPECT_FLOAT_EQ(static_cast<float>(view3D.heading), 1.5f);
    EXPECT_FLOAT_EQ(static_cast<float>(view3D.pitch), 0.25f);
    EXPECT_EQ(view3D.cameraUpdates, 1) << "the camera looks along the new angles";
    EXPECT_EQ(doc->GetCameraPlanPose().x, 10.0f) << "the plan's camera marker follows";
    EXPECT_EQ(doc->GetCameraPlanPose().z, -30.0f);
    EXPECT_EQ(view3D.hints.back(), kFullRefreshHint);

    // With no entries left, the selection is -1 and moving is no longer offered.
    list.DeleteAll();
    EXPECT_TRUE(doc->ViewPoints().empty());
    EXPECT_EQ(list.GetSelection(), -1);
    EXPECT_FALSE(list.HasEntries());
    EXPECT_FALSE(list.CanMove());
}
