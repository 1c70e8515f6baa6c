/*
 * Builds the print settings window and keeps it a view over CPrintInfoRules. The constructor opens
 * the rules and fills each control from them. Every control event hands its choice to the rules,
 * and the scale and paper choices then read back what the rules settled on instead of keeping the
 * clicked item. OK, Cancel and the title bar's close end the session by closing or cancelling the
 * rules and then hiding the window, so the same object serves the next showing. The checkboxes
 * write straight through to the rules.
 */
#include "shell/printing/PrintInfoDlg.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "foundation/TextFormat.h"

namespace {

wxString Text(const char* utf8) {
    return wxString::FromUTF8(utf8);
}

}  // namespace

CPrintInfoDlg::CPrintInfoDlg(wxWindow* parent, CHousDoc& doc)
    : wxDialog(parent, CPrintInfoRules::kDialogId, Text("列印資訊設定")),
      m_doc(doc),
      m_plan(doc),
      m_rules(doc, m_plan) {
    // The controls must exist before the rules' values can be shown in them, and the rules must be
    // open before they are read.
    CreateControls();
    m_rules.Open();
    ShowScale();
    m_pGrid->SetValue(m_rules.GetGrid());
    m_pRuler->SetValue(m_rules.GetRuler());
    m_pSelectionOnly->SetValue(m_rules.GetSelectionOnly());
    // ChangeValue sets the field without raising a text event; the typed frame name reaches the
    // rules only through Close.
    m_pFrameFile->ChangeValue(wxString::FromUTF8(m_rules.GetFrameName()));
    for (const std::string& name : m_rules.GetPaperNames()) {
        m_pPaper->Append(wxString::FromUTF8(name));
    }
    // Runs after the paper names are appended, because a string selection finds only items that
    // are already in the choice.
    ShowPaperSettings();
    // Runs last, so the window's minimum size covers every control and label.
    GetSizer()->SetSizeHints(this);
}

