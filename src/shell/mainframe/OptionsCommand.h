#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "document/MainWindowLink.h"
#include "objects/IntBoundingBox2D.h"
#include "shell/options/OptionPages.h"

class CHousDoc;
class IMainFrameWindow;

// The main frame's options command: the option sheet over the pages it
// keeps for the run, what OK stores and starts, and what Cancel gives back
// to the views. Nothing happens while there is no document.
class COptionsCommand {
public:
    explicit COptionsCommand(IMainFrameWindow& window, int bitsPerPixel = 24);
    ~COptionsCommand();

    // The pages are built for the document; null drops them.
    void SetDocument(CHousDoc* document);
    // Null until there is a document.
    COptionPages* GetPages() const { return m_pPages.get(); }

    // The frame's display commands, which the plan page's boxes run and
    // which the views are brought to the start-up switches with.
    void SetDisplayCommandRunner(std::function<void(int command)> runner) {
        m_runDisplayCommand = std::move(runner);
    }
    // The display buttons of the plan frame show the mask again.
    void SetDisplayButtonsRefresher(std::function<void()> refresher) {
        m_refreshDisplayButtons = std::move(refresher);
    }

    // The sheet on the page it was left on (the General page after a run).
    void OnOptions();
    // The sheet on the designer page.
    void OnDesignerInfo() { OpenOnPage(COptionPages::kDesignerPage); }
    void OpenOnPage(int page);

    // After Cancel or a settings file loaded: the views show the settings
    // of the document again.
    void RestoreDisplayAfterOptionsCancel();

    std::optional<OptionPageValues> GetOptionPageValues() const;

    // Once the views exist: they start in the 3D view page's start-up
    // switches, through the frame's display commands.
    void ApplyStartupSwitches();

private:
    void RunDisplayCommand(int command);
    void StoreAfterOk();
    CIntBoundingBox2D GetDesignExtent() const;
    void ApplyTimers();
    // The background picture spans the view's width at the far plane.
    void FitBackgroundPictureToView();

    IMainFrameWindow& m_window;
    int m_bitsPerPixel;
    CHousDoc* m_pDocument = nullptr;
    std::unique_ptr<COptionPages> m_pPages;
    std::function<void(int)> m_runDisplayCommand;
    std::function<void()> m_refreshDisplayButtons;
};
