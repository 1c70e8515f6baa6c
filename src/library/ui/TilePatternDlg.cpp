/*
 * Builds the modeless tile pattern dialog around a CTilePatternEditor that it owns, with the
 * canvas frame, two scroll bars and a settings column. The controls mirror the editor's
 * TilePatternFields. Each control event reads every control into the fields, runs one editor
 * action, writes the fields back into the controls and repaints the canvas. While ShowFields
 * writes, m_showing makes any control event return without effect, so writing back never starts
 * another round. The pointer over the dialog outside the canvas is turned into canvas points and
 * handed to the editor only in edit mode.
 */
#include "library/ui/TilePatternDlg.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dcclient.h>
#include <wx/radiobut.h>
#include <wx/scrolbar.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "foundation/ColourChoice.h"
#include "foundation/DialogSeam.h"
#include "library/tiles/TilePatternEditor.h"
#include "library/ui/SpellView.h"

namespace {

constexpr int kScrollBarThickness = 18;

template <class T>
T* Control(wxWindow& dialog, int id) {
    return static_cast<T*>(dialog.FindWindow(id));
}

// Reads the value as COLORREF: the low byte is red, the next byte green, the third blue. For
// example, 0x00FF0000 gives blue 255.
wxColour ColourOf(std::uint32_t colourRef) {
    return wxColour(colourRef & 0xFF, (colourRef >> 8) & 0xFF, (colourRef >> 16) & 0xFF);
}

}  // namespace

CTilePatternDlg::CTilePatternDlg(wxWindow* parent, LibraryPlacement& placement)
    : wxDialog(parent, wxID_ANY, "拼花編輯", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE),
      m_editor(std::make_unique<tiles::CTilePatternEditor>(placement)) {
    BuildControls();
    BindControls();
    ShowFields();
}

CTilePatternDlg::~CTilePatternDlg() = default;

CSpellView* CTilePatternDlg::GetView() const {
    return m_frame->GetView();
}

