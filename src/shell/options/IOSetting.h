#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "shell/options/OptionPage.h"

// The option page of what goes in and out: the sizes of placed DXF icons and
// pictures, auto-save and backups, the size and quality of rendered images,
// and the save reminders.
class CIOSetting : public COptionPage {
public:
    static constexpr int kStandardSizeCount = 11;
    static constexpr int kBackupChoices = 5;
    static constexpr int kMaxQuality = 7;

    struct Values {
        int32_t dxfFullSize = 0;
        int32_t dxfHeight = 0;
        int32_t dxfWidth = 0;
        int32_t fixedMapSize = 0;  // CHK_MAP_SIZE
        int32_t mapHeight = 0;
        int32_t mapWidth = 0;
        int32_t autoSave = 0;
        int32_t saveInterval = 0;
        int32_t autoBack = 0;
        int32_t sizeSource = 0;    // IMG_SIZE_SEL
        int32_t standardSize = 0;  // STD_RES_CMB_SEL
        int32_t imageWidth = 0;    // DSG_WIDTH
        int32_t imageHeight = 0;   // DSG_HEIGHT
        int32_t ratioLock = 0;
        int32_t quality = 0;
        int32_t promptSave = 0;
        int32_t promptNew = 0;
        int32_t promptPer = 0;
        bool operator==(const Values&) const = default;
    };

    struct Size {
        int width = 0;
        int height = 0;
    };
    static Size GetStandardSize(int index);

    // The screen's colour depth feeds the size estimate.
    CIOSetting(CHousDoc& doc, int bitsPerPixel = 24);

    std::string GetTitle() const override { return "輸入/輸出"; }
    void LoadFromDocument() override;
    void KeepOpeningValues() override;
    void StoreToDocument() override;
    void RestoreOpeningValues() override;

    Values& GetValues() { return m_values; }
    const Values& GetValues() const { return m_values; }

    // 0: the 3D view's client size; 1: a standard size; 2: the user's size.
    void SelectSizeSource(int source, int viewWidth, int viewHeight);
    // At once: STD_RES_CMB_SEL.
    void SelectStandardSize(int index);
    // A typed width or height: with the ratio lock the other follows. A
    // size outside the settings' range is refused with a message.
    bool ChangeImageWidth(std::string_view text);
    bool ChangeImageHeight(std::string_view text);
    // The lock takes the proportions of the present size.
    void SetRatioLock(int32_t flag);
    // Kilobytes of the image at the screen's depth.
    int64_t GetEstimatedKBytes() const;
    // 32-bit screens are shown as 24.
    int GetShownBitsPerPixel() const { return m_bitsPerPixel == 32 ? 24 : m_bitsPerPixel; }
    // At once: SAVE_COPY, which Cancel does not give back.
    void SelectBackupCount(int index);
    int GetBackupSelection() const;

private:
    void UpdateRatio();

    Values m_values;
    Values m_opening;
    int m_bitsPerPixel;
    // Width over height; 0 while either is not above 0.
    double m_ratio = 0.0;
};
