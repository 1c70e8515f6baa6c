/*
 * Checks the rules that accept a typed picture length, width or angle, and the helpers that read,
 * apply, store and restore an icon's size. Each parameterized case starts from a size and types
 * into one side, with or without keeping the ratio. It then compares the acceptance, the resulting
 * size, the prompts raised and the opening size, which must stay untouched. The last test runs a
 * size through an icon and back to show that the stored form restores the exact angle.
 */
#include "plan2d/PictureSizeRules.h"

#include <gtest/gtest.h>

#include <numbers>
#include <string>
#include <vector>

#include "document/HousDoc.h"
#include "foundation/Prompt.h"
#include "objects/2DDxfIconShape.h"

namespace {

// This is the one message a refused value raises; its bounds are the 1 and 30000 that the cases
// probe.
const std::string kRangeMessage = "合法範圍為：(1 - 30000)";

enum class Side { Length, Width };

struct ResizeCase {
    const char* name;
    PictureSize start;
    Side side;
    const char* text;
    bool keepRatio;
    bool accepted;
    PictureSize after;
};

class PictureSizeRulesTest : public ::testing::TestWithParam<ResizeCase> {};

// In the worked cases, 100 by 50 with length 1 gives a width of 0.5, rounded up to 1. At 20000 by
// 10, a width of 30000 would need a length of 60000000, and a length of 1 would round the width to
// 0, so both are refused. "40cm" reads as 40.
TEST_P(PictureSizeRulesTest, ResizesOrRefusesWithTheRangeMessage) {
    const ResizeCase& c = GetParam();
    // Every prompt is recorded and answered Ok, so a refusal shows up as exactly one message.
    std::vector<std::string> messages;
    CScopedPromptHandlers prompts([&](const MessageRequest& request) {
        messages.push_back(request.text);
        return PromptAnswer::Ok;
    });
    CPictureSizeRules rules(c.start);
    const bool accepted = c.side == Side::Length ? rules.SetLength(c.text, c.keepRatio)
                                                 : rules.SetWidth(c.text, c.keepRatio);
    EXPECT_EQ(accepted, c.accepted);
    EXPECT_EQ(rules.GetSize(), c.after);
    EXPECT_EQ(messages,
              c.accepted ? std::vector<std::string>{} : std::vector<std::string>{kRangeMessage});
    // The opening size stays as given, whatever was typed.
    EXPECT_EQ(rules.GetOpeningSize(), c.start);
}

// Length and width of each case: {length, width, angle}.
const ResizeCase kResizeCases[] = {
    {"RatioHalvesTheWidth", {100, 50, 0}, Side::Length, "30", true, true, {30, 15, 0}},
    {"RatioRoundsHalfUp", {100, 50, 0}, Side::Length, "1", true, true, {1, 1, 0}},
    {"WidthLeadsTheLength", {100, 50, 7}, Side::Width, "25", true, true, {50, 25, 7}},
    {"WithoutRatioOneSide", {100, 50, 0}, Side::Length, "30", false, true, {30, 50, 0}},
    {"LengthAtTheTopBound", {20000, 10, 0}, Side::Length, "30000", true, true, {30000, 15, 0}},
    {"FollowerBeyondTheRange", {20000, 10, 0}, Side::Width, "30000", true, false, {20000, 10, 0}},
    {"FollowerRoundedToZero", {20000, 10, 0}, Side::Length, "1", true, false, {20000, 10, 0}},
    {"AboveTheRange", {100, 50, 0}, Side::Length, "30001", true, false, {100, 50, 0}},
    {"Zero", {100, 50, 0}, Side::Length, "0", false, false, {100, 50, 0}},
    {"Negative", {100, 50, 0}, Side::Width, "-5", false, false, {100, 50, 0}},
    {"NoNumber", {100, 50, 0}, Side::Width, "abc", false, false, {100, 50, 0}},
    {"DigitsBeforeOtherText", {100, 50, 0}, Side::Length, "40cm", true, true, {40, 20, 0}},
    // A stored side of 0 has no ratio: the typed value alone is taken.
    {"ZeroLengthTyped", {0, 50, 0}, Side::Length, "80", true, true, {80, 50, 0}},
    {"ZeroLengthOtherTyped", {0, 50, 0}, Side::Width, "60", true, true, {0, 60, 0}},
    {"ZeroWidthTyped", {100, 0, 0}, Side::Width, "10", true, true, {100, 10, 0}},
    {"NegativeStoredSide", {-4, 50, 0}, Side::Width, "60", true, true, {-4, 60, 0}},
};

// Each instance is named after its case, so a failure names the rule it broke.
INSTANTIATE_TEST_SUITE_P(Cases, PictureSizeRulesTest, ::testing::ValuesIn(kResizeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PictureSizeRules, AngleAndNaturalSizeTakeTheirValuesAsGiven) {
    CPictureSizeRules rules({100, 50, 30});
    // -90 is kept as given.
    rules.SetAngle("-90");
    EXPECT_EQ(rules.GetSize(), (PictureSize{100, 50, -90}));
    // The natural size replaces both sides and resets the angle to 0.
    rules.SetNaturalSize(640, 480);
    EXPECT_EQ(rules.GetSize(), (PictureSize{640, 480, 0}));
    EXPECT_EQ(rules.GetOpeningSize(), (PictureSize{100, 50, 30}));
}

// An angle of -90 applied is shown as 270 when read again; the stored size
// put back restores an angle of no whole degree exactly.
TEST(PictureSizeRules, AppliedSizesReadBackAndRestoreExactly) {
    CHousDoc doc;
    C2DDxfIconShape icon;
    icon.SetSize(100, 50);
    icon.SetAngle(0.1234);
    const StoredPictureSize stored = StorePictureSize(icon);
    // The angle 0.1234 reads back rounded to 7 whole degrees.
    EXPECT_EQ(ReadPictureSize(icon), (PictureSize{100, 50, 7}));

    ApplyPictureSize(doc, icon, {30, 15, -90});
    EXPECT_EQ(icon.GetWidth(), 30);
    EXPECT_EQ(icon.GetHeight(), 15);
    EXPECT_EQ(ReadPictureSize(icon), (PictureSize{30, 15, 270}));

    // Restoring from the stored form gives back exactly 0.1234, which going through whole degrees
    // alone could not.
    RestorePictureSize(doc, icon, stored);
    EXPECT_EQ(icon.GetWidth(), 100);
    EXPECT_EQ(icon.GetHeight(), 50);
    EXPECT_EQ(icon.GetAngle(), 0.1234);
}

}  // namespace
