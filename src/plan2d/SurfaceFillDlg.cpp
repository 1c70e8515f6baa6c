/*
 * Shows the fill dialog for walls, floors and ceilings, and the hatch picker it can open.
 * CSurfaceFillDlg reads its radios and swatches from CSurfaceFillRules and passes each radio
 * choice and double click straight to it, then shows the values again. The sample and the picker
 * paint into off-screen buffers made on first paint and copy them to their panels. CHatchPickerDlg
 * leaves hit-testing and the choice to CHatchPickerRules.
 */
#include "plan2d/SurfaceFillDlg.h"

#include <wx/button.h>
#include <wx/dcclient.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include "plan2d/BackBufferPaint.h"
#include "plan2d/ColourSwatch.h"
#include "platform/desktop/DialogButtons.h"
#include "platform/desktop/TitleRoom.h"
#include "platform/draw/ImageDrawContext.h"

namespace {

// The sample panel and its buffer share this size, and so do the picker panel and its buffer.
constexpr int kSampleWidth = 60;
constexpr int kSampleHeight = 24;
constexpr int kPickerWidth = 260;
constexpr int kPickerHeight = 120;

wxString Utf8(const char* text) {
    return wxString::FromUTF8(text);
}

// Turns the window's background into a draw colour, so the picker's buffer matches the dialog
// around it.
draw::COLORREF BackgroundOf(const wxWindow& window) {
    const wxColour colour = window.GetBackgroundColour();
    return draw::Rgb(colour.Red(), colour.Green(), colour.Blue());
}

}  // namespace

