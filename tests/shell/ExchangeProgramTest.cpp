// The exchange commands run in the program as a person runs them from the
// menus, with the dialogs answered: a design added in, a selection exported
// and imported back, the plan saved as a bitmap, a DXF symbol imported.

#include <gtest/gtest.h>
#include <wx/event.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "FreshMainWindow.h"
#include "document/DesignScene.h"
#include "document/DocumentViews.h"
#include "document/EditMode.h"
#include "foundation/DialogSeam.h"
#include "objects/2DDxfIconShape.h"
#include "objects/ObjectTypeCodes.h"
#include "plan2d/PictureSizeRules.h"
#include "platform/fs/DefaultContent.h"
#include "shell/dialogs/ImportHeightRules.h"
#include "shell/dialogs/OutputSettings.h"
#include "shell/mainframe/MainFrameRouting.h"
#include "shell/menus/CommandIds.h"
#include "support/FileBytes.h"

namespace {

namespace fs = std::filesystem;

uint32_t U32(const std::string& bytes, std::size_t at) {
    uint32_t value = 0;
    for (int i = 3; i >= 0; --i) {
        value = value << 8 | static_cast<uint8_t>(bytes[at + i]);
    }
    return value;
}

class ExchangeProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(pfs::FillProgramFolder(window.home.Path(),
                                           pfs::DefaultHomeContent(pfs::FindResourceFolder()))
                        .Ok());
        document = window.frame->GetActiveChildDocument();
        ASSERT_NE(document, nullptr);
        scene = document->Get3DView()->GetScene();
        ASSERT_NE(scene, nullptr);
    }

    // The command as its menu item sends it, once the menu offers it.
    void Run(int command) {
        ASSERT_TRUE(window.frame->GetRouting()->HasHandler(command)) << command;
        wxUpdateUIEvent update(command);
        update.SetEventObject(window.frame);
        window.frame->ProcessWindowEvent(update);
        ASSERT_TRUE(!update.GetSetEnabled() || update.GetEnabled()) << command;
        wxCommandEvent event(wxEVT_MENU, command);
        event.SetEventObject(window.frame);
        window.frame->ProcessWindowEvent(event);
        DrainEvents();
    }

    std::size_t Count(int type) const { return scene->Objects(type).size(); }

    std::string Messages() const {
        std::string all;
        for (const std::string& message : messages) {
            all += message + "\n";
        }
        return all;
    }

    FreshMainWindow window;
    CHousDoc* document = nullptr;
    CDesignScene* scene = nullptr;
    std::vector<std::string> messages;
    std::optional<std::string> chosen;
    CScopedPromptHandlers prompts{[this](const MessageRequest& request) {
                                      messages.push_back(request.text);
                                      return PromptAnswer::Ok;
                                  },
                                  [this](const FileNameRequest&) { return chosen; }};
};

