/*
 * Chooses the panel that matches the concrete type of the extras. Each type is tested with
 * dynamic_cast, and the first match is built with the extras as its rules. Extras of any other
 * type get no panel.
 */
#include "shell/filedialogs/FileDialogExtrasPanels.h"

#include "document/2DLoadDlg.h"
#include "document/DesignOpenDlg.h"
#include "document/DesignSaveDlg.h"
#include "shell/filedialogs/2DLoadPanel.h"
#include "shell/filedialogs/DesignOpenPanel.h"
#include "shell/filedialogs/DesignSavePanel.h"
#include "shell/filedialogs/MediaSavePanel.h"
#include "view3d/MediaSaveDlg.h"

wxWindow* CreateFileDialogExtrasPanel(wxWindow* parent, IFileDialogExtras& extras) {
    // The new panel is parented to parent, so the window tree owns and destroys it.
    if (auto* save = dynamic_cast<CDesignSaveDlg*>(&extras)) {
        return new CDesignSavePanel(parent, *save);
    }
    if (auto* open = dynamic_cast<CDesignOpenDlg*>(&extras)) {
        return new CDesignOpenPanel(parent, *open);
    }
    if (auto* symbol = dynamic_cast<C2DLoadDlg*>(&extras)) {
        return new C2DLoadPanel(parent, *symbol);
    }
    if (auto* media = dynamic_cast<CMediaSaveDlg*>(&extras)) {
        return new CMediaSavePanel(parent, *media);
    }
    // Null tells the caller that these extras have no controls to show.
    return nullptr;
}
