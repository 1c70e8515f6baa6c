/*
 * Loads a 2D title frame from a binary file into the scene, starts or stops background music
 * together with its timer, and sets the 3D view's background picture. Each method returns quietly
 * when the scene, view, player or file it needs is absent.
 */
#include <memory>
#include <string>

#include "document/DesignScene.h"
#include "document/DocumentFileSearch.h"
#include "document/HousDoc.h"
#include "document/MusicPlayerLink.h"
#include "foundation/ApplicationValues.h"
#include "foundation/BinaryReader.h"
#include "foundation/PathUtils.h"
#include "platform/fs/RegularFile.h"
#include "platform/fs/UniqueFile.h"

namespace {

constexpr const char* kTitleFrameFolder = "2D圖框";

}  // namespace

void CHousDoc::Load2DTitleFrame(std::string path) {
    // A missing path starts a search under the program's title-frame folder; its result is
    // discarded, so only the open below decides whether anything loads.
    if (!FileExists(path)) {
        (void)SearchFileInTree(GetProgramFilePath(kTitleFrameFolder), path);
    }
    CDesignScene* scene = GetScene();
    if (scene == nullptr) {
        return;
    }
    pfs::Result<pfs::RegularFile> opened = pfs::OpenRegularFile(path, pfs::kBinaryFileLimit);
    if (!opened) {
        return;
    }
    // The stream released from the regular file is owned here for the read; a null stream stops
    // before the scene is touched.
    const pfs::UniqueFile file(opened.Value().ReleaseToStream());
    if (!file) {
        return;
    }
    CBinaryReader reader(file.get());
    scene->ReadTitleFrame(reader);
    Redraw2DView();
}

void CHousDoc::PlayBackgroundMusic() {
    // The music timer runs only after the music file opened; without a player or on a failed open
    // it is stopped.
    if (m_pMusicPlayer != nullptr && m_pMusicPlayer->Open(m_settings.music)) {
        if (m_pMainWindow != nullptr) {
            m_pMainWindow->StartTimer(IMainWindow::kMusicTimer,
                                      IMainWindow::kMusicTimerMilliseconds);
        }
        m_pMusicPlayer->Play();
        return;
    }
    if (m_pMainWindow != nullptr) {
        m_pMainWindow->StopTimer(IMainWindow::kMusicTimer);
    }
}

void CHousDoc::Set3DBackgroundImage(const std::string& name) {
    // "Default" keeps the current background picture.
    if (name == "Default" || m_p3DView == nullptr) {
        return;
    }
    m_p3DView->SetBackgroundPicture(name);
}
