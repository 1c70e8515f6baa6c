/*
 * Tests installing a packaged model into the program folder: the fixture writes a box package,
 * InstallModelPackage checks it and copies it to SModel/Der6Era under its model name, and the
 * result tells whether it was installed, whether all went fine, the target and a message. A prompt
 * handler held for the fixture's lifetime records each question and answers with answer, so
 * replacing an installed model can be tried both ways.
 */
#include "packer/ModelPackageInstall.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "PackerFixture.h"
#include "foundation/Prompt.h"
#include "objects/ModelPackage.h"
#include "platform/fs/RegularFile.h"
#include "support/TempFolder.h"

namespace {

// The whole file as bytes, within the binary file limit.
std::string ReadPackageBytes(const std::filesystem::path& path) {
    return pfs::ReadWholeFile(path, pfs::kBinaryFileLimit).Value();
}

class ModelPackageInstallTest : public ::testing::Test {
protected:
    // Each install sees an existing, empty program folder.
    void SetUp() override { std::filesystem::create_directories(program); }

    std::filesystem::path Installed(const std::string& name) const {
        // Where a model of this name is installed.
        return InstalledModelFolder(program) / (name + ".qvx");
    }

    TempFolder folder;
    std::filesystem::path program = folder.Path() / "program";
    std::filesystem::path package = folder.Path() / "outtemp" / "tmp.qvx";
    std::vector<std::string> questions;
    // Answer No unless a test sets otherwise before installing.
    PromptAnswer answer = PromptAnswer::No;
    // Every prompt shown during a test is recorded here and answered with the current answer.
    CScopedPromptHandlers prompts{[this](const MessageRequest& request) {
        questions.push_back(request.text);
        return answer;
    }};
};

}  // namespace

TEST_F(ModelPackageInstallTest, AWholePackageIsInstalledUnderItsModelName) {
    ASSERT_NO_FATAL_FAILURE(WriteBoxPackage(package, "藤椅"));

    const PackageInstallResult result = InstallModelPackage(package, program);

    EXPECT_TRUE(result.installed);
    EXPECT_TRUE(result.fine);
    EXPECT_EQ(result.target, program / "SModel" / "Der6Era" / "藤椅.qvx");
    EXPECT_NE(result.message.find("藤椅"), std::string::npos) << result.message;
    EXPECT_TRUE(questions.empty()) << "nothing to replace, nothing to ask";
    // The installed copy equals the package byte for byte and loads with its model name.
    EXPECT_EQ(ReadPackageBytes(result.target), ReadPackageBytes(package));
    CModelPackage copy;
    ASSERT_EQ(copy.Load(result.target.string(), kPackageReadAll), 1) << copy.GetLastError();
    EXPECT_EQ(copy.GetName(), "藤椅");
}

TEST_F(ModelPackageInstallTest, ADamagedPackageIsRefusedAndNothingInstalled) {
    struct Case {
        const char* what;
        std::string name;
        // Changes the written package's bytes.
        std::function<void(std::string&)> damage;
        std::string message;
    };
    // Content damage is half the bytes, the mesh header overwritten, or no file at all; name
    // damage is a name leaving the folder or an empty name. Each must be refused with no question
    // asked.
    const Case cases[] = {
        {"cut short", "椅", [](std::string& bytes) { bytes.resize(bytes.size() / 2); },
         "模型檔已損毀"},
        {"mesh that is no .x file", "椅",
         [](std::string& bytes) {
             // The mesh's .x data begins with "xof "; overwriting those four bytes keeps the
             // package's size but breaks the mesh.
             const std::size_t mesh = bytes.find("xof ");
             ASSERT_NE(mesh, std::string::npos);
             bytes.replace(mesh, 4, "abcd");
         },
         "模型檔已損毀"},
        {"missing", "椅", [](std::string& bytes) { bytes.clear(); }, "模型檔已損毀"},
        {"name leaving the folder", "../椅", [](std::string&) {}, "模型名稱無法作為檔名"},
        {"no name", "", [](std::string&) {}, "模型名稱無法作為檔名"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(WriteBoxPackage(package, c.name));
        std::string bytes = ReadPackageBytes(package);
        ASSERT_NO_FATAL_FAILURE(c.damage(bytes));
        std::filesystem::remove(package);
        // When the damage empties the bytes no file is written, so the package is missing.
        if (!bytes.empty()) {
            std::ofstream(package, std::ios::binary) << bytes;
        }

        const PackageInstallResult result = InstallModelPackage(package, program);

        EXPECT_FALSE(result.installed);
        EXPECT_FALSE(result.fine);
        EXPECT_TRUE(result.message.starts_with(c.message)) << result.message;
        EXPECT_TRUE(questions.empty());
        // The program folder stays empty: not even the model folder is made.
        EXPECT_TRUE(std::filesystem::is_empty(program)) << "something was installed";
    }
}

TEST_F(ModelPackageInstallTest, AnInstalledModelIsReplacedOnlyWhenTheUserSaysSo) {
    ASSERT_NO_FATAL_FAILURE(WriteBoxPackage(package, "藤椅"));
    std::filesystem::create_directories(InstalledModelFolder(program));
    // The installed file is rewritten each round, so the No and the Yes round start from the same
    // old model.
    for (const PromptAnswer given : {PromptAnswer::No, PromptAnswer::Yes}) {
        SCOPED_TRACE(given == PromptAnswer::Yes ? "yes" : "no");
        std::ofstream(Installed("藤椅"), std::ios::binary) << "the model installed before";
        questions.clear();
        answer = given;

        const PackageInstallResult result = InstallModelPackage(package, program);

        // Exactly one question naming the model; fine either way, installed only with Yes, and
        // with No the old bytes stay.
        ASSERT_EQ(questions.size(), 1u);
        EXPECT_NE(questions[0].find("藤椅"), std::string::npos) << questions[0];
        EXPECT_TRUE(result.fine);
        EXPECT_EQ(result.installed, given == PromptAnswer::Yes);
        EXPECT_EQ(ReadPackageBytes(Installed("藤椅")),
                  given == PromptAnswer::Yes ? ReadPackageBytes(package)
                                             : std::string("the model installed before"));
    }
}
