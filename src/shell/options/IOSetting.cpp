/*
 * Keeps the input/output page's values. ValuesOf and WriteValues map HousSettings fields one to
 * one onto Values, and load, store and restore use them. The image size can come from the 3D view,
 * the standard-size table or the typed edits, with an optional ratio lock held in m_ratio. The
 * standard-size index and the backup count are also written to the settings as soon as they are
 * chosen.
 */
#include "shell/options/IOSetting.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "document/HousDoc.h"
#include "shell/options/OptionEditText.h"
#include "shell/options/OptionSettingRange.h"

namespace {

// A size's position in this table is its index in the standard-size choice and in STD_RES_CMB_SEL.
constexpr std::array<CIOSetting::Size, CIOSetting::kStandardSizeCount> kStandardSizes = {{
    {640, 480},
    {800, 600},
    {960, 720},
    {1024, 768},
    {1280, 1024},
    {1600, 1200},
    {2048, 1536},
    {2560, 1920},
    {3200, 2400},
    {4096, 3072},
    {5120, 3840},
}};

// saveCopy is not part of Values; the backup count is handled separately through
// SelectBackupCount.
CIOSetting::Values ValuesOf(const HousSettings& s) {
    CIOSetting::Values v;
    v.dxfFullSize = s.dxfFullSize;
    v.dxfHeight = s.dxfHeight;
    v.dxfWidth = s.dxfWidth;
    v.fixedMapSize = s.chkMapSize;
    v.mapHeight = s.mapHeight;
    v.mapWidth = s.mapWidth;
    v.autoSave = s.autoSave;
    v.saveInterval = s.saveInterval;
    v.autoBack = s.autoBack;
    v.sizeSource = s.imgSizeSel;
    v.standardSize = s.stdResCmbSel;
    v.imageWidth = s.dsgWidth;
    v.imageHeight = s.dsgHeight;
    v.ratioLock = s.ratioLock;
    v.quality = s.quality;
    v.promptSave = s.promptSave;
    v.promptNew = s.promptNew;
    v.promptPer = s.promptPer;
    return v;
}

void WriteValues(const CIOSetting::Values& v, HousSettings& s) {
    s.dxfFullSize = v.dxfFullSize;
    s.dxfHeight = v.dxfHeight;
    s.dxfWidth = v.dxfWidth;
    s.chkMapSize = v.fixedMapSize;
    s.mapHeight = v.mapHeight;
    s.mapWidth = v.mapWidth;
    s.autoSave = v.autoSave;
    s.saveInterval = v.saveInterval;
    s.autoBack = v.autoBack;
    s.imgSizeSel = v.sizeSource;
    s.stdResCmbSel = v.standardSize;
    s.dsgWidth = v.imageWidth;
    s.dsgHeight = v.imageHeight;
    s.ratioLock = v.ratioLock;
    s.quality = v.quality;
    s.promptSave = v.promptSave;
    s.promptNew = v.promptNew;
    s.promptPer = v.promptPer;
}

// The proportional side, kept in the settings' range.
int32_t Proportional(double value) {
    // Both sides are bounded by the dsgWidth range. A non-finite value gives the maximum; any
    // other value is truncated and clamped, so with a ratio of 3.0, a width of 1000 gives 333.33,
    // kept as 333.
    const IntSettingRange range = GetIntSettingRange(&HousSettings::dsgWidth);
    if (!std::isfinite(value)) {
        return range.maximum;
    }
    return static_cast<int32_t>(std::clamp(std::trunc(value), static_cast<double>(range.minimum),
                                           static_cast<double>(range.maximum)));
}

}  // namespace

CIOSetting::Size CIOSetting::GetStandardSize(int index) {
    // Out-of-range indices are clamped: -1 gives the first size and 11 gives the last.
    return kStandardSizes[static_cast<std::size_t>(std::clamp(index, 0, kStandardSizeCount - 1))];
}

CIOSetting::CIOSetting(CHousDoc& doc, int bitsPerPixel)
    : COptionPage(doc), m_bitsPerPixel(bitsPerPixel) {}

void CIOSetting::LoadFromDocument() {
    m_values = ValuesOf(m_doc.Settings());
    UpdateRatio();
}

void CIOSetting::KeepOpeningValues() {
    m_opening = m_values;
}

