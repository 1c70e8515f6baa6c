/*
 * A picker dialog for one value from a CPlanStyleChoice. The value can be chosen by radio button
 * or by clicking a painted sample, and for line styles the width can also be set by slider or
 * typed text. Each change is written straight into the shared choice, and the samples panel is
 * then repainted from it, so the choice is both the dialog's state and its result. Radio ids run
 * up from kFirstRadio in choice order, so an id less kFirstRadio is the choice index. ShowWidth
 * keeps the slider and the width edit in step by rewriting the text from the choice.
 */
#include "plan2d/PlanStyleDlg.h"

#include <wx/button.h>
#include <wx/dcclient.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/slider.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <array>
#include <string>

#include "plan2d/BackBufferPaint.h"
#include "plan2d/PlanStyleChoice.h"
#include "plan2d/PlanStyleSamples.h"
#include "platform/draw/Brush.h"
#include "platform/draw/ImageDrawContext.h"

namespace {

// The back buffer is built at this same size, so one buffer pixel is one panel pixel.
constexpr int kSamplesWidth = 340;
constexpr int kSamplesHeight = 210;
// These labels are indexed by choice index; the direction choices use no label.
constexpr std::array<const char*, 6> kStyleNames = {"樣式一", "樣式二", "樣式三",
                                                    "樣式四", "樣式五", "樣式六"};

wxString Utf8(const char* text) {
    return wxString::FromUTF8(text);
}

// ArrowDirection breaks out to the final return, which also answers any value outside the three
// cases.
const char* CaptionOf(PlanStyleKind kind) {
    switch (kind) {
        case PlanStyleKind::LineStyle:
            return "更改線條樣式";
        case PlanStyleKind::ArrowStyle:
            return "更改箭頭樣式";
        case PlanStyleKind::ArrowDirection:
            break;
    }
    return "更改箭頭方向";
}

}  // namespace

CPlanStyleDlg::CPlanStyleDlg(CPlanStyleChoice& choice, wxWindow* parent)
    : wxDialog(parent, wxID_ANY, Utf8(CaptionOf(choice.Kind()))), m_choice(choice) {
    // In direction mode the radios have no text, and the samples are flanked by the start and end
    // labels instead.
    const bool directions = choice.Kind() == PlanStyleKind::ArrowDirection;
    auto* radios = new wxBoxSizer(wxVERTICAL);
    for (int i = 0; i < choice.Count(); ++i) {
        auto* radio = new wxRadioButton(this, kFirstRadio + i,
                                        directions ? wxString() : Utf8(kStyleNames[size_t(i)]),
                                        wxDefaultPosition, wxDefaultSize, i == 0 ? wxRB_GROUP : 0);
        radios->Add(radio, 0, wxALL, 6);
        m_radios.push_back(radio);
        // Each radio is bound by its own id, which OnRadio turns back into the index.
        Bind(wxEVT_RADIOBUTTON, &CPlanStyleDlg::OnRadio, this, kFirstRadio + i);
    }
    // A value not found among the choices gives a negative index, and the radios are left as
    // created.
    if (const int index = choice.IndexOfValue(choice.Value()); index >= 0) {
        m_radios[size_t(index)]->SetValue(true);
    }

    // The panel's fixed size matches kSamplesWidth by kSamplesHeight, the area the sample drawing
    // fills.
    m_pSamples =
        new wxPanel(this, wxID_ANY, wxDefaultPosition, wxSize(kSamplesWidth, kSamplesHeight));
    // The panel's paint and click events go to the dialog's methods, which read m_choice.
    m_pSamples->Bind(wxEVT_PAINT, &CPlanStyleDlg::OnSamplePaint, this);
    m_pSamples->Bind(wxEVT_LEFT_DOWN, &CPlanStyleDlg::OnSampleClick, this);

    auto* body = new wxBoxSizer(wxHORIZONTAL);
    body->Add(radios, 0, wxALL, 6);
    if (directions) {
        body->Add(new wxStaticText(this, wxID_ANY, Utf8("起點")), 0, wxALIGN_CENTER_VERTICAL);
    }
    body->Add(m_pSamples, 0, wxALL, 6);
    if (directions) {
        body->Add(new wxStaticText(this, wxID_ANY, Utf8("終點")), 0, wxALIGN_CENTER_VERTICAL);
    }

    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(body);
    // Only line styles get the width row. For the other kinds m_pSlider and m_pWidthEdit stay
    // null, and nothing that uses them is bound.
    if (choice.Kind() == PlanStyleKind::LineStyle) {
        auto* width = new wxBoxSizer(wxHORIZONTAL);
        width->Add(new wxStaticText(this, wxID_ANY, Utf8("線寬")), 0,
                   wxALIGN_CENTER_VERTICAL | wxALL, 6);
        // The slider starts at the current width, within kMinWidth to kMaxWidth.
        m_pSlider = new wxSlider(this, kWidthSlider, choice.Width(), CPlanStyleChoice::kMinWidth,
                                 CPlanStyleChoice::kMaxWidth);
        width->Add(m_pSlider, 1, wxEXPAND | wxALL, 6);
        m_pWidthEdit = new wxTextCtrl(this, kWidthEdit);
        width->Add(m_pWidthEdit, 0, wxALL, 6);
        sizer->Add(width, 0, wxEXPAND);
        Bind(wxEVT_SLIDER, &CPlanStyleDlg::OnSlider, this, kWidthSlider);
        // A typed width is taken once the edit is left, or by OK; a text that
        // is no width gives way to the width in use.
        m_pWidthEdit->Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& event) {
            // Skip lets the default focus handling still run.
            event.Skip();
            // The width is read once this focus event has been handled, not inside it.
            CallAfter([this] { TakeTypedWidth(); });
        });
        Bind(
            wxEVT_BUTTON,
            [this](wxCommandEvent& event) {
                // A width typed without leaving the edit is still taken. Skip then lets the
                // dialog's default OK handling close it.
                TakeTypedWidth();
                event.Skip();
            },
            wxID_OK);
        // Fills the edit with the starting width.
        ShowWidth();
    }
    auto* ok = new wxButton(this, wxID_OK, "OK");
    // As the default button, OK is pressed by Enter.
    ok->SetDefault();
    sizer->Add(ok, 0, wxALIGN_RIGHT | wxALL, 6);
    SetSizerAndFit(sizer);
    CentreOnParent();
}

