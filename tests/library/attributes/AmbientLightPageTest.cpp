/*
 * Tests CAmbientLightPage against a PlacingTest document, calling the page directly without a
 * window. Each test writes the ambient red, green and blue into the document settings and builds a
 * page on the document. It then calls the page's slider, text, Ok, Cancel and SetAsDefault entry
 * points. Results are read back from the document settings, its design-modified flag, the recorded
 * messages and the bytes of the program folder's Settings file.
 */
#include "library/AmbientLightPage.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "document/HousDoc.h"
#include "library/placing/PlacingFixture.h"
#include "support/RecordedMessages.h"

namespace {

using placing_test::PlacingTest;
using Page = CAmbientLightPage;

class AmbientLightPageTest : public PlacingTest {
protected:
    void SetAmbient(int red, int green, int blue) {
        doc->Settings().red = red;
        doc->Settings().green = green;
        doc->Settings().blue = blue;
    }
    std::array<int, 3> Ambient() const {
        return {doc->Settings().red, doc->Settings().green, doc->Settings().blue};
    }
    std::string SettingsFile() const {
        // Reads the whole file as raw bytes; a file that cannot be opened yields an empty string.
        std::ifstream in(std::filesystem::path(doc->GetProgramFolder()) / "Settings",
                         std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
};

TEST_F(AmbientLightPageTest, SyncMovesTheOtherTwoWithinTheRange) {
    struct Case {
        std::array<int, 3> start;
        int red;
        std::array<int, 3> expected;
    };
    // With sync on, red's change is added to green and blue and the result is clamped to 0..255.
    // For example, 100 to 150 is +50, so green 240 becomes 290, capped at 255, and blue 10 becomes
    // 60. 100 to 20 is -80, so green 50 becomes 0 and blue 90 becomes 10.
    const Case cases[] = {
        {{100, 240, 10}, 150, {150, 255, 60}},
        {{100, 50, 90}, 20, {20, 0, 10}},
        {{0, 0, 0}, 255, {255, 255, 255}},
    };
    for (const Case& c : cases) {
        SetAmbient(c.start[0], c.start[1], c.start[2]);
        // A new page for each case reads that case's starting colour.
        Page page(*doc);
        page.SliderMoved(Page::kRed, c.red);
        EXPECT_EQ(Ambient(), c.expected) << c.red;
    }
}

TEST_F(AmbientLightPageTest, TypingTakesDigitsOnlyAndCapsAt255) {
    SetAmbient(10, 10, 10);
    Page page(*doc);
    // With sync off, only the typed component changes, as red staying 10 shows.
    page.SetSync(false);
    // Text with a non-digit, or empty text, is refused and keeps the old value 10.
    EXPECT_FALSE(page.TextChanged(Page::kGreen, "1a"));
    EXPECT_FALSE(page.TextChanged(Page::kGreen, ""));
    EXPECT_EQ(page.Get(Page::kGreen), 10);
    // "999" is accepted and capped at 255.
    EXPECT_TRUE(page.TextChanged(Page::kGreen, "999"));
    EXPECT_EQ(page.Get(Page::kGreen), 255);
    EXPECT_EQ(page.Get(Page::kRed), 10);
}

TEST_F(AmbientLightPageTest, CancelPutsTheOpeningColourBack) {
    SetAmbient(160, 160, 160);
    Page page(*doc);
    // Sync is on by default, so blue's +40 moves red and green to 200 as well.
    page.SliderMoved(Page::kBlue, 200);
    EXPECT_EQ(Ambient(), (std::array<int, 3>{200, 200, 200}));
    page.Cancel();
    EXPECT_EQ(Ambient(), (std::array<int, 3>{160, 160, 160}));
    // Cancel puts 160 back and leaves the design unmarked.
    EXPECT_EQ(doc->GetDesignModified(), 0);
}

// The design file stores the document's ambient value: OK leaves it there.
TEST_F(AmbientLightPageTest, OkStoresTheDocumentsValueAndMarksOnlyAChange) {
    SetAmbient(160, 160, 160);
    {
        Page page(*doc);
        // OK with the same values changes nothing and marks nothing.
        ASSERT_TRUE(page.Ok({"160", "160", "160"}));
        EXPECT_EQ(doc->GetDesignModified(), 0);
    }
    Page page(*doc);
    page.SetShowAtOnce(false);
    // Even with show-at-once off, OK writes the typed values to the document and marks the design
    // modified.
    ASSERT_TRUE(page.Ok({"1", "2", "3"}));
    EXPECT_EQ(Ambient(), (std::array<int, 3>{1, 2, 3}));
    EXPECT_NE(doc->GetDesignModified(), 0);
}

TEST_F(AmbientLightPageTest, OkRefusesTextsThatAreNotComponents) {
    struct Case {
        std::array<std::string, 3> texts;
        const char* message;
    };
    const Case cases[] = {
        {{"1", "x", "3"}, "輸入值不為數字!"},
        {{"", "2", "3"}, "輸入值不為數字!"},
        {{"-1", "2", "3"}, "輸入值不為數字!"},
        {{"1", "2", "256"}, "輸入值不在(0 - 255)範圍內!"},
    };
    SetAmbient(5, 5, 5);
    for (const Case& c : cases) {
        // A recorder for each case holds only that case's messages.
        RecordedMessages messages;
        Page page(*doc);
        EXPECT_FALSE(page.Ok(c.texts));
        EXPECT_EQ(messages.texts, std::vector<std::string>{c.message});
        EXPECT_EQ(Ambient(), (std::array<int, 3>{5, 5, 5}));
    }
}

// Without "立即顯示" the view keeps the opening's colour; the default is
// still the page's.
TEST_F(AmbientLightPageTest, DefaultWritesThePagesValues) {
    // Before the test, the Settings file already holds an ambient entry.
    ASSERT_NE(SettingsFile().find("SetAmbientLight:"), std::string::npos);
    SetAmbient(160, 160, 160);
    Page page(*doc);
    page.SetShowAtOnce(false);
    page.SetSync(false);
    page.SliderMoved(Page::kRed, 40);
    EXPECT_EQ(Ambient(), (std::array<int, 3>{160, 160, 160}));
    EXPECT_EQ(page.SetAsDefault(), AmbientDefaultWrite::Written);
    // The whole file is replaced by the formatted default, with red 40 from the page while the
    // document still holds 160.
    EXPECT_EQ(SettingsFile(), FormatAmbientDefault({40, 160, 160, false, false}));
}

}  // namespace
