#pragma once

#include <optional>
#include <string>
#include <vector>

#include "foundation/DibImage.h"
#include "foundation/FileDialogExtras.h"
#include "platform/draw/DrawTypes.h"

namespace draw {
class DrawContext;
}

// The design's open dialog: the picture saved beside the selected design,
// and, when "檔案資訊檢視" is ticked, the design's show name, designer and
// introduction from the showcase files. Browsing only reads: the open design
// keeps its path, show values and group until a file is really opened.
class CDesignOpenDlg : public IFileDialogExtras {
public:
    static constexpr const char* kFilter = "QVP6 Design File(*.dg6)|*.dg6||";
    static constexpr const char* kInfoCheckLabel = "檔案資訊檢視";
    static constexpr const char* kPreviewLabel = "場景預視";
    static constexpr const char* kNoInfoLine = "設計案資訊顯示區";
    // Bytes of the file's encoding per introduction line.
    static constexpr std::size_t kIntroLineBytes = 34;

    explicit CDesignOpenDlg(std::string programFolder);

    // Nothing when the user cancelled.
    std::optional<std::string> DoModal(const std::string& folder);

    void OnInitDone(const draw::Rect& preview);
    void OnSize(const draw::Rect& preview) { m_preview = preview; }
    void OnSelectionChange(const std::string& path, int filterIndex) override;
    // The picture and the information of a selected design.
    void OnFileNameChange();
    void SetInfoCheck(int check);
    // The list follows the box: the selected design's information when
    // ticked, otherwise the one line that says no information is shown.
    void OnInfoCheck();
    void ShowDesignInfo(const std::string& path);

    int GetInfoCheck() const { return m_infoCheck; }
    bool IsInfoListEnabled() const { return m_infoListEnabled; }
    const std::vector<std::string>& GetInfoLines() const { return m_infoLines; }
    const CDibImage& GetPreviewPicture() const { return m_picture; }
    const draw::Rect& GetPreviewRect() const { return m_preview; }

    // The grey preview area with the picture stretched over it.
    void OnPaint(draw::DrawContext& dc);

private:
    std::string m_programFolder;
    std::string m_selectedPath;
    draw::Rect m_preview;
    int m_infoCheck = 0;
    bool m_infoListEnabled = false;
    CDibImage m_picture;
    std::vector<std::string> m_infoLines;
};