void CTilePatternDlg::BuildControls() {
    // Two columns: frame then vertical bar, horizontal bar then a spacer for the corner, so each
    // bar runs along one side of the canvas.
    auto* canvas = new wxFlexGridSizer(2, 0, 0);
    // The frame's change callback keeps the settings in step with edits made on the canvas.
    m_frame = new CSpellFrame(this, kFrame, *m_editor, [this] { ShowFields(); });
    m_vertical = new wxScrollBar(this, kVerticalScroll, wxDefaultPosition,
                                 wxSize(kScrollBarThickness, -1), wxSB_VERTICAL);
    m_horizontal = new wxScrollBar(this, kHorizontalScroll, wxDefaultPosition,
                                   wxSize(-1, kScrollBarThickness), wxSB_HORIZONTAL);
    canvas->Add(m_frame);
    canvas->Add(m_vertical, 0, wxEXPAND);
    canvas->Add(m_horizontal, 0, wxEXPAND);
    canvas->AddSpacer(kScrollBarThickness);

    const auto edit = [this](int id) {
        // Every number edit starts at "0" until ShowFields writes the editor's values.
        return new wxTextCtrl(this, id, "0", wxDefaultPosition, wxSize(70, -1));
    };
    const auto label = [this](const char* text) { return new wxStaticText(this, wxID_ANY, text); };
    // Only the first radio of each row starts a group, so each row's radios exclude only one
    // another.
    const auto radio = [this](int id, const char* text, bool first) {
        return new wxRadioButton(this, id, text, wxDefaultPosition, wxDefaultSize,
                                 first ? wxRB_GROUP : 0);
    };
    const auto button = [this](int id, const char* text) {
        return new wxButton(this, id, text, wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
    };
    const auto row = [](std::initializer_list<wxWindow*> windows) {
        auto* sizer = new wxBoxSizer(wxHORIZONTAL);
        for (wxWindow* w : windows) {
            sizer->Add(w, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
        }
        return sizer;
    };

    auto* settings = new wxBoxSizer(wxVERTICAL);
    settings->Add(row({label("X :"), edit(kTileX), label("Y :"), edit(kTileY)}), 0, wxBOTTOM, 4);
    m_swatch = new wxWindow(this, kSeamColour, wxDefaultPosition, wxSize(40, 20), wxBORDER_SIMPLE);
    m_swatch->SetToolTip("按兩下選擇縫的顏色");
    settings->Add(row({new wxCheckBox(this, kSeams, "加縫"), m_swatch}), 0, wxBOTTOM, 4);
    settings->Add(row({label("上下 :"), edit(kUpDownSeam), label("左右 :"), edit(kLeftRightSeam)}),
                  0, wxBOTTOM, 4);
    settings->Add(row({radio(kAlignCentre, "置中", true), radio(kAlignTopLeft, "左上", false)}), 0,
                  wxBOTTOM, 4);
    settings->Add(row({label("寬 :"), edit(kTileWidth), label("高 :"), edit(kTileHeight)}), 0,
                  wxBOTTOM, 4);
    settings->Add(
        row({radio(kArrangeHorizontal, "水平", true), radio(kArrangeVertical, "垂直", false),
             radio(kArrangeDiagonal, "對角", false), button(kNext, "下一個")}),
        0, wxBOTTOM, 4);
    settings->Add(row({new wxCheckBox(this, kOffsetOn, "位移"), edit(kOffset), button(kHalf, "1/2"),
                       button(kThird, "1/3"), button(kQuarter, "1/4")}),
                  0, wxBOTTOM, 4);
    settings->Add(row({radio(kModeEdit, "編輯", true), radio(kModePreview, "拼貼預覽", false)}), 0,
                  wxBOTTOM, 4);
    auto* zoom = new wxChoice(this, kZoom);
    for (const char* text : {"X1", "X2", "X3", "X4"}) {
        zoom->Append(text);
    }
    settings->Add(row({label("放大倍數 :"), zoom}), 0, wxBOTTOM, 4);
    // The output size is always the pattern's own: the choice is shown
    // as the editor has it, but offers nothing.
    settings->Add(row({radio(kSizeAuto, "自動", true), radio(kSizeManual, "手動", false)}), 0,
                  wxBOTTOM, 4);
    settings->Add(row({button(kClear, "清除"), button(kLoad, "載入"), button(kSave, "存檔"),
                       button(kApply, "套用"), button(kClose, "關閉")}));
    // Load and the two size radios stay disabled; ShowFields still sets the size radios' values.
    for (int id : {kLoad, kSizeAuto, kSizeManual}) {
        FindWindow(id)->Disable();
    }

    auto* top = new wxBoxSizer(wxHORIZONTAL);
    top->Add(canvas, 0, wxALL, 8);
    top->Add(settings, 0, wxALL, 8);
    // Sizes the dialog to fit its content.
    SetSizerAndFit(top);
}

void CTilePatternDlg::BindControls() {
    // Wraps each action in the same round: ignore the event while showing, read the controls, act,
    // show the fields, repaint.
    const auto on = [this](const wxEventTypeTag<wxCommandEvent>& type, int id, auto action) {
        Bind(
            type,
            [this, action](wxCommandEvent&) {
                if (m_showing) {
                    return;
                }
                ReadControls();
                action();
                ShowFields();
                RefreshView();
            },
            id);
    };
    auto& editor = *m_editor;
    on(wxEVT_BUTTON, kClear, [&editor] { editor.ClearTiles(); });
    on(wxEVT_BUTTON, kSave, [&editor] { editor.SavePattern(); });
    on(wxEVT_BUTTON, kApply, [&editor] { editor.Apply(); });
    // 0, 1 and 2 match how ReadControls and ShowFields map the three arrangement radios.
    on(wxEVT_RADIOBUTTON, kArrangeHorizontal, [&editor] { editor.SetArrangement(0); });
    on(wxEVT_RADIOBUTTON, kArrangeVertical, [&editor] { editor.SetArrangement(1); });
    on(wxEVT_RADIOBUTTON, kArrangeDiagonal, [&editor] { editor.SetArrangement(2); });
    on(wxEVT_BUTTON, kHalf, [&editor] { editor.SetOffsetFraction(0.5f); });
    on(wxEVT_BUTTON, kThird, [&editor] { editor.SetOffsetFraction(1.0f / 3.0f); });
    on(wxEVT_BUTTON, kQuarter, [&editor] { editor.SetOffsetFraction(0.25f); });
    on(wxEVT_BUTTON, kNext, [&editor] { editor.NextNotch(); });
    on(wxEVT_RADIOBUTTON, kModeEdit, [&editor] { editor.SetMode(0); });
    on(wxEVT_RADIOBUTTON, kModePreview, [&editor] { editor.SetMode(1); });
    // The zoom is not part of ReadControls; it reaches the editor only here, as the choice index 0
    // to 3.
    on(wxEVT_CHOICE, kZoom,
       [this, &editor] { editor.SetZoom(Control<wxChoice>(*this, kZoom)->GetSelection()); });
    // Empty actions: the round alone copies the changed control into the fields and shows the
    // result.
    for (int id : {kSeams, kOffsetOn}) {
        on(wxEVT_CHECKBOX, id, [] {});
    }
    for (int id : {kAlignCentre, kAlignTopLeft}) {
        on(wxEVT_RADIOBUTTON, id, [] {});
    }
    for (int id : {kUpDownSeam, kLeftRightSeam, kTileX, kTileY, kTileWidth, kTileHeight, kOffset}) {
        on(wxEVT_TEXT, id, [] {});
    }
    // Close and the window's close box only hide the dialog, so the editor and its pattern survive
    // and the dialog can be shown again.
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { Hide(); }, kClose);
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { Hide(); });
    // Every scroll step, drag or page goes through OnScroll, which reads both thumbs whichever bar
    // moved.
    for (wxScrollBar* bar : {m_vertical, m_horizontal}) {
        bar->Bind(wxEVT_SCROLL_CHANGED, &CTilePatternDlg::OnScroll, this);
        bar->Bind(wxEVT_SCROLL_THUMBTRACK, &CTilePatternDlg::OnScroll, this);
        bar->Bind(wxEVT_SCROLL_LINEUP, &CTilePatternDlg::OnScroll, this);
        bar->Bind(wxEVT_SCROLL_LINEDOWN, &CTilePatternDlg::OnScroll, this);
        bar->Bind(wxEVT_SCROLL_PAGEUP, &CTilePatternDlg::OnScroll, this);
        bar->Bind(wxEVT_SCROLL_PAGEDOWN, &CTilePatternDlg::OnScroll, this);
    }
    // The swatch has no content of its own; it is painted entirely in the current seam colour.
    m_swatch->Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
        wxPaintDC dc(m_swatch);
        dc.SetBackground(wxBrush(ColourOf(m_editor->Fields().seamColour)));
        dc.Clear();
    });
    m_swatch->Bind(wxEVT_LEFT_DCLICK, [this](wxMouseEvent&) { OnSeamColour(); });
    // These events come from the dialog's own client area, outside its child windows, such as the
    // space around the canvas.
    Bind(wxEVT_LEFT_UP, [this](wxMouseEvent&) { OnLButtonUp(); });
    Bind(wxEVT_MOTION, [this](wxMouseEvent& event) {
        FollowPointer(event.GetX(), event.GetY(), event.LeftIsDown());
    });
}

