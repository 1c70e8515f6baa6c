#include "view3d/OutputSizeRules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "foundation/ProportionalSizeTexts.h"
#include "support/RecordedMessages.h"

namespace {

const std::string kBadSize = "寬與高必須是16到4096之間的偶數, 請重新輸入.";

}  // namespace

TEST(OutputSizeRules, LeavingAnEditSetsTheOtherSideInProportion) {
    struct Case {
        const char* name;
        int width, height;
        bool keepRatio;
        bool widthEdited;
        const char* typed;
        const char* wantWidth;
        const char* wantHeight;
    } cases[] = {
        {"half", 800, 600, true, true, "400", "400", "300"},
        {"truncated", 800, 600, true, true, "333", "333", "249"},
        {"height edited", 800, 600, true, false, "301", "401", "301"},
        {"ratio off", 800, 600, false, true, "333", "333", "600"},
        {"old width 0", 0, 600, true, true, "333", "333", "600"},
        {"old height negative", 800, -5, true, false, "300", "800", "300"},
        {"text typed", 800, 600, true, true, "abc", "abc", "600"},
        {"huge", 800, 600, true, true, "99999999999", "99999999999", "1610612735"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CProportionalSizeTexts texts(c.width, c.height);
        texts.TakeData(texts.GetWidthText(), texts.GetHeightText(), c.keepRatio);
        if (c.widthEdited) {
            texts.OnWidthEdited(c.typed, texts.GetHeightText());
        } else {
            texts.OnHeightEdited(texts.GetWidthText(), c.typed);
        }
        EXPECT_EQ(texts.GetWidthText(), c.wantWidth);
        EXPECT_EQ(texts.GetHeightText(), c.wantHeight);
    }
}

// The proportion is the one of the texts taken before: taking the check's
// data takes the edits too.
TEST(OutputSizeRules, TheCheckTakesTheEditsAsTheNewProportion) {
    CProportionalSizeTexts texts(800, 600);
    texts.TakeData("800", "400", true);
    texts.OnWidthEdited("400", "400");
    EXPECT_EQ(texts.GetHeightText(), "200");
}

TEST(OutputSizeRules, OkTakesOnlyEvenSizesFrom16To4096) {
    struct Case {
        const char* width;
        const char* height;
        bool accepted;
    } cases[] = {
        {"800", "600", true},  {" 16 ", "4096", true}, {"401", "300", false},
        {"400", "301", false}, {"14", "300", false},   {"4098", "300", false},
        {"0", "300", false},   {"-400", "300", false}, {"abc", "300", false},
        {"", "300", false},    {"400x", "300", false}, {"100000", "300", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.width) + " x " + c.height);
        RecordedMessages messages;
        COutputSizeRules rules(640, 480, 643, 477);
        EXPECT_EQ(rules.Accept(c.width, c.height), c.accepted);
        if (c.accepted) {
            EXPECT_TRUE(messages.texts.empty());
            EXPECT_EQ(rules.GetWidth(), std::stoi(c.width));
            EXPECT_EQ(rules.GetHeight(), std::stoi(c.height));
        } else {
            EXPECT_EQ(messages.texts, std::vector<std::string>{kBadSize});
            EXPECT_EQ(rules.GetWidth(), 640);
            EXPECT_EQ(rules.GetHeight(), 480);
        }
    }
}

// With the ratio kept, whatever side is typed, OK takes the pair the edits
// then show: both even and within the limits, in the proposal's ratio to
// within one step of the other side.
TEST(OutputSizeRules, AKeptRatioLandsOnSizesOkTakes) {
    constexpr int kProposedWidth = 870;
    constexpr int kProposedHeight = 1070;
    for (const bool widthTyped : {true, false}) {
        for (const char* typed : {"320", "321", "400", "4096", "5000", "7"}) {
            SCOPED_TRACE(std::string(widthTyped ? "width " : "height ") + typed);
            RecordedMessages messages;
            COutputSizeRules rules(kProposedWidth, kProposedHeight, 643, 477);
            CProportionalSizeTexts& texts = rules.Texts();
            if (widthTyped) {
                texts.OnWidthEdited(typed, texts.GetHeightText());
            } else {
                texts.OnHeightEdited(texts.GetWidthText(), typed);
            }
            ASSERT_TRUE(rules.Accept(texts.GetWidthText(), texts.GetHeightText()))
                << texts.GetWidthText() << " x " << texts.GetHeightText();
            const int width = rules.GetWidth();
            const int height = rules.GetHeight();
            EXPECT_EQ(width % 2, 0);
            EXPECT_EQ(height % 2, 0);
            EXPECT_LE(std::max(width, height), COutputSizeRules::kMaxSide);
            EXPECT_GE(std::min(width, height), COutputSizeRules::kMinSide);
            EXPECT_LE(
                std::abs(height - static_cast<double>(width) * kProposedHeight / kProposedWidth),
                1.0)
                << width << " x " << height;
            // A typed side the ratio lets stand moves only to the nearest even.
            const int typedSide = widthTyped ? width : height;
            if (std::stoi(typed) >= 20 && std::stoi(typed) <= 3330) {
                EXPECT_LE(std::abs(typedSide - std::stoi(typed)), 1);
            }
        }
    }
}

