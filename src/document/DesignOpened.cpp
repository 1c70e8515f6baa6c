/*
 * Runs the steps that follow loading a design. The catalogue lookups choose show or edit mode;
 * then the host sets the music, title, view points and recording, and the design is marked
 * unmodified. StoreProjectDirectory records the design's folder in the document and in the
 * settings file.
 */
#include "document/DesignOpened.h"

#include <filesystem>

#include "document/HousDoc.h"
#include "document/ShowCatalog.h"
#include "foundation/ProfileFile.h"
#include "foundation/Prompt.h"
#include "platform/fs/StoredPath.h"
#include "platform/fs/UserFolders.h"

namespace {

bool IsInCatalog(CHousDoc& document, const char* subfolder, const char* pattern) {
    // Any nonzero result of the load request counts as the catalogue under that subfolder listing
    // the design.
    return UpdateShowCatalog(document, {document.GetProgramFolder() + subfolder, pattern,
                                        ShowCatalogRequest::kLoad, ""}) != 0;
}

}  // namespace

void StoreProjectDirectory(CHousDoc& document) {
    const std::string folder =
        pfs::WithTrailingSlash(std::filesystem::path(document.GetDesignPath()).parent_path());
    document.SetProjectDirectory(folder);
    const std::string settingsPath = document.GetProgramFolder() + CHousDoc::kSettingsFileName;
    pfs::Result<CProfileFile> profile = CProfileFile::Open(settingsPath);
    // A failure to open, set or save the settings file falls through to the single warning below;
    // the document keeps the new folder either way.
    if (profile &&
        profile.Value().SetString("General", "PROJECT_DIRECTORY", pfs::ToStoredPath(folder))) {
        if (const pfs::Result<void> saved = profile.Value().Save(); saved) {
            return;
        }
    }
    ShowMessage("無法將設計案資料夾寫入設定檔「" + settingsPath + "」。", PromptButtons::Ok,
                PromptIcon::Warning);
}

void OnDesignOpened(CHousDoc& document, IDesignOpenedHost& host, bool untitled) {
    if (IsInCatalog(document, "Show/", "*.ini")) {
        host.OnShowMode();
    } else {
        // The ungrouped catalogue is tried only when no numbered group lists the design, and its
        // result does not change the mode.
        if (!IsInCatalog(document, "Mydesign/", "S*_SHOW.ini")) {
            IsInCatalog(document, "Mydesign/", "NonGroup.ini");
        }
        host.OnEditMode();
    }
    if (document.Settings().autoPlayMusic != 0) {
        host.PlayBackgroundMusic();
    }
    host.SetFrameTitle(untitled ? std::string() : document.GetDesignPath());
    host.LoadViewPointsFromBlock();
    host.LoadBrowseRecording();
    document.SetDesignModified(0);
    if (untitled) {
        // An untitled design stops here with an empty path, leaving the project directory and the
        // recent files untouched.
        document.SetDesignPath("");
        return;
    }
    StoreProjectDirectory(document);
    host.AddToRecentFileList(document.GetDesignPath());
}
