#pragma once

#include <wx/dialog.h>

#include <string>

#include "foundation/FontChoice.h"

class wxCheckBox;
class wxColourPickerCtrl;
class wxFontPickerCtrl;

// The font of a note or a 3D text: the face, style and size from the
// toolkit's font picker, with the colour, underline and strike-out it lacks
// when the choice offers effects. OK refuses a face whose name has no CP950
// form, which the design file could not keep.
class CFontChoiceDlg : public wxDialog {
public:
    static constexpr int kFontPickerId = 1001;
    static constexpr int kColourPickerId = 1002;
    static constexpr int kUnderlineId = 1003;
    static constexpr int kStrikeOutId = 1004;

    CFontChoiceDlg(FontChoice& choice, wxWindow* parent);

    // What the controls show.
    struct PickedFont {
        std::string faceName;
        double points = 0.0;
        int weight = 0;
        bool italic = false;
        bool underline = false;
        bool strikeOut = false;
        draw::COLORREF colour = 0;
    };

    // The record the controls describe, on the one chosen before; false
    // after the message for a face that cannot be kept.
    static bool MakeChoice(const PickedFont& picked, FontChoice& choice);

private:
    void OnOk(wxCommandEvent& event);

    FontChoice& m_choice;
    wxFontPickerCtrl* m_pFont = nullptr;
    // Only with effects offered.
    wxColourPickerCtrl* m_pColour = nullptr;
    wxCheckBox* m_pUnderline = nullptr;
    wxCheckBox* m_pStrikeOut = nullptr;
};

// Makes the dialog the answer to every font choice.
void InstallFontDialog();
void RemoveFontDialog();
