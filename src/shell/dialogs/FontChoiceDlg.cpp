/*
 * Shows a font choice in a dialog. The font picker opens on the installed family that draws the
 * record's face, and colour, underline and strike-out controls are added only when the choice
 * offers effects. OK gathers the controls into a PickedFont, and MakeChoice writes it into the
 * choice, closing only when the face can be stored. InstallFontDialog registers the dialog as the
 * runner for FontChoice requests, and RemoveFontDialog clears it.
 */
#include "shell/dialogs/FontChoiceDlg.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/clrpicker.h>
#include <wx/fontpicker.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "foundation/DialogSeam.h"
#include "foundation/Prompt.h"
#include "objects/LogFontFields.h"
#include "platform/desktop/DialogButtons.h"
#include "platform/draw/GlyphOutlines.h"
#include "shell/dialogs/DialogRunners.h"

namespace {

constexpr int kRegularWeight = 400;
constexpr double kDefaultPoints = 12.0;

wxString Utf8(const char* text) {
    return wxString::FromUTF8(text);
}

// The installed family that draws the record's face. A Windows face name
// is no family the toolkit lists, and its picker would show none.
std::string ShownFaceOf(const LogFontRecord& record) {
    draw::Font font;
    font.faceName = LogFontFaceName(record);
    font.weight = record.weight;
    font.italic = record.italic != 0;
    // When no outline family draws the face, the record's own face name is shown instead.
    const std::string family = draw::OutlineFamily(font);
    return family.empty() ? font.faceName : family;
}

wxFont FontOf(const LogFontRecord& record, const std::string& face) {
    // A record height of 0 opens the picker at 12 points.
    const double points =
        record.height != 0 ? PointsOfLogFontHeight(record.height) : kDefaultPoints;
    wxFontInfo info(points);
    info.FaceName(wxString::FromUTF8(face));
    info.Italic(record.italic != 0);
    wxFont font(info);
    // A weight of 0 or less shows as the regular weight 400.
    font.SetNumericWeight(record.weight > 0 ? record.weight : kRegularWeight);
    return font;
}

// True only when the dialog ends with OK.
bool RunFontDialog(FontChoice& choice) {
    CFontChoiceDlg dialog(choice, SeamDialogParent());
    return dialog.ShowModal() == wxID_OK;
}

}  // namespace

CFontChoiceDlg::CFontChoiceDlg(FontChoice& choice, wxWindow* parent)
    : wxDialog(parent, wxID_ANY, Utf8("字型")),
      m_choice(choice),
      m_shownFace(ShownFaceOf(choice.font)) {
    // The toolkit lists the fontconfig faces, which are outline fonts.
    m_pFont = new wxFontPickerCtrl(this, kFontPickerId, FontOf(choice.font, m_shownFace));
    // Two columns, with a 6-pixel vertical gap and a 10-pixel horizontal gap.
    auto* grid = new wxFlexGridSizer(2, 6, 10);
    grid->Add(new wxStaticText(this, wxID_ANY, Utf8("字型")), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(m_pFont, 1, wxEXPAND);
    if (choice.effects) {
        const draw::COLORREF colour = choice.colour;
        m_pColour = new wxColourPickerCtrl(
            this, kColourPickerId,
            wxColour(draw::RedOf(colour), draw::GreenOf(colour), draw::BlueOf(colour)));
        m_pUnderline = new wxCheckBox(this, kUnderlineId, Utf8("底線"));
        m_pUnderline->SetValue(choice.font.underline != 0);
        m_pStrikeOut = new wxCheckBox(this, kStrikeOutId, Utf8("刪除線"));
        m_pStrikeOut->SetValue(choice.font.strikeOut != 0);
        grid->Add(new wxStaticText(this, wxID_ANY, Utf8("色彩")), 0, wxALIGN_CENTER_VERTICAL);
        grid->Add(m_pColour);
        // The empty first cells keep both check boxes under the pickers in the second column.
        grid->AddSpacer(0);
        grid->Add(m_pUnderline);
        grid->AddSpacer(0);
        grid->Add(m_pStrikeOut);
    }
    wxSizer* buttons = CreateOkCancelRow(*this);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(grid, 0, wxEXPAND | wxALL, 10);
    sizer->Add(buttons, 0, wxALIGN_RIGHT | wxLEFT | wxRIGHT | wxBOTTOM, 10);
    SetSizerAndFit(sizer);
    Bind(wxEVT_BUTTON, &CFontChoiceDlg::OnOk, this, wxID_OK);
    CentreOnParent();
}

bool CFontChoiceDlg::MakeChoice(const PickedFont& picked, FontChoice& choice,
                                std::string_view shownFace) {
    // Changes go to a working copy, so a refused face leaves the choice untouched.
    LogFontRecord record = choice.font;
    // The face left as the dialog showed it keeps the name the record gave
    // it, byte for byte.
    if (picked.faceName != shownFace && !SetLogFontFaceName(record, picked.faceName)) {
        ShowMessage("這個字型的名稱無法存入設計檔，請選擇其他字型。", PromptButtons::Ok,
                    PromptIcon::Warning);
        return false;
    }
    // The height is taken from the picked points, and a width of 0 is stored.
    record.height = LogFontHeightOfPoints(picked.points);
    record.width = 0;
    record.weight = picked.weight;
    record.italic = picked.italic ? 1 : 0;
    record.underline = picked.underline ? 1 : 0;
    record.strikeOut = picked.strikeOut ? 1 : 0;
    // The whole record and the colour are written only once the face was accepted.
    choice.font = record;
    choice.colour = picked.colour;
    return true;
}

void CFontChoiceDlg::OnOk(wxCommandEvent&) {
    const wxFont font = m_pFont->GetSelectedFont();
    // Underline, strike-out and colour start from the current choice, so they stay as they were
    // when no effects are offered.
    PickedFont picked{font.GetFaceName().utf8_string(),
                      font.GetFractionalPointSize(),
                      font.GetNumericWeight(),
                      font.GetStyle() != wxFONTSTYLE_NORMAL,
                      m_choice.font.underline != 0,
                      m_choice.font.strikeOut != 0,
                      m_choice.colour};
    // Without effects offered the colour, underline and strike-out stay.
    if (m_choice.effects) {
        const wxColour colour = m_pColour->GetColour();
        picked.underline = m_pUnderline->GetValue();
        picked.strikeOut = m_pStrikeOut->GetValue();
        picked.colour = draw::Rgb(colour.Red(), colour.Green(), colour.Blue());
    }
    // A refused face keeps the dialog open after its message.
    if (MakeChoice(picked, m_choice, m_shownFace)) {
        EndModal(wxID_OK);
    }
}

void InstallFontDialog() {
    SetDialogRunner<FontChoice>(RunFontDialog);
}

void RemoveFontDialog() {
    // An empty function leaves no runner registered for font choices.
    SetDialogRunner<FontChoice>({});
}
