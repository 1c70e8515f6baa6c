#pragma once

#include <wx/dialog.h>

#include <string>
#include <string_view>

#include "foundation/FontChoice.h"

class wxCheckBox;
class wxColourPickerCtrl;
class wxFontPickerCtrl;

// The font of a note or a 3D text: the face, style and size from the
// toolkit's font picker, which opens on the installed face that draws the
// record's face, with the colour, underline and strike-out it lacks when
// the choice offers effects. OK refuses a face whose name has no CP950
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

    // The record the controls describe, on the one chosen before; the face
    // the dialog opened on (shownFace), left as it was, keeps the record's
    // own name. False after the message for a face that cannot be kept.
    static bool MakeChoice(const PickedFont& picked, FontChoice& choice,
                           std::string_view shownFace);

private:
    void OnOk(wxCommandEvent& event);

    FontChoice& m_choice;
    // The installed family the picker opened on: the one that draws the
    // record's face.
    std::string m_shownFace;
    wxFontPickerCtrl* m_pFont = nullptr;
    // Only with effects offered.
    wxColourPickerCtrl* m_pColour = nullptr;
    wxCheckBox* m_pUnderline = nullptr;
    wxCheckBox* m_pStrikeOut = nullptr;
};

// Makes the dialog the answer to every font choice.
void InstallFontDialog();
void RemoveFontDialog();
