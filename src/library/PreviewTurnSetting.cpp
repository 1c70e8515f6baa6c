/*
 * Stores the preview-turn flag in the settings file, and tells from loaded settings whether
 * previews may turn: only when the hardware setting equals the vertex-processing value and the
 * flag is nonzero.
 */
#include "library/PreviewTurnSetting.h"

#include "document/HousSettings.h"
#include "foundation/ProfileFile.h"

namespace {

// HARDWARE 64: hardware vertex processing, which the turntable needs.
constexpr int32_t kHardwareVertexProcessing = 64;

}  // namespace

bool WritePreviewTurnSetting(const std::string& settingsPath, bool turn) {
    pfs::Result<CProfileFile> profile = CProfileFile::Open(settingsPath);
    // A file that cannot be opened gives false and is not written.
    if (!profile) {
        return false;
    }
    profile.Value().SetInt("3DView", "PREVIEWTURN", turn ? 1 : 0);
    return static_cast<bool>(profile.Value().Save());
}

bool IsPreviewTurnAvailable(const HousSettings& settings) {
    return settings.hardware == kHardwareVertexProcessing;
}

bool IsPreviewTurnOn(const HousSettings& settings) {
    return IsPreviewTurnAvailable(settings) && settings.previewTurn != 0;
}
