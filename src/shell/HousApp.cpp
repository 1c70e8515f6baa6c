#include "shell/HousApp.h"

#include <gtk/gtk.h>

#include <wx/bmpbndl.h>
#include <wx/cmdline.h>
#include <wx/icon.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <system_error>
#include <vector>

#include "document/ActiveDocumentServices.h"
#include "document/HousDoc.h"
#include "foundation/ApplicationValues.h"
#include "foundation/ProfileFile.h"
#include "foundation/ProgramFolderPlaces.h"
#include "foundation/Prompt.h"
#include "foundation/wx/ProgramLanguage.h"
#include "library/ModelDatabase.h"
#include "library/ui/AmbientLightDlg.h"
#include "library/ui/PhotoReplaceRunner.h"
#include "library/ui/TexturePickRunner.h"
#include "objects/CatalogDatabase.h"
#include "output/DxfExporter.h"
#include "plan2d/PlanStyleDialogSeam.h"
#include "platform/draw/FontConfiguration.h"
#include "platform/fs/DefaultContent.h"
#include "platform/fs/FileSizeSignal.h"
#include "platform/fs/ProgramSubFolders.h"
#include "platform/fs/RunScratch.h"
#include "platform/fs/ScratchNames.h"
#include "platform/fs/TemporaryFolder.h"
#include "platform/fs/UserFolders.h"
#include "platform/media/ProgramMusic.h"
#include "shell/ApplicationCommands.h"
#include "shell/CatalogueLocation.h"
#include "shell/CheckMarkImages.h"
#include "shell/CommandLineDesign.h"
#include "shell/FirstPaintReport.h"
#include "shell/ProgramStrings.h"
#include "shell/StartupFlowHost.h"
#include "shell/TerminationWatch.h"
#include "shell/TilePatternRelay.h"
#include "shell/WidgetAnimations.h"
#include "shell/WindowManagerBorders.h"
#include "shell/dialogs/FontChoiceDlg.h"
#include "shell/dialogseams/ColourDialogRunner.h"
#include "shell/dialogseams/FaceEditorDialog.h"
#include "shell/dialogseams/PlanShapeDialogs.h"
#include "shell/dialogseams/PromptDialogs.h"
#include "shell/dialogseams/SettingsDialogs.h"
#include "shell/mainframe/MainFrame.h"
#include "shell/menus/RecentFileList.h"
#include "shell/options/OptionSheetDialog.h"
#include "shell/printing/PrintDialogs.h"
#include "shell/printing/ProgramPrinterQueries.h"
#include "shell/progress/ProgressWindow.h"
#include "shell/showcase/ShowcaseDialogs.h"
#include "view3d/HousView.h"
#include "view3d/MusicPlayer.h"

