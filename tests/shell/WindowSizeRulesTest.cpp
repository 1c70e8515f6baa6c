/*
 * Tests C3DWindowSizeRules against a fake main window whose 3D pane starts at 640 x 480. The
 * fixture wires a stub 3D view into a document and hands that document to the main-frame commands
 * the rules are built on. Each test reads and edits the rules' proportional texts, calls Apply,
 * then checks the pane's recorded size and resize count and any recorded messages.
 */
#include "shell/dialogs/3DWindowSizeRules.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "document/HousDoc.h"
#include "shell/mainframe/MainFrameCommands.h"
#include "shell/mainframe/MainFrameWindow.h"
#include "support/RecordedMessages.h"
#include "support/Stub3DView.h"

namespace {

// A 3D pane of 640 x 480 that records how it is resized.
class PaneWindow : public IMainFrameWindow {
public:
    void StartTimer(int, int) override {}
    void StopTimer(int) override {}
    void SetHardwareAccelButton(int) override {}
    std::optional<OptionPageValues> GetOptionPageValues() const override { return std::nullopt; }
    void SetFrameTitle(std::string_view) override {}
    // The first test's starting texts of 640 and 480 match these fields.
    void Get3DViewClientSize(int& w, int& h) const override {
        w = width;
        h = height;
    }
    // The pane changes only here, by a difference: reaching 800 x 600 from 640 x 480 means dx 160
    // and dy 120. The resizes count lets the refusal test prove no call was made.
    void Resize3DViewPaneBy(int dx, int dy) override {
        width += dx;
        height += dy;
        ++resizes;
    }
    void ArrangeBarsForShowMode() override {}
    void ArrangeBarsForEditMode() override {}
    void HoldRepaints(bool) override {}
    void AddToRecentFileList(const std::string&) override {}
    void ShowMissingFiles() override {}

    int width = 640;
    int height = 480;
    int resizes = 0;
};

class WindowSizeRulesTest : public ::testing::Test {
protected:
    // Runs before each test body builds its rules, so the rules always see a document with a view
    // attached.
    void SetUp() override {
        document.Attach3DView(&view);
        commands.SetDocument(&document);
    }

    PaneWindow window;
    Stub3DView view;
    // Members are built in declaration order, so window and view exist before document and
    // commands take them.
    CHousDoc document{&window};
    CMainFrameCommands commands{window};
    RecordedMessages messages;
};

}  // namespace

TEST_F(WindowSizeRulesTest, StartsAtTheViewSizeAndApplyResizesTheView) {
    C3DWindowSizeRules rules(commands);
    EXPECT_EQ(rules.Texts().GetWidthText(), "640");
    EXPECT_EQ(rules.Texts().GetHeightText(), "480");

    rules.Texts().OnWidthEdited("800", "480");
    // With the ratio kept, height becomes 800 × 480 / 640 = 600.
    EXPECT_EQ(rules.Texts().GetHeightText(), "600");
    EXPECT_TRUE(rules.Apply("800", "600", true));
    EXPECT_EQ(window.width, 800);
    EXPECT_EQ(window.height, 600);
    EXPECT_TRUE(messages.texts.empty());
}

TEST_F(WindowSizeRulesTest, SidesThatAreNoSizeChangeNothing) {
    // Zero, a negative, a non-number, an empty side and one above 4096 must all be refused.
    const std::pair<const char*, const char*> cases[] = {
        {"0", "600"}, {"800", "-1"}, {"abc", "600"}, {"800", ""}, {"100000", "600"}};
    for (const auto& [width, height] : cases) {
        SCOPED_TRACE(std::string(width) + " x " + height);
        messages.texts.clear();
        // window.resizes is never reset, so the check after each case proves no refused case
        // resized the pane.
        C3DWindowSizeRules rules(commands);
        EXPECT_FALSE(rules.Apply(width, height, true));
        EXPECT_EQ(messages.texts,
                  std::vector<std::string>{"寬與高必須是1到4096之間的整數, 請重新輸入."});
        EXPECT_EQ(window.resizes, 0);
    }
}

// With the ratio kept, a side emptied or typed as no number leaves the other
// as it stands, and so does a number typed where the side before was none:
// the dialog never fills in a side that 確定 then refuses.
TEST_F(WindowSizeRulesTest, ASideThatIsNoNumberLeavesTheOtherAsItStands) {
    for (const bool widthTyped : {true, false}) {
        // " 8 0" has digits broken by spaces, so it does not count as a number.
        for (const char* typed : {"", "abc", "-5", " 8 0"}) {
            SCOPED_TRACE(std::string(widthTyped ? "width " : "height ") + "\"" + typed + "\"");
            C3DWindowSizeRules rules(commands);
            CProportionalSizeTexts& texts = rules.Texts();
            if (widthTyped) {
                texts.OnWidthEdited(typed, "480");
                EXPECT_EQ(texts.GetHeightText(), "480");
                texts.OnWidthEdited("800", "480");
                EXPECT_EQ(texts.GetHeightText(), "480");
            } else {
                texts.OnHeightEdited("640", typed);
                EXPECT_EQ(texts.GetWidthText(), "640");
                texts.OnHeightEdited("640", "600");
                EXPECT_EQ(texts.GetWidthText(), "640");
            }
        }
    }
}
