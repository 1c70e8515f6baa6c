#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "document/DesignOpened.h"

class CHousDoc;
class I3DView;
class IMainFrameWindow;

// The main frame's commands on the design, free of widgets: closing,
// starting, opening and saving designs, the edit and show modes, the 3D fill
// mode and background, and what its timers do. Every command does nothing
// while there is no document.
class CMainFrameCommands : public IDesignOpenedHost {
public:
    static constexpr int kAutoSaveTimer = 2;
    static constexpr int kFirstSaveReminderTimer = 4;
    static constexpr int kSaveReminderTimer = 5;

    explicit CMainFrameCommands(IMainFrameWindow& window);

    void SetDocument(CHousDoc* document) { m_pDocument = document; }
    // The walk-through path bar, closed before a new design is made, another
    // is opened or the program ends; a frame without one closes nothing.
    struct BrowsePathBarClose {
        // Asks about an unsaved path, its playback held meanwhile; false
        // when the path must stay (the question dismissed, its save as
        // cancelled or failed).
        std::function<bool()> askToSave = [] { return true; };
        // The close goes ahead: playback ends and the bar hides, its points
        // and its unsaved mark kept.
        std::function<void()> close = [] {};
        // The close was given up: the bar as it was, a held playback going on.
        std::function<void()> keep = [] {};
    };
    void SetBrowsePathBarClose(BrowsePathBarClose barClose) {
        m_browsePathBar = std::move(barClose);
    }
    // While the design manager's choice after 回主選單 runs: the close that
    // began it asked about the path already, so the choice does not again.
    void SetBrowsePathAskedByTheClose(bool asked) { m_browsePathAskedByTheClose = asked; }
    CHousDoc* GetDocument() const { return m_pDocument; }

    // (0, 0) while there is no 3D view.
    void Get3DViewSize(int& width, int& height) const;
    // Moves the 3D frame's edges so that the view gets that client size.
    void Resize3DViewFrame(int width, int height);
    // The same for the size the user asks, which also ends a maximised
    // main window's hold on the height.
    void Resize3DViewFrameAsAsked(int width, int height);

    void OnViewSolid();
    void OnViewWireframe();

    void OnBackgroundGreyBlue();
    void OnBackgroundWhite();
    void OnBackgroundBlack();

    void OnShowMode() override;
    void OnEditMode() override;

    // False when the user kept the design (or a save runs, or its save
    // failed); true when the design was closed and cleared.
    bool CloseDesign();
    // The program's end, and the way back to the main menu: the walk-through
    // path is asked about, then the design. False when the user kept
    // either; then nothing of the close is done, and the next close asks
    // again.
    bool CloseDesignAndPathBar();
    void NewDesign();
    void OnFileNew() { NewDesign(); }

    // Asks for a design file in the project directory and opens it; false
    // when the user cancelled or the design could not be opened.
    bool OpenDesignFromDialog();
    // Closes the design (the user may keep it) and opens the file in its
    // place. False, with no design path of that file, when it was not opened.
    bool OpenFileByType(const std::string& path);
    // Loads the file as the design; only a loaded file becomes the design
    // path, and then the design opens in its mode with its music and title.
    bool LoadChosenDesign(const std::string& path);

    // Design packages unpack into this private scratch folder; without one
    // they cannot be opened.
    void SetTemporaryFolder(std::string folder) { m_temporaryFolder = std::move(folder); }
    // Unpacks the package, installs its library files and opens its design
    // untitled. A damaged or cancelled package installs nothing and leaves
    // the open design as it was, in its mode and with its bars.
    bool OpenDesignPackage(const std::string& path);
    // Every file under source not found by name anywhere under library goes
    // into library's "Der6Era" folder, flat. False when a copy failed.
    static bool CopyPackageFolder(const std::string& source, const std::string& library);
    // The folder's first "*.dg6" file, or empty.
    static std::string FindFirstDesign(const std::string& folder);

    // A save that fails leaves the design modified and its title as it was.
    void OnFileSave();
    // A save as that fails or is cancelled also leaves the recent files and
    // the settings file as they were.
    void OnFileSaveAs();

    void OnTimer(int timerId);

    // What the steps after an open ask of the frame.
    void PlayBackgroundMusic() override;
    // Closes the music and its timer, as closing the design or the program does.
    void StopBackgroundMusic();
    void SetFrameTitle(std::string_view text) override;
    void LoadViewPointsFromBlock() override;
    // A design shown with a recording walks it.
    void LoadBrowseRecording() override;
    void AddToRecentFileList(const std::string& path) override;

private:
    // The document's 3D view; null while there is no document or no view.
    I3DView* Get3DView() const;
    void SetFillMode(bool wireframe);
    // A choice of BackgroundChoice.h.
    void SetBackground(int32_t choice);
    void ApplyBackgroundPreset();
    // False when the design must stay open.
    bool SaveModifiedDesign();
    // The questions of a close: false when the design must stay open.
    bool MayCloseDesign();
    // The close goes ahead once the questions let it.
    void ClearClosedDesign();
    // The path's question: false when the path must stay, the bar then as
    // it was.
    bool MayLetBrowsePathGo();
    // Before another design, in the order new and open take: the path is
    // asked about, the bar closes, then the design is. False when the user
    // kept either, and the command is given up.
    bool CloseBrowsePathBarAndDesign();
    // What a new design is made of, once the one before is closed.
    void StartNewDesign();
    // True once the design is on disk under its path. A save as also makes
    // the design's folder the project directory and lists it in the recent
    // files.
    bool SaveDesignFile(bool askName, bool saveAs);
    // The document's view points go into the block the next save writes.
    void CopyViewPointsToBlock();
    // The design's show entry goes back to the catalogue that lists it, or
    // the design is listed among the ungrouped ones.
    void WriteBackShowEntry();
    void AfterDesignOpened(bool untitled = false);
    void AutoSave();
    // One playback step; the timer stops once the playback is over.
    void StepWalkThrough();
    // The music timer's tick: a piece played to its end starts again.
    void RestartEndedMusic();
    void RemindToSave();
    // A design just saved or loaded is reminded of a save PROMPT_PER minutes
    // from now, not at the time its predecessor was due.
    void RestartSaveReminders();

    // untitled: a design from a package, whose folder is removed.
    bool LoadDesignFile(const std::string& path, bool untitled);
    // The package's library folders go into the program folder's.
    bool InstallPackageLibrary(const std::string& unpacked);
    // Empties the package's scratch folder behind a progress window whose
    // abort stops it; the next package empties what is left. False when
    // something stays.
    bool EmptyPackageFolder(const std::string& folder);

    IMainFrameWindow& m_window;
    CHousDoc* m_pDocument = nullptr;
    std::string m_temporaryFolder;
    BrowsePathBarClose m_browsePathBar;
    bool m_browsePathAskedByTheClose = false;
};