namespace {

// What the program folder was given at this start.
struct PreparedProgramFolder {
    std::filesystem::path folder;
    bool defaultContentFound = false;
    std::vector<std::string> madeFolders;
};

// The program folder anchors every relative path of the system; on first
// start it is created, filled with the installed default content and given
// the folders the program works in. Nothing after the user was told why.
std::optional<PreparedProgramFolder> PrepareProgramFolder(
    const std::optional<std::string>& homeOption, const pfs::UserEnvironment& env) {
    auto folder = pfs::ResolveProgramFolder(homeOption, env);
    if (!folder) {
        ShowMessage(folder.Error(), PromptButtons::Ok, PromptIcon::Error);
        return std::nullopt;
    }
    PreparedProgramFolder prepared;
    prepared.folder = folder.Value();
    const auto content = pfs::DefaultHomeContent(pfs::FindResourceFolder());
    std::error_code error;
    prepared.defaultContentFound = std::filesystem::is_directory(content, error);
    if (auto filled = pfs::FillProgramFolder(prepared.folder, content); !filled) {
        ShowMessage(filled.Error(), PromptButtons::Ok, PromptIcon::Error);
        return std::nullopt;
    }
    auto made = pfs::MakeProgramSubFolders(prepared.folder);
    if (!made) {
        ShowMessage(made.Error(), PromptButtons::Ok, PromptIcon::Error);
        return std::nullopt;
    }
    prepared.madeFolders = made.Value();
    return prepared;
}

// A program folder without a settings file gets an empty one, which the
// settings dialogs and the catalogue location then write into.
CProfileFile OpenSettingsFile(const std::filesystem::path& programFolder) {
    const std::filesystem::path path = programFolder / CHousDoc::kSettingsFileName;
    auto opened = CProfileFile::Open(path);
    if (!opened) {
        ShowMessage(opened.Error(), PromptButtons::Ok, PromptIcon::Error);
        return CProfileFile(path);
    }
    CProfileFile settings = std::move(opened.Value());
    std::error_code error;
    if (!std::filesystem::exists(settings.GetPath(), error)) {
        if (pfs::Result<void> saved = settings.Save(); !saved) {
            ShowMessage(saved.Error(), PromptButtons::Ok, PromptIcon::Error);
        }
    }
    return settings;
}

// The settings file notes where the program folder is, so that paths an
// earlier run stored below it are found after it moves. A file that cannot
// be read is left alone.
void NoteProgramFolderPlace(const std::filesystem::path& programFolder) {
    pfs::Result<CProfileFile> settings =
        CProfileFile::Open(programFolder / CHousDoc::kSettingsFileName);
    if (!settings || !RecordProgramFolderPlace(settings.Value(), programFolder)) {
        std::fprintf(stderr, "velmora: the program folder's place is not noted in %s\n",
                     CHousDoc::kSettingsFileName);
    }
}

// What a first start made, said in the status bar; a start that made
// nothing says nothing.
std::string DescribeFirstStart(const PreparedProgramFolder& prepared) {
    if (prepared.madeFolders.empty()) {
        return {};
    }
    std::string folders;
    for (const std::string& name : prepared.madeFolders) {
        folders += (folders.empty() ? "" : "、") + name;
    }
    std::string text = "已在程式資料夾 " + prepared.folder.string() + " 建立資料夾 " + folders;
    if (!prepared.defaultContentFound) {
        text += "；找不到預設內容，未複製任何範例檔案";
    }
    return text;
}

void SetFrameIcon(CMainFrame& frame) {
    const auto icon = pfs::FindResourceFolder() / "icons" / "velmora.svg";
    std::error_code error;
    if (!std::filesystem::exists(icon, error)) {
        return;
    }
    const wxBitmapBundle bundle = wxBitmapBundle::FromSVGFile(icon.string(), wxSize(64, 64));
    if (bundle.IsOk()) {
        wxIcon frameIcon;
        frameIcon.CopyFromBitmap(bundle.GetBitmap(wxSize(64, 64)));
        frame.SetIcon(frameIcon);
    }
}

// The recent designs of the user's config file; none when it has no place.
std::unique_ptr<CRecentFileList> LoadRecentFiles(const pfs::UserEnvironment& env) {
    auto configFile = CRecentFileList::DefaultConfigFile(env);
    if (!configFile) {
        std::fprintf(stderr, "velmora: %s\n", configFile.Error().c_str());
        return nullptr;
    }
    auto list = std::make_unique<CRecentFileList>(configFile.Value());
    if (pfs::Result<void> loaded = list->Load(); !loaded) {
        std::fprintf(stderr, "velmora: %s\n", loaded.Error().c_str());
    }
    return list;
}

// Design packages cannot be unpacked without it; the rest of the program runs.
std::filesystem::path PrepareScratchFolder(const pfs::UserEnvironment& env) {
    auto folder = pfs::PrepareTemporaryFolder(env);
    if (!folder) {
        std::fprintf(stderr, "velmora: %s\n", folder.Error().c_str());
        return {};
    }
    return folder.Value();
}

// What runs that were killed left behind: no live run holds it.
void SweepKilledRunsScratch(const pfs::UserEnvironment& env,
                            const std::filesystem::path& packageFolder) {
    namespace names = pfs::scratch_names;
    if (const pfs::Result<std::filesystem::path> cache = pfs::CacheFolder(env)) {
        pfs::SweepAbandonedScratch(cache.Value(),
                                   {names::kImageTiles, names::kWalkThumbnails, names::kRunOutput});
    }
    if (!packageFolder.empty()) {
        pfs::SweepAbandonedScratch(packageFolder, {names::kPackageRun});
    }
    std::error_code error;
    const std::filesystem::path temporary = std::filesystem::temp_directory_path(error);
    if (!error) {
        pfs::SweepAbandonedScratch(temporary, {names::kDxf, names::kSheet});
    }
}

}  // namespace

