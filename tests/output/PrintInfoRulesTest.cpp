/*
 * Tests CPrintInfoRules, the print-settings logic, on a document attached to a FakePrinterQueries
 * printer. SetUp builds a CHousDoc, attaches the plan and 3D views from SceneTest, puts it in the
 * scene, and installs document services and an active-document accessor. TearDown undoes these
 * after releasing the scene. FakeSettingsPlan reads the document through docPointer, which SetUp
 * fills. The tests cover how the scale opens and is chosen, the limits on custom-scale input,
 * paper and orientation changes, setup when the paper is unknown, and title frames that reach the
 * document only on Close.
 */
#include "output/PrintInfoRules.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "document/ActiveDocumentServices.h"
#include "document/DocumentFixture.h"
#include "document/FakeDesignFileView.h"
#include "document/FakePrinterQueries.h"
#include "foundation/ActiveDocument.h"
#include "foundation/BinaryWriter.h"
#include "foundation/DialogSeam.h"
#include "objects/2DLineShape.h"
#include "objects/2DRectShape.h"
#include "objects/ObjectTypeCodes.h"
#include "output/CustomScaleRules.h"
#include "platform/fs/AtomicFileWriter.h"

namespace {

// The plan window as the print settings reach it: its frame-and-paper button
// flips the document's flag.
class FakeSettingsPlan : public IPrintSettingsPlan {
public:
    // Holds a reference to the pointer because plan is built as a member before SetUp creates doc;
    // it dereferences at call time, so it must not be called before SetUp.
    explicit FakeSettingsPlan(CHousDoc*& doc) : m_doc(doc) {}
    void ToggleFramePaper() override {
        // Flips between 0 and 1; any nonzero value counts as shown.
        m_doc->SetFramePaperShown(m_doc->GetFramePaperShown() != 0 ? 0 : 1);
    }
    // Counted so tests can check how many times a paper change refreshed the tips.
    void UpdatePaperTipRects() override { ++tipUpdates; }
    bool GetPrintSelectionOnly() const override { return selectionOnly; }
    void SetPrintSelectionOnly(bool on) override { selectionOnly = on; }

    int tipUpdates = 0;
    bool selectionOnly = false;

private:
    CHousDoc*& m_doc;
};

// A document on an A4 portrait printer, with its scene, in a fresh program
// folder.
class PrintInfoRulesTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        // The printer is passed by address, so fields a test changes later, such as the paper name
        // or the setup callback, reach this document.
        doc = std::make_unique<CHousDoc>(nullptr, &printer);
        doc->Attach2DView(&planView);
        doc->Attach3DView(&view3D);
        scene->SetDocument(doc.get());
        // Filled only once doc exists, which is what plan's reference reads.
        docPointer = doc.get();
        // The previous services are kept so TearDown can restore them.
        m_previousServices = SetDocumentServices(&m_services);
        SetActiveHousDocAccessor([this] { return doc.get(); });
    }
    void TearDown() override {
        // The scene is released first, while the document and its services are still installed.
        scene.reset();
        SetActiveHousDocAccessor({});
        SetDocumentServices(m_previousServices);
        SceneTest::TearDown();
    }

    // A title frame design of one shape of the type in the frame folder.
    std::string WriteFrame(const std::string& name, int type) {
        // Adds one shape of the given type, writes the scene as a design file in the title frame
        // folder, then deletes the plan shapes so the scene starts empty again.
        if (type == kLineShapeType) {
            auto line = std::make_unique<C2DLineShape>();
            line->SetPoints({0, 0}, {500, 0});
            // AddObjectIfAbsent receives the raw pointer given up by release.
            scene->AddObjectIfAbsent(kLineShapeType, line.release());
        } else {
            auto rect = std::make_unique<C2DRectShape>();
            rect->SetRect({0, 0, 500, 300});
            scene->AddObjectIfAbsent(kRectShapeType, rect.release());
        }
        const std::filesystem::path folder = PathOf(CPrintInfoRules::kTitleFrameFolder);
        std::filesystem::create_directories(folder);
        const std::filesystem::path path = folder / name;
        FakeDesignFileView view;
        pfs::AtomicFileWriter sink(path);
        CBinaryWriter writer(sink);
        EXPECT_TRUE(scene->WriteDesignFile(writer, view));
        // The file appears at the path only once Commit succeeds.
        EXPECT_TRUE(sink.Commit().Ok());
        scene->DeletePlanShapes();
        return path.string();
    }

    std::size_t FrameShapes(int type) { return scene->TitleFrame(type).size(); }

    FakePrinterQueries printer;
    CHousDoc* docPointer = nullptr;
    FakeSettingsPlan plan{docPointer};

