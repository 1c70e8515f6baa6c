/*
 * Picks the extras panel for a file dialog by the concrete type of its extras object, trying
 * design save, design open, 2D load and media save in that order. The first type that matches
 * wins. An extras object of none of these types gets no panel, and the function returns null.
 */
#include "shell/FileDialogExtrasPanels.h"

#include "document/2DLoadDlg.h"
#include "document/DesignOpenDlg.h"
#include "document/DesignSaveDlg.h"
#include "shell/2DLoadPanel.h"
#include "shell/DesignOpenPanel.h"
#include "shell/DesignSavePanel.h"
#include "shell/MediaSavePanel.h"
#include "view3d/MediaSaveDlg.h"

wxWindow* CreateFileDialogExtrasPanel(wxWindow* parent, IFileDialogExtras& extras) {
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
    return nullptr;
}