void CPrintInfoDlg::CreateControls() {
    m_pScale = new wxChoice(this, kScaleId);
    // The preset scales take item indices 0 upward in their order, and "自訂" comes after them.
    // ChooseScale receives that index, and GetScaleItem selects by it.
    for (const int denominator : CPrintInfoRules::kPresetDenominators) {
        m_pScale->Append(wxString::FromUTF8(FormatString("1:%d", denominator)));
    }
    m_pScale->Append(Text("自訂"));
    m_pCustomScale =
        new wxStaticText(this, kCustomScaleTextId, wxString(), wxDefaultPosition, wxSize(90, -1));
    m_pRuler = new wxCheckBox(this, kRulerId, Text("顯示尺規"));
    m_pGrid = new wxCheckBox(this, kGridId, Text("顯示格線"));
    m_pFrameFile =
        new wxTextCtrl(this, kFrameFileId, wxString(), wxDefaultPosition, wxSize(160, -1));
    m_pPaper = new wxChoice(this, kPaperId, wxDefaultPosition, wxSize(220, -1));
    m_pOrientation = new wxChoice(this, kOrientationId);
    m_pOrientation->Append(Text("直印"));
    m_pOrientation->Append(Text("橫印"));
    m_pSelectionOnly =
        new wxCheckBox(this, kSelectionOnlyId, Text("使用2D選取列印 (只列印選取物件)"));

    // Three columns, filled row by row: scale label, choice and custom text; ruler, grid and a
    // spacer; frame button, frame field and clear; paper label, choice and a spacer; orientation
    // label, choice and reset. The spacers keep each later control in its column.
    auto* grid = new wxFlexGridSizer(3, wxSize(8, 6));
    grid->Add(new wxStaticText(this, wxID_ANY, Text("比例尺")), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(m_pScale);
    grid->Add(m_pCustomScale, 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(m_pRuler, 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(m_pGrid, 0, wxALIGN_CENTER_VERTICAL);
    grid->AddSpacer(0);
    grid->Add(new wxButton(this, kChooseFrameId, Text("選擇圖框")));
    grid->Add(m_pFrameFile, 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(new wxButton(this, kClearFrameId, Text("清除")));
    grid->Add(new wxStaticText(this, wxID_ANY, Text("紙張大小")), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(m_pPaper);
    grid->AddSpacer(0);
    grid->Add(new wxStaticText(this, wxID_ANY, Text("列印方向")), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(m_pOrientation);
    grid->Add(new wxButton(this, kResetPaperPositionId, Text("圖紙位置歸零")));

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    auto* close = new wxButton(this, wxID_OK, Text("關閉"));
    buttons->Add(close, 0, wxRIGHT, 10);
    buttons->Add(new wxButton(this, wxID_CANCEL, Text("取消")));
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(grid, 0, wxALL, 10);
    sizer->Add(m_pSelectionOnly, 0, wxLEFT | wxRIGHT, 10);
    sizer->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 10);
    SetSizer(sizer);
    // Makes Enter press the close button, which closes the rules like OK.
    close->SetDefault();

    Bind(wxEVT_CHOICE, &CPrintInfoDlg::OnScale, this, kScaleId);
    Bind(
        wxEVT_CHECKBOX, [this](wxCommandEvent& event) { m_rules.SetRuler(event.IsChecked()); },
        kRulerId);
    Bind(
        wxEVT_CHECKBOX, [this](wxCommandEvent& event) { m_rules.SetGrid(event.IsChecked()); },
        kGridId);
    Bind(
        wxEVT_CHECKBOX,
        [this](wxCommandEvent& event) { m_rules.SetSelectionOnly(event.IsChecked()); },
        kSelectionOnlyId);
    Bind(wxEVT_BUTTON, &CPrintInfoDlg::OnChooseFrame, this, kChooseFrameId);
    Bind(wxEVT_BUTTON, &CPrintInfoDlg::OnClearFrame, this, kClearFrameId);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { m_rules.ResetPaperPosition(); },
        kResetPaperPositionId);
    Bind(wxEVT_CHOICE, &CPrintInfoDlg::OnPaper, this, kPaperId);
    Bind(wxEVT_CHOICE, &CPrintInfoDlg::OnOrientation, this, kOrientationId);
    // Handled here without Skip, so the dialog's own OK and Cancel handling does not run; the
    // window only hides.
    Bind(wxEVT_BUTTON, &CPrintInfoDlg::OnOk, this, wxID_OK);
    Bind(wxEVT_BUTTON, &CPrintInfoDlg::OnCancel, this, wxID_CANCEL);
    Bind(wxEVT_CLOSE_WINDOW, &CPrintInfoDlg::OnClose, this);
}

void CPrintInfoDlg::ShowScale() {
    // Both fields are re-read together, so the custom text follows whichever item the rules
    // report.
    m_pScale->SetSelection(m_rules.GetScaleItem());
    m_pCustomScale->SetLabel(wxString::FromUTF8(m_rules.GetCustomScaleText()));
}

void CPrintInfoDlg::ShowPaperSettings() {
    m_pPaper->SetStringSelection(wxString::FromUTF8(m_rules.GetPaperName()));
    m_pOrientation->SetSelection(m_rules.GetOrientationItem());
}

void CPrintInfoDlg::ShowSelectionOnly(bool on) {
    m_pSelectionOnly->SetValue(on);
}

void CPrintInfoDlg::OnScale(wxCommandEvent&) {
    m_rules.ChooseScale(m_pScale->GetSelection());
    ShowScale();
}

void CPrintInfoDlg::OnChooseFrame(wxCommandEvent&) {
    m_rules.ChooseFrameFile();
    m_pFrameFile->ChangeValue(wxString::FromUTF8(m_rules.GetFrameName()));
}

void CPrintInfoDlg::OnClearFrame(wxCommandEvent&) {
    m_rules.ClearFrame();
    m_pFrameFile->ChangeValue(wxString());
}

void CPrintInfoDlg::OnPaper(wxCommandEvent&) {
    m_rules.ChoosePaper(m_pPaper->GetStringSelection().utf8_string());
    // The choice is re-shown from the rules, so it reflects the printer's paper after the change.
    ShowPaperSettings();
}

void CPrintInfoDlg::OnOrientation(wxCommandEvent&) {
    m_rules.ChooseOrientation(m_pOrientation->GetSelection());
    // Re-shows the paper as well, because the rules may have changed the printer with the
    // orientation.
    ShowPaperSettings();
}

void CPrintInfoDlg::OnOk(wxCommandEvent&) {
    // Passes the frame field's current text, so a name typed by hand is taken only on OK.
    m_rules.Close(m_pFrameFile->GetValue().utf8_string());
    Hide();
}

void CPrintInfoDlg::OnCancel(wxCommandEvent&) {
    m_rules.Cancel();
    // The field goes back to the rules' name after the cancel, dropping any typing in it.
    m_pFrameFile->ChangeValue(wxString::FromUTF8(m_rules.GetFrameName()));
    Hide();
}

// Closing from the title bar cancels; the window stays for the next showing.
void CPrintInfoDlg::OnClose(wxCloseEvent& event) {
    // When the close cannot be vetoed, Skip lets the default handling destroy the window.
    if (!event.CanVeto()) {
        event.Skip();
        return;
    }
    event.Veto();
    m_rules.Cancel();
    m_pFrameFile->ChangeValue(wxString::FromUTF8(m_rules.GetFrameName()));
    Hide();
}