CSurfaceFillDlg::CSurfaceFillDlg(CSurfaceFillRules& rules, wxWindow* parent)
    : wxDialog(parent, CSurfaceFillRules::kDialogId, Utf8("修改結構物件")), m_rules(rules) {
    auto* fill = new wxStaticBoxSizer(wxVERTICAL, this, Utf8("填滿"));
    wxWindow* box = fill->GetStaticBox();
    m_pLineColour = new CColourSwatch(this, CSurfaceFillRules::kLineColourId, 0);
    // The controls in the fill box are children of its static box. The line swatch is a child of
    // the dialog itself.
    m_pFillColour = new CColourSwatch(box, CSurfaceFillRules::kFillColourId, 0);
    m_pPatternColour = new CColourSwatch(box, CSurfaceFillRules::kPatternColourId, 0);
    m_pSample = new wxPanel(box, CSurfaceFillRules::kPatternSampleId, wxDefaultPosition,
                            wxSize(kSampleWidth, kSampleHeight));
    m_pSample->Bind(wxEVT_PAINT, &CSurfaceFillDlg::OnSamplePaint, this);
    // A double click on any of these passes the control's id to the rules, which decide what it
    // edits.
    wxWindow* const editable[] = {m_pLineColour, m_pFillColour, m_pSample, m_pPatternColour};
    for (wxWindow* control : editable) {
        control->Bind(wxEVT_LEFT_DCLICK, &CSurfaceFillDlg::OnDoubleClick, this);
    }

    auto* line = new wxBoxSizer(wxHORIZONTAL);
    line->Add(new wxStaticText(this, wxID_ANY, Utf8("線條顏色")), 0,
              wxALIGN_CENTER_VERTICAL | wxRIGHT, 10);
    line->Add(m_pLineColour);

    auto* grid = new wxFlexGridSizer(2, 6, 10);
    const struct {
        int id;
        const char* label;
        wxWindow* control;
    } rows[] = {{CSurfaceFillRules::kNoFillId, "無", nullptr},
                {CSurfaceFillRules::kColourFillId, "顏色", m_pFillColour},
                {CSurfaceFillRules::kPatternFillId, "樣式", m_pSample}};
    // The no-fill radio starts the group, so the three are exclusive. Each row puts its radio
    // beside its control, or beside a spacer to keep the two-column grid aligned.
    for (const auto& row : rows) {
        auto* radio =
            new wxRadioButton(box, row.id, Utf8(row.label), wxDefaultPosition, wxDefaultSize,
                              row.id == CSurfaceFillRules::kNoFillId ? wxRB_GROUP : 0);
        radio->Bind(wxEVT_RADIOBUTTON, &CSurfaceFillDlg::OnRadio, this);
        grid->Add(radio, 0, wxALIGN_CENTER_VERTICAL);
        if (row.control != nullptr) {
            grid->Add(row.control);
        } else {
            grid->AddSpacer(0);
        }
    }
    grid->Add(new wxStaticText(box, wxID_ANY, Utf8("樣式顏色")), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(m_pPatternColour);
    fill->Add(grid, 0, wxALL, 6);

    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(line, 0, wxALL, 10);
    sizer->Add(fill, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);
    SetSizerAndFit(sizer);
    MakeRoomForTitle(*this);
    ShowValues();
    CentreOnParent();
    Bind(wxEVT_CHAR_HOOK, &CSurfaceFillDlg::OnCharHook, this);
}

CSurfaceFillDlg::~CSurfaceFillDlg() = default;

// Without a Cancel or OK button the toolkit gives Escape nothing to press;
// it closes the dialog as the close box does, keeping what was changed.
void CSurfaceFillDlg::OnCharHook(wxKeyEvent& event) {
    if (event.GetKeyCode() == WXK_ESCAPE) {
        Close();
        return;
    }
    event.Skip();
}

void CSurfaceFillDlg::ShowValues() {
    static constexpr int kRadioIds[] = {CSurfaceFillRules::kNoFillId,
                                        CSurfaceFillRules::kColourFillId,
                                        CSurfaceFillRules::kPatternFillId};
    const int mode = m_rules.GetFillMode();
    // A fill mode outside 0 to 2 leaves the radios as they are. Otherwise the mode indexes the
    // radio ids.
    if (mode >= 0 && mode <= 2) {
        if (auto* radio = dynamic_cast<wxRadioButton*>(FindWindow(kRadioIds[mode]))) {
            radio->SetValue(true);
        }
    }
    m_pLineColour->SetColour(m_rules.GetLineColour());
    m_pFillColour->SetColour(m_rules.GetFillColour());
    m_pPatternColour->SetColour(m_rules.GetPatternColour());
    // Repaints the sample so that a changed hatch style shows.
    m_pSample->Refresh(false);
}

void CSurfaceFillDlg::OnRadio(wxCommandEvent& event) {
    switch (event.GetId()) {
        case CSurfaceFillRules::kNoFillId:
            m_rules.SetFillMode(0);
            break;
        case CSurfaceFillRules::kColourFillId:
            m_rules.SetFillMode(1);
            break;
        // Any other id counts as the pattern radio.
        default:
            m_rules.SetFillMode(2);
            break;
    }
}

void CSurfaceFillDlg::OnDoubleClick(wxMouseEvent& event) {
    // Showing the values again after the edit lets the swatches and the sample follow a newly
    // chosen colour or style.
    m_rules.Edit(event.GetId());
    ShowValues();
}

void CSurfaceFillDlg::OnSamplePaint(wxPaintEvent&) {
    wxPaintDC dc(m_pSample);
    // Made on first paint and reused. Each paint redraws it over its full size from the current
    // style.
    if (!m_pSampleBuffer) {
        m_pSampleBuffer = std::make_unique<draw::ImageDrawContext>(kSampleWidth, kSampleHeight);
    }
    DrawHatchSample(*m_pSampleBuffer, {0, 0, kSampleWidth, kSampleHeight}, m_rules.GetHatchStyle());
    ShowBackBuffer(dc, *m_pSampleBuffer);
}

CHatchPickerDlg::CHatchPickerDlg(CHatchPickerRules& rules, wxWindow* parent)
    : wxDialog(parent, CHatchPickerRules::kDialogId, "Dialog"), m_rules(rules) {
    m_pSamples =
        new wxPanel(this, wxID_ANY, wxDefaultPosition, wxSize(kPickerWidth, kPickerHeight));
    m_pSamples->Bind(wxEVT_PAINT, &CHatchPickerDlg::OnPaint, this);
    m_pSamples->Bind(wxEVT_LEFT_DOWN, &CHatchPickerDlg::OnClick, this);
    m_pSamples->Bind(wxEVT_LEFT_DCLICK, &CHatchPickerDlg::OnDoubleClick, this);
    wxSizer* buttons = CreateOkCancelRow(*this);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(m_pSamples, 0, wxALL, 6);
    sizer->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 10);
    SetSizerAndFit(sizer);
    CentreOnParent();
}

CHatchPickerDlg::~CHatchPickerDlg() = default;

void CHatchPickerDlg::OnClick(wxMouseEvent& event) {
    // Repaints only when the rules took the click.
    if (m_rules.Click(event.GetX(), event.GetY())) {
        m_pSamples->Refresh(false);
    }
}

void CHatchPickerDlg::OnDoubleClick(wxMouseEvent& event) {
    // A double click closes with OK only when it lands where the rules take it.
    if (m_rules.Click(event.GetX(), event.GetY())) {
        EndModal(wxID_OK);
    }
}

void CHatchPickerDlg::OnPaint(wxPaintEvent&) {
    wxPaintDC dc(m_pSamples);
    if (!m_pBackBuffer) {
        m_pBackBuffer = std::make_unique<draw::ImageDrawContext>(kPickerWidth, kPickerHeight);
    }
    const draw::COLORREF background = BackgroundOf(*this);
    // The buffer is cleared to the dialog's background before the samples are drawn.
    m_pBackBuffer->FillRect({0, 0, kPickerWidth, kPickerHeight}, draw::Brush::Solid(background));
    DrawHatchSamples(*m_pBackBuffer, m_rules, background);
    ShowBackBuffer(dc, *m_pBackBuffer);
}