void CTilePatternDlg::OnLButtonUp() {
    // Does nothing in preview mode (mode 1).
    if (m_editor->Fields().mode != 0) {
        return;
    }
    m_editor->LeftUp();
    ShowFields();
    RefreshView();
}

void CTilePatternDlg::OnDocumentUpdate(int /*hint*/) {
    RefreshView();
}

wxPoint CTilePatternDlg::ToCanvas(int x, int y) const {
    const CSpellView* view = m_frame->GetView();
    // Through screen coordinates, since the view sits inside the frame and has its own origin. If
    // the view's origin were at (10, 10) of this window, (3, 20) would become (-7, 10).
    return view->ScreenToClient(ClientToScreen(wxPoint(x, y)));
}

void CTilePatternDlg::DropLibraryEntry(int x, int y) {
    const wxPoint at = ToCanvas(x, y);
    // Only in edit mode and left of or above the canvas does the drop go to the editor, which gets
    // the negative coordinates. Otherwise it is handled as a button release.
    if (m_editor->Fields().mode == 0 && (at.x < 0 || at.y < 0)) {
        m_editor->DropAt(at.x, at.y);
        ShowFields();
        RefreshView();
    } else {
        OnLButtonUp();
    }
}

int CTilePatternDlg::GetLibraryDragCursor(int x, int y) {
    // The drag is followed as if the left button were held; the cursor returned is always 0.
    FollowPointer(x, y, true);
    return 0;
}

void CTilePatternDlg::FollowPointer(int x, int y, bool leftDown) {
    // Left of or above the canvas the position reads as its edge, and a
    // dragged tile stops there.
    const wxPoint at = ToCanvas(x, y);
    // Anywhere else, and always in preview mode, the pointer is ignored here.
    if (m_editor->Fields().mode == 0 && (at.x < 0 || at.y < 0)) {
        m_editor->MouseMove(at.x, at.y, leftDown);
        ShowFields();
        RefreshView();
    }
}