CPlanStyleDlg::~CPlanStyleDlg() = default;

void CPlanStyleDlg::OnRadio(wxCommandEvent& event) {
    // For example, id kFirstRadio + 2 chooses index 2.
    Choose(event.GetId() - kFirstRadio);
}

void CPlanStyleDlg::OnSlider(wxCommandEvent&) {
    // Refresh(false) skips erasing, because the paint handler fills the whole panel anyway.
    m_choice.ChooseWidth(m_pSlider->GetValue());
    ShowWidth();
    m_pSamples->Refresh(false);
}

void CPlanStyleDlg::TakeTypedWidth() {
    // When ChooseWidthText accepts the text, the slider follows the new width. Either way
    // ShowWidth rewrites the edit from the width in use, so refused text is replaced.
    if (m_choice.ChooseWidthText(m_pWidthEdit->GetValue().utf8_string())) {
        m_pSlider->SetValue(m_choice.Width());
        m_pSamples->Refresh(false);
    }
    ShowWidth();
}

void CPlanStyleDlg::OnSampleClick(wxMouseEvent& event) {
    // A negative index means the click hit no sample and changes nothing.
    const int index = m_choice.ChoiceAtSample(event.GetX(), event.GetY());
    if (index >= 0) {
        // The radio is set by hand, because SetValue sends no radio event.
        m_radios[size_t(index)]->SetValue(true);
        Choose(index);
    }
}

void CPlanStyleDlg::OnSamplePaint(wxPaintEvent&) {
    // The wxPaintDC is made on every paint, even while the buffer is being built.
    wxPaintDC dc(m_pSamples);
    // The buffer is created on the first paint and kept for later paints.
    if (!m_pBackBuffer) {
        m_pBackBuffer = std::make_unique<draw::ImageDrawContext>(kSamplesWidth, kSamplesHeight);
    }
    // SaveDC and RestoreDC bracket the drawing, so the pens and brushes the samples select do not
    // carry into the next paint.
    const int level = m_pBackBuffer->SaveDC();
    // A white fill wipes the previous samples before redrawing.
    m_pBackBuffer->FillRect({0, 0, kSamplesWidth, kSamplesHeight},
                            draw::Brush::Solid(draw::Rgb(255, 255, 255)));
    DrawPlanStyleSamples(*m_pBackBuffer, m_choice);
    m_pBackBuffer->RestoreDC(level);
    ShowBackBuffer(dc, *m_pBackBuffer);
}

void CPlanStyleDlg::Choose(int index) {
    // The radio index is mapped to the style value before it is stored.
    m_choice.Choose(m_choice.ValueOfChoice(index));
    m_pSamples->Refresh(false);
}

void CPlanStyleDlg::ShowWidth() {
    // ChangeValue sends no text event, so rewriting the edit does not feed back.
    m_pWidthEdit->ChangeValue(std::to_string(m_choice.Width()));
}
