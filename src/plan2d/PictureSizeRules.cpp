/*
 * Converts a picture shape's size between the dialog's form (length, width and whole degrees) and
 * the shape's own width, height and radians, and writes sizes back with a full refresh of all
 * views. CPictureSizeRules holds the dialog's PictureSize and checks each typed side against
 * kMinSize to kMaxSize, optionally scaling the other side to keep the ratio.
 */
#include "plan2d/PictureSizeRules.h"

#include <numbers>

#include "document/HousDoc.h"
#include "foundation/EditValidation.h"
#include "foundation/GeometryMath.h"
#include "foundation/Prompt.h"
#include "foundation/TextFormat.h"
#include "objects/2DPictureShape.h"

namespace {

bool InSizeRange(long long value) {
    return value >= CPictureSizeRules::kMinSize && value <= CPictureSizeRules::kMaxSize;
}

void ShowRangeMessage() {
    ShowMessage(FormatString("合法範圍為：(%d - %d)", CPictureSizeRules::kMinSize,
                             CPictureSizeRules::kMaxSize),
                PromptButtons::Ok, PromptIcon::Warning);
}

}  // namespace

PictureSize ReadPictureSize(const C2DPictureShape& picture) {
    // The angle is rounded to whole degrees; StorePictureSize keeps the radians unrounded, so
    // RestorePictureSize puts back exactly what was read.
    return {picture.GetWidth(), picture.GetHeight(),
            RoundToInt(RadiansToDegrees(picture.GetAngle()))};
}

void ApplyPictureSize(CHousDoc& doc, C2DPictureShape& picture, const PictureSize& size) {
    RestorePictureSize(doc, picture,
                       {size.length, size.width, size.angle * std::numbers::pi / 180.0});
}

StoredPictureSize StorePictureSize(const C2DPictureShape& picture) {
    return {picture.GetWidth(), picture.GetHeight(), picture.GetAngle()};
}

void RestorePictureSize(CHousDoc& doc, C2DPictureShape& picture, const StoredPictureSize& size) {
    picture.SetSize(size.width, size.height);
    picture.SetAngle(size.angle);
    doc.UpdateAllViews(kFullRefreshHint);
}

bool CPictureSizeRules::Resize(std::string_view text, bool keepRatio, int& side, int& other) {
    const int value = ParseIntText(text);
    if (!InSizeRange(value)) {
        ShowRangeMessage();
        return false;
    }
    int follower = other;
    // A design can hold a picture with a side of 0 or less: it has no ratio
    // to keep, and dividing by it would be undefined.
    if (keepRatio && side > 0 && other > 0) {
        // Example: side 200, other 100, typed 300: the other side becomes 300 * 100 / 200 = 150.
        // Both sides are written only after every range check passes, so a refusal changes
        // neither.
        follower = RoundToInt(static_cast<double>(value) * other / side);
        if (!InSizeRange(follower)) {
            ShowRangeMessage();
            return false;
        }
    }
    side = value;
    other = follower;
    return true;
}

bool CPictureSizeRules::SetLength(std::string_view text, bool keepRatio) {
    return Resize(text, keepRatio, m_size.length, m_size.width);
}

bool CPictureSizeRules::SetWidth(std::string_view text, bool keepRatio) {
    return Resize(text, keepRatio, m_size.width, m_size.length);
}

void CPictureSizeRules::SetAngle(std::string_view text) {
    // The angle is taken without a range check.
    m_size.angle = ParseIntText(text);
}

void CPictureSizeRules::SetNaturalSize(int length, int width) {
    m_size = {length, width, 0};
}