CHousApp::CHousApp() = default;
CHousApp::~CHousApp() = default;

// GTK's text takes the current font configuration when it starts, so the
// program's face mapping goes in first.
bool CHousApp::Initialize(int& argc, wxChar** argv) {
    draw::UseProgramFontConfiguration();
    SetProgramLocale();
    KeepLocaleThroughToolkitStart();
    return wxApp::Initialize(argc, argv);
}

bool CHousApp::OnInit() {
    // A save beyond the file-size limit fails with a message instead of
    // killing the program.
    pfs::IgnoreFileSizeSignal();
    if (!wxApp::OnInit()) {
        return false;
    }
    UseChineseToolkitTexts();
    DrawCheckMarksFromBitmaps();
    InstallPromptDialogs();
    InstallPrintDialogs();
    InstallFaceEditorDialog();
    InstallColourDialog();
    InstallFontDialog();
    InstallPlanShapeDialogs();
    InstallSettingsDialogs();
    InstallOptionSheet();
    InstallTexturePickRunner();
    InstallPhotoReplaceRunner();
    InstallShowcaseDialogs();
    InstallAmbientLightDialog();
    SetProgressWindowFactory(OpenProgressDialog);
    // From here a SIGTERM (as at logout) ends the program in order.
    m_terminationWatch = std::make_unique<CTerminationWatch>();
    m_pMainFrame = StartProgram(m_options);
    return m_pMainFrame != nullptr;
}

CMainFrame* CHousApp::StartProgram(const ProgramStartOptions& options) {
    const pfs::UserEnvironment env = pfs::UserEnvironment::FromProcess();
    const std::optional<PreparedProgramFolder> prepared =
        PrepareProgramFolder(options.homeFolder, env);
    if (!prepared) {
        return nullptr;
    }
    {
        CProfileFile settings = OpenSettingsFile(prepared->folder);
        LocateCatalogueDatabase(prepared->folder, settings);
    }
    NoteProgramFolderPlace(prepared->folder);
    CMainFrame* frame = CreateMainWindow(prepared->folder);
    SetFrameIcon(*frame);
    const std::filesystem::path packageFolder = PrepareScratchFolder(env);
    SweepKilledRunsScratch(env, packageFolder);
    CApplicationCommands::Attach(*frame, LoadRecentFiles(env), packageFolder);
    CHousView* view = frame->Get3DView();
    // A start with a design draws the scene first with the design in it.
    if (options.designFile && view != nullptr) {
        view->SetPaintingSuspended(true);
    }
    const wxSize normalSize = frame->GetSize();
    frame->Maximize();
    // Under a window manager the toolkit would hold the first show back until
    // it learns the frame's borders, and then lay the menu bar out in a window
    // one pixel high for a moment. A window made before it is shown is shown
    // at once, at its own size; being maximised, it takes the screen anyway.
    gtk_widget_realize(frame->GetHandle());
    // The window manager gives the window the size it was shown at when it
    // is restored; that size is the frame's less the borders, which the
    // toolkit learns only after the show.
    if (const std::optional<WindowManagerBorders> borders =
            AskWindowManagerBorders(frame->GetHandle(), std::chrono::milliseconds(500))) {
        gtk_window_resize(GTK_WINDOW(frame->GetHandle()),
                          std::max(normalSize.x - borders->left - borders->right, 1),
                          std::max(normalSize.y - borders->top - borders->bottom, 1));
    }
    frame->Show();
    const std::string firstStart = DescribeFirstStart(*prepared);
    if (!firstStart.empty() && frame->GetStatusBar() != nullptr) {
        frame->SetStatusText(firstStart);
    }
    // A design that cannot be opened leaves the program running with the
    // empty design, after the message that says why. A start with a design
    // counts as done once the design is painted.
    if (options.designFile) {
        OpenDesignWhenShown(*frame, *options.designFile, [view] {
            ReportFirstPaintOf(*view);
            view->Refresh();
        });
    } else {
        if (view != nullptr) {
            ReportFirstPaintOf(*view);
        }
        RunWhenShown(*frame, [frame, firstStart] { RunStartupFlow(*frame, firstStart); });
    }
    return frame;
}