TEST_F(ExchangeProgramTest, AddedDesignSelectionRoundTripPlanBitmapAndDxfSymbol) {
    const fs::path home = window.home.Path();

    // A furnished design joins the empty one, which is then modified.
    chosen = (home / "Show" / "LivingRoom.dg6").string();
    ASSERT_EQ(Count(kModelObjectType), 0u);
    Run(cmd::kAddDesign);
    const std::size_t models = Count(kModelObjectType);
    EXPECT_GT(models, 0u) << Messages();
    EXPECT_EQ(Count(kWallObjectType), 4u);
    EXPECT_EQ(document->GetDesignModified(), 1);

    // One model out to a file and back in: one model more.
    scene->SelectObject(kModelObjectType, scene->Objects(kModelObjectType)[0]);
    chosen = (home / "chair.dqv6").string();
    Run(cmd::kExportSelection);
    ASSERT_TRUE(fs::exists(home / "chair.dqv6")) << Messages();
    int heightDialogs = 0;
    CScopedDialogRunner<CImportHeightRules> heightDialog([&](CImportHeightRules& rules) {
        ++heightDialogs;
        rules.Open();
        return true;
    });
    document->Settings().showMirror = 1;
    document->Settings().showShadow = 0;
    Run(cmd::kImportSelection);
    EXPECT_EQ(Count(kModelObjectType), models + 1) << Messages();
    EXPECT_EQ(heightDialogs, 1);
    EXPECT_EQ(document->Settings().showMirror, 1);
    EXPECT_EQ(document->Settings().showShadow, 0);

    // The whole plan with its rulers, at one pixel for 2 cm.
    CScopedDialogRunner<OutputSettingsRequest> output([](OutputSettingsRequest& request) {
        request.area = OutputSettingsRequest::kWholeDrawing;
        request.showRulers = 1;
        request.showGrid = 1;
        return true;
    });
    chosen = (home / "plan.bmp").string();
    Run(cmd::kExportPlanBitmap);
    const std::string bmp = ReadFileBytes(home / "plan.bmp");
    ASSERT_GE(bmp.size(), 54u) << Messages();
    const uint32_t width = static_cast<uint32_t>(document->Settings().length / 2 + 24);
    const uint32_t height = static_cast<uint32_t>(document->Settings().width / 2 + 24);
    EXPECT_EQ(bmp.substr(0, 2), "BM");
    EXPECT_EQ(U32(bmp, 10), 54u);
    EXPECT_EQ(U32(bmp, 18), width);
    EXPECT_EQ(U32(bmp, 22), height);
    EXPECT_EQ(bmp[28], 24);
    EXPECT_EQ(bmp.size(), 54u + (width * 3 + 3) / 4 * 4 * height);
    EXPECT_EQ(document->GetEditMode(), EditMode::kNone);

    // The plan as the program writes it in DXF is walls as polylines and
    // furniture as blocks: a symbol takes only points and lines, so it is
    // refused with a word instead of placed drawing nothing.
    chosen = (home / "room.dxf").string();
    Run(cmd::kPlanDxfExport);
    ASSERT_TRUE(fs::exists(home / "room.dxf")) << Messages();
    messages.clear();
    int sizeDialogs = 0;
    CScopedDialogRunner<PictureSizeRequest> size([&](PictureSizeRequest&) {
        ++sizeDialogs;
        return false;
    });
    Run(cmd::kImportDxfSymbol);
    EXPECT_EQ(Count(kDxfIconShapeType), 0u);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("room.dxf"), std::string::npos) << messages[0];
    EXPECT_NE(messages[0].find("LINE"), std::string::npos) << messages[0];
    EXPECT_EQ(sizeDialogs, 0);
    EXPECT_EQ(document->GetEditMode(), EditMode::kNone);

    // A symbol of lines comes in drawing them.
    messages.clear();
    chosen = (home / "table.dxf").string();
    std::ofstream(*chosen, std::ios::binary)
        << "0\r\nSECTION\r\n2\r\nHEADER\r\n9\r\n$EXTMIN\r\n10\r\n0\r\n20\r\n0\r\n"
           "9\r\n$EXTMAX\r\n10\r\n80\r\n20\r\n40\r\n0\r\nENDSEC\r\n"
           "0\r\nSECTION\r\n2\r\nENTITIES\r\n"
           "0\r\nLINE\r\n10\r\n0\r\n20\r\n0\r\n11\r\n80\r\n21\r\n40\r\n"
           "0\r\nLINE\r\n10\r\n0\r\n20\r\n40\r\n11\r\n80\r\n21\r\n0\r\n"
           "0\r\nENDSEC\r\n0\r\nEOF\r\n";
    Run(cmd::kImportDxfSymbol);
    ASSERT_EQ(Count(kDxfIconShapeType), 1u) << Messages();
    const auto* symbol = static_cast<const C2DDxfIconShape*>(scene->Objects(kDxfIconShapeType)[0]);
    EXPECT_EQ(symbol->GetPlacedSymbol().GetLines().size(), 2u);
    EXPECT_EQ(sizeDialogs, 1);
    EXPECT_EQ(document->GetEditMode(), EditMode::kNone);
    EXPECT_TRUE(messages.empty()) << Messages();
}

}  // namespace
