/*
 * Exports the 3D scene's selection as a model file named tmp.qvx in this run's output folder under
 * the user's cache folder, then starts the packer program on that file. The packer command on its
 * own starts the program with no file. Both commands are added to the main frame's command map
 * keyed by command number. Any failure to find the folder or start the program ends in a message
 * box.
 */
#include "shell/mainframe/PackagedModelCommands.h"

#include <wx/utils.h>

#include "document/DesignScene.h"
#include "document/DocumentViews.h"
#include "document/HousDoc.h"
#include "foundation/ApplicationValues.h"
#include "foundation/Prompt.h"
#include "foundation/SystemServices.h"
#include "platform/desktop/ProgramStart.h"
#include "platform/fs/RunScratch.h"
#include "platform/fs/UserEnvironment.h"
#include "platform/fs/UserFolders.h"
#include "shell/mainframe/MainFrameCommands.h"
#include "shell/menus/CommandIds.h"

namespace {

constexpr const char* kPackerName = "velmora-packer";
constexpr const char* kExportFile = "tmp.qvx";
constexpr const char* kPackerFailedMessage = "無法開啟QVX包裝程式!";
constexpr const char* kNoCacheMessage = "無法使用暫存資料夾：";
// The packer installs into the program folder it finds here.
constexpr const char* kProgramFolderVariable = "VELMORA_HOME";

// Does nothing without a scene or an export path. The busy cursor lasts only while the export
// runs. The packer starts only when the export returns nonzero.
void ExportPackagedModel(CHousDoc& document) {
    I3DView* view = document.Get3DView();
    CDesignScene* scene = view != nullptr ? view->GetScene() : nullptr;
    if (scene == nullptr) {
        return;
    }
    const std::optional<std::filesystem::path> path = PackagedModelExportPath();
    if (!path) {
        return;
    }
    int written = 0;
    {
        const wxBusyCursor wait;
        written = scene->ExportSelectionAsModel(path->string());
    }
    if (written != 0) {
        StartPacker(path->string());
    }
}

}  // namespace

std::optional<std::filesystem::path> PackagedModelExportPath() {
    const pfs::Result<std::filesystem::path> cache =
        pfs::CacheFolder(pfs::UserEnvironment::FromProcess());
    if (!cache) {
        // The cache lookup's own error text is appended to the message.
        ShowMessage(kNoCacheMessage + cache.Error(), PromptButtons::Ok, PromptIcon::Error);
        return std::nullopt;
    }
    const std::optional<std::filesystem::path> folder = pfs::RunOutputFolder(cache.Value());
    if (!folder) {
        // Here the cache exists but no run folder could be made in it, so the cache path is
        // appended instead.
        ShowMessage(kNoCacheMessage + cache.Value().string(), PromptButtons::Ok, PromptIcon::Error);
        return std::nullopt;
    }
    return *folder / kExportFile;
}

std::filesystem::path PackerProgramPath() {
    return MakeModuleFilePath(kPackerName);
}

// The packer's path is the first argument. The package is added only when it is not empty, and
// VELMORA_HOME is set only when the program folder is known.
bool StartPacker(const std::string& package) {
    const std::filesystem::path packer = PackerProgramPath();
    desktop::ProgramStart start;
    start.argv.push_back(packer.string());
    if (!package.empty()) {
        start.argv.push_back(package);
    }
    if (!GetProgramFolder().empty()) {
        start.environment[kProgramFolderVariable] = GetProgramFolder();
    }
    if (!desktop::StartProgram(start)) {
        ShowMessage(kPackerFailedMessage, PromptButtons::Ok, PromptIcon::Error);
        return false;
    }
    return true;
}

void AddPackagedModelCommandHandlers(std::map<int, std::function<void()>>& handlers,
                                     CMainFrameCommands& commands) {
    handlers[cmd::kExportPackagedModel] = [&commands] {
        if (CHousDoc* document = commands.GetDocument()) {
            ExportPackagedModel(*document);
        }
    };
    // The empty string gives no package argument. The true or false result is not used here.
    handlers[cmd::kModelPacker] = [] { StartPacker({}); };
}