// No dialog may be asked for once the windows are gone.
int CHousApp::OnExit() {
    m_terminationWatch.reset();
    SetMessageHandler({});
    SetFileNameHandler({});
    RemovePrintDialogs();
    SetLoadWarningHandler({});
    SetPlanStyleDialogRunner({});
    RemoveColourDialog();
    RemoveFontDialog();
    RemovePlanShapeDialogs();
    RemoveSettingsDialogs();
    RemoveOptionSheet();
    RemoveTexturePickRunner();
    RemovePhotoReplaceRunner();
    RemoveShowcaseDialogs();
    RemoveAmbientLightDialog();
    SetProgressWindowFactory({});
    return wxApp::OnExit();
}

CMainFrame* CHousApp::CreateMainWindow(const std::filesystem::path& programFolder) {
    SetProgramFolder(programFolder);
    TurnOffWidgetAnimations();
    // Without its texts the program still runs; the user is told why they are missing.
    if (pfs::Result<void> strings = LoadProgramStrings(pfs::FindResourceFolder(), programFolder);
        !strings) {
        ShowMessage(strings.Error(), PromptButtons::Ok, PromptIcon::Error);
    }
    // The design objects reach the active document through these services.
    static CActiveDocumentServices documentServices;
    SetDocumentServices(&documentServices);
    // The objects' catalogue look-ups and the face editor's fixed sizes open
    // the program's catalogue.
    SetCatalogDatabaseFactory([] { return std::make_unique<CModelDatabase>(); });
    // The plan's paper frame takes the program's printer's paper.
    static CProgramPrinterQueries printer;
    auto* frame = new CMainFrame();
    auto document = std::make_unique<CHousDoc>(frame, &printer);
    document->MusicPlayer() = std::make_shared<CMusicPlayer>(media::CreateMusicBackEnd());
    static CDxfExportLink dxfExport;
    document->SetDxfExportLink(&dxfExport);
    static CTilePatternRelay tilePatternRelay;
    document->SetTilePatternLink(&tilePatternRelay);
    frame->SetDocument(std::move(document));
    return frame;
}

void CHousApp::OnInitCmdLine(wxCmdLineParser& parser) {
    wxApp::OnInitCmdLine(parser);
    parser.AddOption("", "home",
                     "程式資料夾（預設為 $VELMORA_HOME，未設定時為 $XDG_DATA_HOME/velmora）");
    parser.AddParam("設計檔", wxCMD_LINE_VAL_STRING, wxCMD_LINE_PARAM_OPTIONAL);
}

bool CHousApp::OnCmdLineParsed(wxCmdLineParser& parser) {
    if (!wxApp::OnCmdLineParsed(parser)) {
        return false;
    }
    wxString home;
    if (parser.Found("home", &home)) {
        m_options.homeFolder = home.utf8_string();
    }
    if (parser.GetParamCount() > 0) {
        // The design keeps its full path as its name and in the title.
        const std::filesystem::path design = parser.GetParam(0).utf8_string();
        std::error_code error;
        const std::filesystem::path absolute = std::filesystem::absolute(design, error);
        m_options.designFile = (error ? design : absolute).string();
    }
    return true;
}