void CIOSetting::StoreToDocument() {
    WriteValues(m_values, m_doc.Settings());
}

void CIOSetting::RestoreOpeningValues() {
    // saveCopy is read first and written back afterwards, so restoring leaves the backup count at
    // its present value.
    const int32_t saveCopy = m_doc.Settings().saveCopy;
    WriteValues(m_opening, m_doc.Settings());
    m_doc.Settings().saveCopy = saveCopy;
}

void CIOSetting::UpdateRatio() {
    // For example, 1000 by 500 gives 2.0. A zero or negative side gives 0.0, which the size edits
    // treat as no lock.
    m_ratio = m_values.imageWidth > 0 && m_values.imageHeight > 0
                  ? static_cast<double>(m_values.imageWidth) / m_values.imageHeight
                  : 0.0;
}

void CIOSetting::SelectSizeSource(int source, int viewWidth, int viewHeight) {
    // Sources outside 0..2 are clamped. Source 0 takes the view size clamped to the dsgWidth
    // range, source 1 re-applies the kept standard index, and source 2 leaves the present size.
    m_values.sizeSource = std::clamp(source, 0, 2);
    if (m_values.sizeSource == 0) {
        const IntSettingRange range = GetIntSettingRange(&HousSettings::dsgWidth);
        m_values.imageWidth = std::clamp(viewWidth, range.minimum, range.maximum);
        m_values.imageHeight = std::clamp(viewHeight, range.minimum, range.maximum);
    } else if (m_values.sizeSource == 1) {
        SelectStandardSize(m_values.standardSize);
    }
}

void CIOSetting::SelectStandardSize(int index) {
    m_values.standardSize = std::clamp(index, 0, kStandardSizeCount - 1);
    const Size size = GetStandardSize(m_values.standardSize);
    m_values.imageWidth = size.width;
    m_values.imageHeight = size.height;
    // The index also goes into the settings at once; RestoreOpeningValues later writes the opening
    // index back through WriteValues.
    m_doc.Settings().stdResCmbSel = m_values.standardSize;
}

bool CIOSetting::ChangeImageWidth(std::string_view text) {
    const int width = ReadWholeNumber(text);
    if (!IsInSettingRange(&HousSettings::dsgWidth, width)) {
        return false;
    }
    // The ratio stays the one set at load or lock time; a typed size does not change it. With a
    // ratio of 2.0, a width of 800 sets the height to 400.
    m_values.imageWidth = width;
    if (m_values.ratioLock != 0 && m_ratio > 0.0) {
        m_values.imageHeight = Proportional(width / m_ratio);
    }
    return true;
}

bool CIOSetting::ChangeImageHeight(std::string_view text) {
    const int height = ReadWholeNumber(text);
    if (!IsInSettingRange(&HousSettings::dsgHeight, height)) {
        return false;
    }
    m_values.imageHeight = height;
    if (m_values.ratioLock != 0 && m_ratio > 0.0) {
        // With a ratio of 2.0, a height of 300 sets the width to 600.
        m_values.imageWidth = Proportional(height * m_ratio);
    }
    return true;
}

void CIOSetting::SetRatioLock(int32_t flag) {
    m_values.ratioLock = flag != 0 ? 1 : 0;
    UpdateRatio();
}

int64_t CIOSetting::GetEstimatedKBytes() const {
    // The product is widened to 64 bits before multiplying. 1024 x 768 at 24 bits is 18,874,368
    // bits, which is 2304 KB after dividing by 8 and 1024; the added 0.5 rounds to the nearest
    // kilobyte.
    const int64_t bits = int64_t{m_values.imageWidth} * m_values.imageHeight * m_bitsPerPixel;
    return static_cast<int64_t>(static_cast<double>(bits) / 8.0 / 1024.0 + 0.5);
}

void CIOSetting::SelectBackupCount(int index) {
    // Choice index 0..4 maps to a saveCopy of 1..5. GetBackupSelection reverses this and clamps
    // stored values that fall outside that range.
    m_doc.Settings().saveCopy = std::clamp(index, 0, kBackupChoices - 1) + 1;
}

int CIOSetting::GetBackupSelection() const {
    return std::clamp(m_doc.Settings().saveCopy - 1, 0, kBackupChoices - 1);
}
