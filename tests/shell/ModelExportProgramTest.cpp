// "3D輸出QVX檔案" and "模型貼圖包裝程式" in the running program on a
// furnished room: the selected armchair is exported and the packer started
// on the file, as the seam that starts programs sees it; the packer's
// install takes the file.

#include <wx/event.h>

#include "RoomProgramFixture.h"
#include "foundation/ApplicationValues.h"
#include "objects/ModelPackage.h"
#include "packer/ModelPackageInstall.h"
#include "platform/desktop/ProgramStart.h"
#include "platform/gfx/Mesh.h"
#include "platform/gfx/XFileReader.h"
#include "support/ScopedEnvironment.h"

namespace {

using namespace room_program;

// Replaces the program starter with a recorder: each start request is stored in starts and
// answered with starterAnswer, so no real packer runs and a test can make a start fail by setting
// it false.
class ModelExportProgramTest : public RoomProgramTest {
protected:
    void SetUp() override {
        RoomProgramTest::SetUp();
        desktop::SetProgramStarter([this](const desktop::ProgramStart& start) {
            starts.push_back(start);
            return starterAnswer;
        });
    }
    void TearDown() override {
        // The starter is reset before the base TearDown, so no later start reaches this fixture's
        // vector.
        desktop::SetProgramStarter({});
        RoomProgramTest::TearDown();
    }

    // Asks the frame's update-UI handlers about a command as a menu would: a command no handler
    // sets counts as enabled, otherwise the handler's verdict is returned.
    bool Enabled(int command) {
        wxUpdateUIEvent update(command);
        update.SetEventObject(frame);
        frame->ProcessWindowEvent(update);
        return !update.GetSetEnabled() || update.GetEnabled();
    }

    // Sends the command as a menu choice, then drains pending events so anything the command
    // posted has run before the checks.
    void Run(int command) {
        wxCommandEvent event(wxEVT_MENU, command);
        event.SetEventObject(frame);
        frame->ProcessWindowEvent(event);
        DrainEvents();
    }

    void SelectArmchair() {
        // Finds where the model loaded from 扶手椅.qvx is drawn; matching the path's end keeps the
        // model folder's location out of it.
        const std::optional<wxPoint> armchair = FindOnScreen(
            kModelObjectType,
            [](C3DObject& model) { return model.GetFilePath().ends_with("扶手椅.qvx"); });
        ASSERT_TRUE(armchair) << "no armchair in sight";
        Click(*armchair);
        // The click counts only once the scene reports a selected model.
        ASSERT_TRUE(WaitFor([&] { return !Scene().Selected(kModelObjectType).empty(); }));
    }

    std::filesystem::path CacheFolder() const { return user.Path() / "cache" / "velmora"; }

    std::vector<desktop::ProgramStart> starts;
    bool starterAnswer = true;
};

}  // namespace

TEST_F(ModelExportProgramTest, TheSelectedArmchairIsExportedAndThePackerStartedOnIt) {
    // With nothing selected the export command must be disabled.
    EXPECT_FALSE(Enabled(cmd::kExportPackagedModel)) << "nothing selected yet";
    ASSERT_NO_FATAL_FAILURE(SelectArmchair());
    ASSERT_TRUE(Enabled(cmd::kExportPackagedModel));

    Run(cmd::kExportPackagedModel);

    EXPECT_TRUE(messages.empty()) << Messages();
    // Exactly one start, with the packer program and the exported file as its two arguments.
    ASSERT_EQ(starts.size(), 1u);
    ASSERT_EQ(starts[0].argv.size(), 2u);
    EXPECT_EQ(std::filesystem::path(starts[0].argv[0]).filename(), "velmora-packer");
    // In this run's own output folder, which no other running copy shares.
    const std::filesystem::path exported(starts[0].argv[1]);
    EXPECT_EQ(exported.filename(), "tmp.qvx");
    EXPECT_EQ(exported.parent_path().parent_path(), CacheFolder());
    EXPECT_TRUE(exported.parent_path().filename().string().starts_with("output-")) << exported;
    // The packer is told the program folder through its environment.
    EXPECT_EQ(std::filesystem::path(starts[0].environment["VELMORA_HOME"]),
              std::filesystem::path(GetProgramFolder()));

    CModelPackage package;
    // Load returns 1 on success; the package is read back in full and its mesh parsed from memory
    // as an X file.
    ASSERT_EQ(package.Load(starts[0].argv[1], kPackageReadAll), 1) << package.GetLastError();
    EXPECT_EQ(package.GetName(), "tmp");
    gfx::LoadedMesh mesh;
    std::string error;
    ASSERT_EQ(gfx::kOk,
              gfx::LoadMeshFromXInMemory(package.GetMeshData().data(), package.GetMeshData().size(),
                                         0, nullptr, &mesh, &error))
        << error;
    gfx::Vector3 min;
    gfx::Vector3 max;
    mesh.mesh->ComputeBoundingBox(min, max);
    // The exported mesh rests on y = 0, is taller than 10 units, and is centred in x and z: min
    // plus max of each is zero within 0.001.
    EXPECT_NEAR(min.y, 0.0f, 1e-3f);
    EXPECT_GT(max.y, 10.0f);
    EXPECT_NEAR(min.x + max.x, 0.0f, 1e-3f);
    EXPECT_NEAR(min.z + max.z, 0.0f, 1e-3f);

    // What the packer then does with it, in the program folder it is given.
    const PackageInstallResult installed =
        InstallModelPackage(starts[0].argv[1], starts[0].environment["VELMORA_HOME"]);
    // The installed copy must carry the same mesh bytes and as many textures as the exported
    // package.
    ASSERT_TRUE(installed.installed) << installed.message;
    CModelPackage copy;
    ASSERT_EQ(copy.Load(installed.target.string(), kPackageReadAll), 1) << copy.GetLastError();
    EXPECT_EQ(copy.GetMeshData(), package.GetMeshData());
    EXPECT_EQ(copy.GetTextures().size(), package.GetTextures().size());
}

TEST_F(ModelExportProgramTest, AFailedExportOrStartIsSaidAndNothingIsStartedOnIt) {
    ASSERT_NO_FATAL_FAILURE(SelectArmchair());
    // A file where the cache folder would have to be made.
    std::ofstream(user.Path() / "blocked") << "not a folder";
    {
        // Puts the cache base under a plain file so the cache folder cannot be made; the scope
        // ends right after the command, so the environment is back before the checks.
        ScopedEnvironment cache("XDG_CACHE_HOME", (user.Path() / "blocked" / "cache").string());
        Run(cmd::kExportPackagedModel);
    }

    ASSERT_EQ(messages.size(), 1u) << Messages();
    // The single message must be the cache-folder error, and nothing may be started on a file that
    // was never written.
    EXPECT_TRUE(messages[0].starts_with("無法使用暫存資料夾")) << messages[0];
    EXPECT_TRUE(starts.empty());

    // The packer on its own, then a packer that cannot be started.
    messages.clear();
    ASSERT_TRUE(Enabled(cmd::kModelPacker));
    Run(cmd::kModelPacker);
    ASSERT_EQ(starts.size(), 1u);
    // Started on its own, the packer gets only its program path.
    EXPECT_EQ(starts[0].argv.size(), 1u) << "no package given";
    EXPECT_TRUE(messages.empty()) << Messages();
    // Now the recorder refuses the start, which must give exactly the one message below.
    starterAnswer = false;
    Run(cmd::kModelPacker);
    EXPECT_EQ(messages, std::vector<std::string>{"無法開啟QVX包裝程式!"});
}