private:
    CActiveDocumentServices m_services;
    IDocumentServices* m_previousServices = nullptr;
};

TEST_F(PrintInfoRulesTest, TheScaleOpensOnItsPresetOrAsCustom) {
    struct Case {
        double scale;
        int item;
        std::string text;
    };
    // 1.0 and 0.1 match presets, and 0.5 matches its preset within 0.000009 but not 0.0001. A
    // denominator of 50 / scale gives 75 for 50/75, and 0.5001 gives 99.98, shown as "1 : 99".
    const Case cases[] = {
        {1.0, 4, ""},
        {50.0 / 75.0, CPrintInfoRules::kCustomScaleItem, "1 : 75"},
        {0.5 + 0.000009, 7, ""},
        {0.5 + 0.0001, CPrintInfoRules::kCustomScaleItem, "1 : 99"},
        {0.1, 10, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scale);
        doc->SetPrintScale(c.scale);
        CPrintInfoRules rules(*doc, plan);
        rules.Open();
        EXPECT_EQ(rules.GetScaleItem(), c.item);
        EXPECT_EQ(rules.GetCustomScaleText(), c.text);
    }
}

TEST_F(PrintInfoRulesTest, ChoosingAScaleReachesTheDocumentAtOnce) {
    CPrintInfoRules rules(*doc, plan);
    rules.Open();
    rules.ChooseScale(7);
    EXPECT_DOUBLE_EQ(doc->GetPrintScale(), 0.5);

    std::vector<double> offered;
    std::string typed = "75";
    // Answers each custom-scale dialog in the user's place: it records the denominator offered and
    // accepts whatever typed holds at that moment.
    CScopedDialogRunner<CCustomScaleRules> custom([&](CCustomScaleRules& request) {
        offered.push_back(request.GetDenominator());
        return request.Accept(typed);
    });
    rules.ChooseScale(CPrintInfoRules::kCustomScaleItem);
    EXPECT_DOUBLE_EQ(doc->GetPrintScale(), 50.0 / 75.0);
    EXPECT_EQ(rules.GetCustomScaleText(), "1 : 75");

    // Cancelled, the scale stays and so does its text.
    typed = "5";
    // "5" is below 10, so Accept refuses it and the choice counts as cancelled.
    rules.ChooseScale(CPrintInfoRules::kCustomScaleItem);
    EXPECT_DOUBLE_EQ(doc->GetPrintScale(), 50.0 / 75.0);
    EXPECT_EQ(rules.GetCustomScaleText(), "1 : 75");
    // The offered denominators are 100, from the preset 0.5 (50 / 0.5), and then 75, from the
    // first custom choice.
    EXPECT_EQ(offered, (std::vector<double>{100.0, 75.0}));
    EXPECT_GT(planView.redraws, 0);
}

