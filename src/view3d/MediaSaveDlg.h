#pragma once

#include <optional>
#include <string>

#include "document/DocumentRecords.h"
#include "foundation/FileDialogExtras.h"

// The video export's file dialog with its box "Xvid壓縮", which sets the
// design's choice of compressing AVI frames. The box can only be ticked
// where it means something: for the AVI filter, with the encoder present.
class CMediaSaveDlg : public IFileDialogExtras {
public:
    static constexpr const char* kXvidLabel = "Xvid壓縮";
    static constexpr const char* kVideoFilter = "(*.wmv)|*.wmv|(*.avi)|*.avi||";
    // The AVI filter of the video filter, counted from 0.
    static constexpr int kAviFilterIndex = 1;

    CMediaSaveDlg(bool openFileDialog, std::string fileName, std::string filter,
                  VideoSettings& settings);

    // The chosen path; nothing when the user cancelled. The filter chosen
    // last is GetFilterIndex(). An existing file is not asked about here.
    std::optional<std::string> DoModal(const std::string& folder);

    // Whether the encoder is present, and the box shows the design's choice.
    void OnInitDialog();
    // The box was clicked: the design's choice follows it.
    void OnXvidCheck(int check);
    void OnSelectionChange(const std::string& path, int filterIndex) override;

    int GetCheck() const { return m_check; }
    bool IsCheckEnabled() const { return IsXvidCheckEnabled(m_codecPresent != 0, m_filterIndex); }
    int GetFilterIndex() const { return m_filterIndex; }

    static bool IsXvidCheckEnabled(bool codecPresent, int filterIndex) {
        return codecPresent && filterIndex == kAviFilterIndex;
    }

private:
    bool m_openFileDialog;
    std::string m_fileName;
    std::string m_filter;
    VideoSettings& m_settings;
    int m_check = 0;
    int m_codecPresent = 0;
    int m_filterIndex = 0;
};