void CTilePatternDlg::OnSeamColour() {
    // The colour is kept only in the fields, not in a control, so ReadControls never overwrites
    // it.
    ColourChoice choice{m_editor->Fields().seamColour};
    // On cancel the fields and the swatch are left as they were.
    if (RunDialog(choice)) {
        m_editor->Fields().seamColour = choice.colour;
        m_swatch->Refresh();
    }
}

void CTilePatternDlg::OnScroll(wxScrollEvent& /*event*/) {
    // Horizontal first, then vertical.
    m_editor->SetScroll(m_horizontal->GetThumbPosition(), m_vertical->GetThumbPosition());
    RefreshView();
}

void CTilePatternDlg::ReadControls() {
    tiles::TilePatternFields& f = m_editor->Fields();
    // Text fields are copied as the UTF-8 strings typed, with no parsing here.
    const auto text = [this](int id) {
        return Control<wxTextCtrl>(*this, id)->GetValue().utf8_string();
    };
    const auto checked = [this](int id) { return Control<wxCheckBox>(*this, id)->GetValue(); };
    const auto chosen = [this](int id) { return Control<wxRadioButton>(*this, id)->GetValue(); };
    f.x = text(kTileX);
    f.y = text(kTileY);
    f.seams = checked(kSeams);
    f.upDownSeam = text(kUpDownSeam);
    f.leftRightSeam = text(kLeftRightSeam);
    f.seamAlignment = chosen(kAlignTopLeft) ? 1 : 0;
    f.width = text(kTileWidth);
    f.height = text(kTileHeight);
    // Diagonal is tested before vertical; with neither chosen the arrangement is horizontal (0).
    f.arrangement = chosen(kArrangeDiagonal) ? 2 : chosen(kArrangeVertical) ? 1 : 0;
    f.offsetOn = checked(kOffsetOn);
    f.offset = text(kOffset);
    f.mode = chosen(kModePreview) ? 1 : 0;
}

// Writes from the fields into the controls only; the editor is not changed. m_showing stays set
// until the end so that events raised meanwhile are ignored.
void CTilePatternDlg::ShowFields() {
    m_showing = true;
    const tiles::TilePatternFields& f = m_editor->Fields();
    const auto setText = [this](int id, const std::string& value) {
        auto* edit = Control<wxTextCtrl>(*this, id);
        // Skips equal text, so the edit being typed in keeps its caret. ChangeValue sends no text
        // event.
        if (edit->GetValue().utf8_string() != value) {
            edit->ChangeValue(wxString::FromUTF8(value));
        }
    };
    setText(kTileX, f.x);
    setText(kTileY, f.y);
    setText(kUpDownSeam, f.upDownSeam);
    setText(kLeftRightSeam, f.leftRightSeam);
    setText(kTileWidth, f.width);
    setText(kTileHeight, f.height);
    setText(kOffset, f.offset);
    Control<wxCheckBox>(*this, kSeams)->SetValue(f.seams);
    Control<wxCheckBox>(*this, kOffsetOn)->SetValue(f.offsetOn);
    Control<wxRadioButton>(*this, f.seamAlignment == 1 ? kAlignTopLeft : kAlignCentre)
        ->SetValue(true);
    const int arrangement[] = {kArrangeHorizontal, kArrangeVertical, kArrangeDiagonal};
    // The index is the arrangement itself, so it must be 0, 1 or 2.
    Control<wxRadioButton>(*this, arrangement[f.arrangement])->SetValue(true);
    Control<wxRadioButton>(*this, f.mode == 1 ? kModePreview : kModeEdit)->SetValue(true);
    Control<wxChoice>(*this, kZoom)->SetSelection(f.zoomIndex);
    for (int id : {kOffsetOn, kOffset, kHalf, kThird, kQuarter}) {
        FindWindow(id)->Enable(m_editor->OffsetControlsEnabled());
    }
    FindWindow(kNext)->Enable(m_editor->NextEnabled());
    const int range = m_editor->ScrollRange();
    // Thumb size 1 and range range + 1 allow positions 0 to range; for a range of 10, positions 0
    // to 10. The page step is 40.
    m_horizontal->SetScrollbar(m_editor->ScrollX(), 1, range + 1, 40);
    m_vertical->SetScrollbar(m_editor->ScrollY(), 1, range + 1, 40);
    m_horizontal->Show(m_editor->ScrollBarsShown());
    m_vertical->Show(m_editor->ScrollBarsShown());
    // Repainted in case the seam colour changed.
    m_swatch->Refresh();
    m_showing = false;
}

void CTilePatternDlg::RefreshView() {
    // Only marks the view for repainting; the paint happens later.
    m_frame->GetView()->Refresh();
}