TEST(CustomScaleRulesTest, TakesOnlyNumbersFromTenToAThousand) {
    struct Case {
        const char* text;
        bool taken;
    };
    // Accepted from 10 to 1000 inclusive; surrounding spaces are allowed, while trailing text,
    // empty input and nan are not.
    const Case cases[] = {
        {"5", false},     {"2000", false}, {"9.99", false}, {"10", true},   {"1000", true},
        {" 75.5 ", true}, {"abc", false},  {"", false},     {"75x", false}, {"nan", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<std::string> messages;
        // Each refusal shows exactly one message, answered OK here; an accepted value shows none.
        CScopedPromptHandlers prompts([&](const MessageRequest& request) {
            messages.push_back(request.text);
            return PromptAnswer::Ok;
        });
        CCustomScaleRules rules(50.0);
        EXPECT_EQ(rules.Accept(c.text), c.taken);
        EXPECT_EQ(messages.size(), c.taken ? 0u : 1u);
        if (!c.taken) {
            // A refused value leaves the denominator the rules were built with.
            EXPECT_EQ(rules.GetDenominator(), 50.0);
        }
    }
}

TEST_F(PrintInfoRulesTest, LandscapeAndAnotherPaperChangeThePaperFrame) {
    CPrintInfoRules rules(*doc, plan);
    rules.Open();
    // Paper sizes are in tenths of a millimetre: A4 portrait is 2100 wide.
    EXPECT_EQ(rules.GetPaperNames(), (std::vector<std::string>{"A4", "Letter"}));
    EXPECT_EQ(doc->GetDefaultPaperSize().x, 2100);

    // Landscape swaps the dimensions, giving 2970 × 2100.
    rules.ChooseOrientation(1);
    EXPECT_EQ(rules.GetOrientationItem(), 1);
    EXPECT_EQ(doc->GetDefaultPaperSize().x, 2970);
    EXPECT_EQ(doc->GetDefaultPaperSize().y, 2100);

    rules.ChoosePaper("Letter");
    EXPECT_EQ(rules.GetPaperName(), "Letter");
    EXPECT_EQ(doc->GetDefaultPaperSize().x, 2794);
    EXPECT_EQ(doc->GetDefaultPaperSize().y, 2159);
    // One tip refresh for the orientation change and one for the paper change.
    EXPECT_EQ(plan.tipUpdates, 2);
}

TEST_F(PrintInfoRulesTest, AnUnknownPaperSendsTheUserToThePrintSetupOnOpening) {
    // With an empty paper name, the new document gets a zero paper size.
    printer.paperName = "";
    auto unknown = std::make_unique<CHousDoc>(nullptr, &printer);
    ASSERT_EQ(unknown->GetDefaultPaperSize().x, 0);
    // Plays the user picking Letter in the print setup window that Open brings up.
    printer.setup = [](FakePrinterQueries& chosen) { chosen.paperName = "Letter"; };
    CPrintInfoRules rules(*unknown, plan);
    rules.Open();
    EXPECT_EQ(printer.setupRuns, 1);
    EXPECT_EQ(messages,
              std::vector<std::string>{"預設紙張抓不到, 請至下列視窗選擇紙張大小後按確定"});
    // Letter in portrait is 2159 × 2794, so its height is 2794.
    EXPECT_EQ(unknown->GetDefaultPaperSize().y, 2794);
    EXPECT_EQ(rules.GetPaperNames().size(), 2u);
}

TEST_F(PrintInfoRulesTest, TheFrameNameReachesTheDocumentOnlyOnClose) {
    WriteFrame("stored.dg6", kLineShapeType);
    const std::string chosen = WriteFrame("chosen.dg6", kRectShapeType);
    doc->SetTitleFrameFile("stored.dg6");
    CPrintInfoRules rules(*doc, plan);
    rules.Open();
    EXPECT_EQ(rules.GetFrameName(), "stored.dg6");

    // chosenFile is the file dialog's answer; each request is recorded in fileRequests.
    chosenFile = chosen;
    rules.ChooseFrameFile();
    ASSERT_EQ(fileRequests.size(), 1u);
    EXPECT_EQ(fileRequests[0].filter, "QVP6 Design File (*.dg6)|*.dg6||");
    EXPECT_EQ(std::filesystem::path(fileRequests[0].folder).filename(), "2D圖框");
    EXPECT_EQ(rules.GetFrameName(), "chosen.dg6");
    EXPECT_EQ(FrameShapes(kRectShapeType), 1u);
    // Choosing a frame turns the frame-and-paper display on and marks the design modified, while
    // the stored name stays unchanged until Close.
    EXPECT_EQ(doc->GetFramePaperShown(), 1);
    EXPECT_EQ(doc->GetDesignModified(), 1);
    EXPECT_EQ(doc->GetTitleFrameFile(), "stored.dg6");

    // Cancel reads the stored frame again.
    rules.Cancel();
    // Cancel reloads the stored line frame in place of the chosen rectangle frame.
    EXPECT_EQ(FrameShapes(kRectShapeType), 0u);
    EXPECT_EQ(FrameShapes(kLineShapeType), 1u);
    EXPECT_EQ(rules.GetFrameName(), "stored.dg6");

    // A cancelled file choice clears the frame.
    chosenFile.reset();
    // With no file chosen, the frame is emptied and its name cleared.
    rules.ChooseFrameFile();
    EXPECT_EQ(FrameShapes(kLineShapeType), 0u);
    EXPECT_EQ(rules.GetFrameName(), "");

    // Close stores the name it is given and loads that frame.
    rules.Close("chosen.dg6");
    EXPECT_EQ(doc->GetTitleFrameFile(), "chosen.dg6");
    EXPECT_EQ(FrameShapes(kRectShapeType), 1u);

    // ClearFrame empties both the title frame shapes and the frame's member set.
    rules.ClearFrame();
    EXPECT_EQ(FrameShapes(kRectShapeType), 0u);
    EXPECT_TRUE(scene->TitleFrameSet().GetMembers().empty());
}

}  // namespace
