#include <memory>
#include <string>

#include "document/BrowsePathFile.h"
#include "document/BrowseRecorder.h"
#include "document/HousDoc.h"
#include "foundation/Prompt.h"

std::string CHousDoc::RecorderPathOfDesign(const std::string& designPath) {
    const std::size_t kept = designPath.size() >= 3 ? designPath.size() - 3 : 0;
    return designPath.substr(0, kept) + "rcd";
}

void CHousDoc::NewBrowseRecorder() {
    m_pBrowseRecorder = std::make_shared<CBrowseRecorder>();
    m_pBrowseRecorder->recordingModified = 0;
}

int CHousDoc::LoadBrowseRecording() {
    if (m_pBrowseRecorder->recordingModified != 0) {
        const PromptAnswer answer = ShowMessage("瀏覽路徑已修改!是否儲存?\n\n" + m_recorderFilePath,
                                                PromptButtons::YesNo, PromptIcon::Warning);
        // A dismissed question keeps the recording, as a failed save does.
        if (answer == PromptAnswer::Cancel ||
            (answer == PromptAnswer::Yes && SaveBrowseRecording() == 0)) {
            return 0;
        }
    }
    m_recorderFilePath = RecorderPathOfDesign(m_designPath);
    NewBrowseRecorder();
    CBrowsePathFile& file = *m_pRecorderFileReader;
    // A reader left open by anything else must not keep this file out.
    file.Close();
    if (file.OpenRead(m_recorderFilePath) == 0) {
        return 0;
    }
    if (file.Read(*m_pBrowseRecorder) == 0) {
        ShowMessage("無法讀取瀏覽路徑檔案");
        file.Close();
        return 0;
    }
    if (file.Close() == 0) {
        ShowMessage("無法關閉瀏覽路徑檔案");
        return 0;
    }
    return 1;
}

int CHousDoc::SaveBrowseRecording() {
    auto file = std::make_unique<CBrowsePathFile>();
    const char* failure = nullptr;
    if (file->OpenWrite(m_recorderFilePath) == 0) {
        failure = "無法開啟瀏覽路徑檔案";
    } else if (file->Write(*m_pBrowseRecorder) == 0) {
        failure = "無法寫入瀏覽路徑檔案!";
    } else if (file->Close() == 0) {
        failure = "無法關閉瀏覽路徑檔案";
    }
    // Destroying the file object drops whatever a failed save wrote, so
    // the recorder file on disk stays as it was.
    file.reset();
    if (failure != nullptr) {
        ShowMessage(failure);
        return 0;
    }
    m_pBrowseRecorder->recordingModified = 0;
    return 1;
}

int CHousDoc::SaveBrowseRecordingForDesign() {
    m_recorderFilePath = RecorderPathOfDesign(m_designPath);
    SaveBrowseRecording();
    return 1;
}
