#pragma once

#include <string_view>

class C2DPictureShape;
class CHousDoc;

// The size and turn of a picture on the plan: length and width in
// centimetres, the angle in whole degrees.
struct PictureSize {
    int length = 0;
    int width = 0;
    int angle = 0;

    bool operator==(const PictureSize&) const = default;
};

// The picture size dialog's request: it changes the picture as the user
// types and puts it back on Cancel.
struct PictureSizeRequest {
    CHousDoc* doc = nullptr;
    C2DPictureShape* picture = nullptr;
};

// The size a picture has now; the angle is shown as 0 to 359.
PictureSize ReadPictureSize(const C2DPictureShape& picture);

// Gives the picture the size and angle and redraws every view.
void ApplyPictureSize(CHousDoc& doc, C2DPictureShape& picture, const PictureSize& size);

// The picture's size and angle as stored, which whole degrees cannot hold:
// what Cancel puts back.
struct StoredPictureSize {
    int width = 0;
    int height = 0;
    double angle = 0.0;  // radians
};
StoredPictureSize StorePictureSize(const C2DPictureShape& picture);
void RestorePictureSize(CHousDoc& doc, C2DPictureShape& picture, const StoredPictureSize& size);

// The rules of the picture size dialog, apart from its controls. A length or
// width typed in is checked against 1..30000; with the ratio kept the other
// side follows and must fit the same range. A refused value is reported
// through the prompt seam and leaves the sizes as they were.
class CPictureSizeRules {
public:
    static constexpr int kMinSize = 1;
    static constexpr int kMaxSize = 30000;
    static constexpr int kMinAngle = -360;
    static constexpr int kMaxAngle = 360;

    explicit CPictureSizeRules(const PictureSize& opening) : m_size(opening), m_opening(opening) {}

    // Texts are read in the C locale. False after the range message.
    bool SetLength(std::string_view text, bool keepRatio);
    bool SetWidth(std::string_view text, bool keepRatio);
    void SetAngle(std::string_view text);
    // A picture's own size, unturned.
    void SetNaturalSize(int length, int width);

    const PictureSize& GetSize() const { return m_size; }
    const PictureSize& GetOpeningSize() const { return m_opening; }

private:
    // The side typed and the other side, as they become; false when either
    // would leave the range.
    static bool Resize(std::string_view text, bool keepRatio, int& side, int& other);

    PictureSize m_size;
    PictureSize m_opening;
};