// Sides that cannot both be within the limits in the ratio (typed with the
// check off, then ticked) are each kept within them.
TEST(OutputSizeRules, ARatioBeyondTheLimitsStillGivesSizesOkTakes) {
    RecordedMessages messages;
    COutputSizeRules rules(800, 600, 643, 477);
    rules.Texts().TakeData("10", "3000", true);
    rules.Texts().OnWidthEdited("101", "3000");
    EXPECT_EQ(rules.Texts().GetWidthText(), "102");
    EXPECT_EQ(rules.Texts().GetHeightText(), "4096");
    EXPECT_TRUE(rules.Accept(rules.Texts().GetWidthText(), rules.Texts().GetHeightText()));
}

// Text that is no whole number gives no size for the other side to follow,
// whether the ratio is kept or not.
TEST(OutputSizeRules, TextThatIsNoNumberLeavesTheOtherSide) {
    for (const bool keepRatio : {true, false}) {
        for (const bool widthEdited : {true, false}) {
            for (const char* typed : {"", "abc", "+2", "-400", "4 00", "12a"}) {
                SCOPED_TRACE(std::string(keepRatio ? "kept, " : "free, ") +
                             (widthEdited ? "width " : "height ") + "\"" + typed + "\"");
                COutputSizeRules rules(800, 600, 643, 477);
                CProportionalSizeTexts& texts = rules.Texts();
                texts.TakeData("800", "600", keepRatio);
                if (widthEdited) {
                    texts.OnWidthEdited(typed, "600");
                    EXPECT_EQ(texts.GetWidthText(), typed);
                    EXPECT_EQ(texts.GetHeightText(), "600");
                } else {
                    texts.OnHeightEdited("800", typed);
                    EXPECT_EQ(texts.GetWidthText(), "800");
                    EXPECT_EQ(texts.GetHeightText(), typed);
                }
            }
        }
    }
}

// With the ratio kept but no proportion to keep (the other side, or the
// side before, no size), a typed side still becomes one OK takes and the
// other stays as it stands.
TEST(OutputSizeRules, ASideTypedWithoutAProportionBecomesOneOkTakes) {
    struct Case {
        const char* name;
        const char* widthBefore;
        const char* heightBefore;
        bool widthEdited;
        const char* typed;
        const char* wantWidth;
        const char* wantHeight;
    } cases[] = {
        {"width emptied before", "", "600", true, "401", "402", "600"},
        {"height emptied before", "800", "", false, "301", "800", "302"},
        {"other side text", "800", "abc", true, "401", "402", "abc"},
        {"other side 0", "0", "600", false, "7", "0", "16"},
        {"beyond the limits", "", "600", true, "5001", "4096", "600"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        COutputSizeRules rules(800, 600, 643, 477);
        CProportionalSizeTexts& texts = rules.Texts();
        texts.TakeData(c.widthBefore, c.heightBefore, true);
        if (c.widthEdited) {
            texts.OnWidthEdited(c.typed, c.heightBefore);
        } else {
            texts.OnHeightEdited(c.widthBefore, c.typed);
        }
        EXPECT_EQ(texts.GetWidthText(), c.wantWidth);
        EXPECT_EQ(texts.GetHeightText(), c.wantHeight);
    }
}

// The proposal and "3D視窗大小" fill in the size nearest to the one given
// that OK takes, in its proportion as nearly as the limits let it be.
TEST(OutputSizeRules, SizesTheDialogFillsInAreOnesOkTakes) {
    struct Case {
        int width, height;
        const char* wantWidth;
        const char* wantHeight;
    } cases[] = {
        {800, 600, "800", "600"},    {643, 477, "644", "478"}, {435, 437, "436", "438"},
        {5000, 1000, "4096", "820"}, {3, 3, "16", "16"},       {0, 0, "16", "16"},
        {10, 3000, "16", "4096"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        RecordedMessages messages;
        COutputSizeRules proposed(c.width, c.height, 643, 477);
        EXPECT_EQ(proposed.Texts().GetWidthText(), c.wantWidth);
        EXPECT_EQ(proposed.Texts().GetHeightText(), c.wantHeight);
        EXPECT_TRUE(
            proposed.Accept(proposed.Texts().GetWidthText(), proposed.Texts().GetHeightText()));

        COutputSizeRules viewSized(640, 480, c.width, c.height);
        viewSized.UseViewSize();
        EXPECT_EQ(viewSized.Texts().GetWidthText(), c.wantWidth);
        EXPECT_EQ(viewSized.Texts().GetHeightText(), c.wantHeight);
        EXPECT_TRUE(
            viewSized.Accept(viewSized.Texts().GetWidthText(), viewSized.Texts().GetHeightText()));
        EXPECT_TRUE(messages.texts.empty());
    }
}
