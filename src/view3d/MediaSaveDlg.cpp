/*
 * Runs the video export's file dialog and passes itself as the request's extras, so filter changes
 * and clicks on the box reach it. DoModal calls OnInitDialog first, which notes whether the
 * encoder is present and loads the box from the settings. After that, a click writes through to
 * the shared settings only while the AVI filter is chosen and the encoder is present.
 */
#include "view3d/MediaSaveDlg.h"

#include <utility>

#include "foundation/Prompt.h"
#include "platform/media/VideoEncoders.h"

CMediaSaveDlg::CMediaSaveDlg(bool openFileDialog, std::string fileName, std::string filter,
                             VideoSettings& settings)
    : m_openFileDialog(openFileDialog),
      m_fileName(std::move(fileName)),
      m_filter(std::move(filter)),
      m_settings(settings) {}

std::optional<std::string> CMediaSaveDlg::DoModal(const std::string& folder) {
    OnInitDialog();
    FileNameRequest request;
    request.save = !m_openFileDialog;
    request.filter = m_filter;
    request.defaultName = m_fileName;
    request.folder = folder;
    // The dialog opens on the filter chosen last, which is 0 for a new dialog.
    request.filterIndex = m_filterIndex;
    request.extras = this;
    // The chosen filter may still change the name's extension: the export
    // asks about the file it will really write.
    request.overwritePrompt = false;
    return AskNonEmptyFileName(request);
}

void CMediaSaveDlg::OnInitDialog() {
    m_codecPresent = media::IsMpeg4EncoderPresent() ? 1 : 0;
    m_check = m_settings.useXvid;
}

void CMediaSaveDlg::OnXvidCheck(int check) {
    if (!IsCheckEnabled()) {
        return;
    }
    m_check = check != 0 ? 1 : 0;
    m_settings.useXvid = m_check;
}

void CMediaSaveDlg::OnSelectionChange(const std::string&, int filterIndex) {
    m_filterIndex = filterIndex;
}
