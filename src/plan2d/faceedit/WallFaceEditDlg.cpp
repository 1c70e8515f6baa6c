/*
 * The wxWidgets front of the face editor. It builds a drawing panel with scroll bars and a column
 * of type, tool, size, position, grid, list and zoom controls, and hands every user action to a
 * CWallFaceEditModel, which holds the editor's state. Each action passes through Act. Act first
 * commits any number edit left pending when an edit lost the focus, then runs the action, then
 * calls ShowModel. ShowModel copies the model back into the controls, the scroll bars and a back
 * buffer that OnPaint copies to the screen. OK and Cancel finish through the model, and m_ended
 * stops any later events from acting.
 */
#include "plan2d/faceedit/WallFaceEditDlg.h"

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/dcclient.h>
#include <wx/listbox.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/scrolbar.h>
#include <wx/sizer.h>
#include <wx/spinbutt.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/tglbtn.h>

#include <charconv>
#include <cmath>
#include <set>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "plan2d/BackBufferPaint.h"
#include "plan2d/PlanCursors.h"
#include "plan2d/faceedit/WallFaceEditPainter.h"
#include "platform/desktop/DialogButtons.h"
#include "platform/desktop/ToolIcon.h"

namespace {

using Model = CWallFaceEditModel;

// The plan cursor number shown over the drawing while the model reports a polygon being closed.
constexpr int kClosingCursor = 118;
// The page step of both scroll bars, in scroll units.
constexpr int kPageStep = 100;
constexpr int kSpinRoom = 10000;

// Both arrays are in Model::Tool order: BindEvents and ShowModel turn index i into Tool(i).
constexpr std::array<const char*, 5> kToolIcons = {"draw-rectangle", "draw-circle", "face-polygon",
                                                   "face-split-horizontal", "face-split-vertical"};
constexpr std::array<const char*, 5> kToolTips = {"矩形", "圓形", "線段", "水平分割線",
                                                  "垂直分割線"};

wxString Utf8(const char* text) {
    return wxString::FromUTF8(text);
}

wxString Utf8(const std::string& text) {
    return wxString::FromUTF8(text);
}

// A number as the C library reads it in the C locale, blanks around it
// allowed; nothing for any other text.
std::optional<float> ParseEditNumber(const std::string& text) {
    const size_t start = text.find_first_not_of(" \t");
    if (start == std::string::npos) {
        return std::nullopt;
    }
    const char* begin = text.data() + start;
    const char* end = text.data() + text.size();
    // from_chars refuses a leading plus, so it is stepped over: "+5" reads as 5.
    if (*begin == '+') {
        ++begin;
    }
    float value = 0.0f;
    const auto [stop, error] = std::from_chars(begin, end, value);
    // No digits, an out-of-range value, inf or nan all give nothing.
    if (error != std::errc() || stop == begin || !std::isfinite(value)) {
        return std::nullopt;
    }
    // Anything but blanks after the number refuses it: "12cm" gives nothing.
    if (std::string_view(stop, size_t(end - stop)).find_first_not_of(" \t") !=
        std::string_view::npos) {
        return std::nullopt;
    }
    return value;
}

void SetLabelIfChanged(wxStaticText* label, const std::string& text) {
    const wxString wanted = Utf8(text);
    if (label->GetLabel() != wanted) {
        label->SetLabel(wanted);
    }
}

void SetEntries(wxComboBox* combo, const std::vector<std::string>& entries) {
    wxArrayString wanted;
    for (const std::string& entry : entries) {
        wanted.Add(Utf8(entry));
    }
    // The combo's entries are rebuilt only when they differ from the model's. ShowModel sets the
    // selection again afterwards.
    if (combo->GetStrings() != wanted) {
        combo->Set(wanted);
    }
}

void SetSelectionIfChanged(wxComboBox* combo, int index) {
    if (combo->GetSelection() != index) {
        combo->SetSelection(index);
    }
}

// Only ever checks a button. The other buttons of its wx radio group are unchecked by wx itself.
void Check(wxRadioButton* radio) {
    if (!radio->GetValue()) {
        radio->SetValue(true);
    }
}

// BindEvents and ShowModel use the selection index directly as the model's enum value, so the
// entries must stay in that enum's order.
wxComboBox* ReadOnlyCombo(wxWindow* parent, int id, std::initializer_list<const char*> entries,
                          int width) {
    wxArrayString texts;
    for (const char* entry : entries) {
        texts.Add(Utf8(entry));
    }
    return new wxComboBox(parent, id, wxString(), wxDefaultPosition, wxSize(width, -1), texts,
                          wxCB_READONLY);
}

}  // namespace

CWallFaceEditDlg::CWallFaceEditDlg(IWallFaceSurface& surface, int face,
                                   IFaceOpeningModels& openings, wxWindow* parent)
    : wxDialog(parent, kDialogId, Utf8("設定門窗\\分割\\挖洞")), m_model(surface, face, openings) {
    BuildControls();
    BindEvents();
    // The model gets the drawing rectangle before it re-applies its own zoom, and only then are
    // the controls filled from it.
    const draw::Rect area = GetDrawingRect();
    m_model.SetDrawingRect(area.left, area.top, area.Width(), area.Height());
    m_model.SetZoom(m_model.GetZoom());
    ShowModel();
    if (parent != nullptr) {
        CentreOnParent();
    }
}

CWallFaceEditDlg::~CWallFaceEditDlg() = default;

// The panel inset by one pixel on each side, which leaves the grey frame PaintBackBuffer paints.
draw::Rect CWallFaceEditDlg::GetDrawingRect() {
    return {1, 1, kDrawingWidth - 1, kDrawingHeight - 1};
}

void CWallFaceEditDlg::BuildControls() {
    auto* columns = new wxBoxSizer(wxHORIZONTAL);
    columns->Add(BuildDrawingColumn(), 0, wxALL, 10);
    columns->Add(BuildSettingsColumn(), 0, wxTOP | wxRIGHT | wxBOTTOM, 10);
    SetSizerAndFit(columns);
}

wxSizer* CWallFaceEditDlg::BuildDrawingColumn() {
    m_pDrawing = new wxPanel(this, kDrawingId, wxDefaultPosition,
                             wxSize(kDrawingWidth, kDrawingHeight), wxBORDER_NONE);
    m_pDrawing->SetMinSize(wxSize(kDrawingWidth, kDrawingHeight));
    // Everything is painted from the back buffer.
    m_pDrawing->SetBackgroundStyle(wxBG_STYLE_PAINT);
    m_pVerticalScroll = new wxScrollBar(this, kVerticalScrollId, wxDefaultPosition,
                                        wxSize(-1, kDrawingHeight), wxSB_VERTICAL);
    m_pHorizontalScroll = new wxScrollBar(this, kHorizontalScrollId, wxDefaultPosition,
                                          wxSize(kDrawingWidth, -1), wxSB_HORIZONTAL);
    // The fixed widths keep the status labels from resizing the layout as their text changes.
    m_pFaceSize = new wxStaticText(this, kFaceSizeId, wxString(), wxDefaultPosition,
                                   wxSize(200, -1), wxST_NO_AUTORESIZE);
    m_pMousePoint = new wxStaticText(this, kMousePointId, wxString(), wxDefaultPosition,
                                     wxSize(120, -1), wxST_NO_AUTORESIZE);
    m_pDragStatus = new wxStaticText(this, kDragStatusId, wxString(), wxDefaultPosition,
                                     wxSize(kDrawingWidth, -1), wxST_NO_AUTORESIZE);

    // A scroll bar the face does not need is hidden where it stands.
    auto* area = new wxFlexGridSizer(2, 0, 0);
    // The two-column grid puts the drawing beside the vertical bar and the horizontal bar under
    // it; the spacer fills the corner cell.
    area->Add(m_pDrawing);
    area->Add(m_pVerticalScroll, 0, wxEXPAND | wxRESERVE_SPACE_EVEN_IF_HIDDEN);
    area->Add(m_pHorizontalScroll, 0, wxEXPAND | wxRESERVE_SPACE_EVEN_IF_HIDDEN);
    area->AddSpacer(0);
    auto* status = new wxBoxSizer(wxHORIZONTAL);
    status->Add(m_pFaceSize, 0, wxRIGHT, 20);
    status->Add(m_pMousePoint);
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(area);
    column->Add(status, 0, wxTOP, 8);
    column->Add(m_pDragStatus, 0, wxTOP, 4);
    return column;
}

wxSizer* CWallFaceEditDlg::BuildSettingsColumn() {
    // Type and tools.
    auto* type = new wxStaticBoxSizer(wxHORIZONTAL, this, Utf8("類型"));
    // These buttons are in Model::ItemType order, which BindEvents and ShowModel rely on.
    const int typeIds[3] = {kTypeDoorWindowId, kTypeSplitId, kTypeHoleId};
    const char* typeNames[3] = {"門窗", "分割", "洞"};
    for (int i = 0; i < 3; ++i) {
        m_pTypes[i] = new wxRadioButton(type->GetStaticBox(), typeIds[i], Utf8(typeNames[i]),
                                        wxDefaultPosition, wxDefaultSize, i == 0 ? wxRB_GROUP : 0);
        type->Add(m_pTypes[i], 0, wxALL, 4);
    }
    auto* tools = new wxBoxSizer(wxHORIZONTAL);
    for (size_t i = 0; i < m_pTools.size(); ++i) {
        m_pTools[i] =
            new wxBitmapToggleButton(this, kFirstToolId + int(i), LoadToolIcon(kToolIcons[i]));
        m_pTools[i]->SetToolTip(Utf8(kToolTips[i]));
        tools->Add(m_pTools[i], 0, wxRIGHT, 4);
    }

    // Size.
    auto* size = new wxStaticBoxSizer(wxVERTICAL, this, Utf8("尺寸"));
    wxWindow* sizeBox = size->GetStaticBox();
    m_pFixedSize = new wxRadioButton(sizeBox, kFixedSizeId, Utf8("固定"), wxDefaultPosition,
                                     wxDefaultSize, wxRB_GROUP);
    m_pFixedSizes = new wxComboBox(sizeBox, kFixedSizeComboId, wxString(), wxDefaultPosition,
                                   wxSize(120, -1), wxArrayString(), wxCB_READONLY);
    m_pCustomSize = new wxRadioButton(sizeBox, kCustomSizeId, Utf8("自訂"));
    // This hidden third button of the size group is checked when the model's size mode is None.
    // That is how both visible choices get cleared, since a wx radio group cannot be left with
    // none checked.
    m_pNoSize = new wxRadioButton(sizeBox, wxID_ANY, wxString());
    m_pNoSize->Hide();
    m_pWidth = new wxTextCtrl(sizeBox, kWidthId, wxString(), wxDefaultPosition, wxSize(70, -1));
    m_pHeight = new wxTextCtrl(sizeBox, kHeightId, wxString(), wxDefaultPosition, wxSize(70, -1));
    m_pSetFixed = new wxButton(sizeBox, kSetFixedId, Utf8("設為固定"));
    m_pDeleteFixed = new wxButton(sizeBox, kDeleteFixedId, Utf8("刪除固定"));
    auto* fixedRow = new wxBoxSizer(wxHORIZONTAL);
    fixedRow->Add(m_pFixedSize, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    fixedRow->Add(m_pFixedSizes, 0, wxALIGN_CENTER_VERTICAL);
    auto* customRow = new wxBoxSizer(wxHORIZONTAL);
    customRow->Add(m_pCustomSize, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    customRow->Add(new wxStaticText(sizeBox, wxID_ANY, Utf8("寬")), 0,
                   wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    customRow->Add(m_pWidth, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    customRow->Add(new wxStaticText(sizeBox, wxID_ANY, Utf8("高")), 0,
                   wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    customRow->Add(m_pHeight, 0, wxALIGN_CENTER_VERTICAL);
    auto* fixedButtons = new wxBoxSizer(wxHORIZONTAL);
    fixedButtons->Add(m_pSetFixed, 0, wxRIGHT, 6);
    fixedButtons->Add(m_pDeleteFixed);
    size->Add(fixedRow, 0, wxALL, 4);
    size->Add(customRow, 0, wxALL, 4);
    size->Add(m_pNoSize);
    size->Add(fixedButtons, 0, wxALL, 4);

    // Position.
    auto* position = new wxStaticBoxSizer(wxVERTICAL, this, Utf8("位置"));
    wxWindow* positionBox = position->GetStaticBox();
    // The entries are in Model::Reference order, because the selection is cast to it.
    m_pReferenceX = ReadOnlyCombo(positionBox, kReferenceXId, {"靠左", "置中", "靠右"}, 90);
    m_pReferenceY = ReadOnlyCombo(positionBox, kReferenceYId, {"靠上", "置中", "靠下"}, 90);
    m_pPosX = new wxTextCtrl(positionBox, kPosXId, wxString(), wxDefaultPosition, wxSize(70, -1));
    m_pPosY = new wxTextCtrl(positionBox, kPosYId, wxString(), wxDefaultPosition, wxSize(70, -1));
    m_pSpinX =
        new wxSpinButton(positionBox, kSpinXId, wxDefaultPosition, wxDefaultSize, wxSP_VERTICAL);
    m_pSpinY =
        new wxSpinButton(positionBox, kSpinYId, wxDefaultPosition, wxDefaultSize, wxSP_VERTICAL);
    // The arrows act through their events, which are vetoed; the range
    // only leaves room to move either way.
    for (wxSpinButton* spin : {m_pSpinX, m_pSpinY}) {
        spin->SetRange(-kSpinRoom, kSpinRoom);
        spin->SetValue(0);
    }
    auto* positionRows = new wxFlexGridSizer(4, 4, 6);
    positionRows->Add(new wxStaticText(positionBox, wxID_ANY, Utf8("水平")), 0,
                      wxALIGN_CENTER_VERTICAL);
    positionRows->Add(m_pReferenceX, 0, wxALIGN_CENTER_VERTICAL);
    positionRows->Add(m_pPosX, 0, wxALIGN_CENTER_VERTICAL);
    positionRows->Add(m_pSpinX, 0, wxALIGN_CENTER_VERTICAL);
    positionRows->Add(new wxStaticText(positionBox, wxID_ANY, Utf8("垂直")), 0,
                      wxALIGN_CENTER_VERTICAL);
    positionRows->Add(m_pReferenceY, 0, wxALIGN_CENTER_VERTICAL);
    positionRows->Add(m_pPosY, 0, wxALIGN_CENTER_VERTICAL);
    positionRows->Add(m_pSpinY, 0, wxALIGN_CENTER_VERTICAL);
    position->Add(positionRows, 0, wxALL, 4);

    // Grid.
    auto* grid = new wxStaticBoxSizer(wxHORIZONTAL, this, Utf8("格點"));
    // The index of the checked grid button is the model's grid index.
    const char* gridNames[4] = {"1公分", "2公分", "5公分", "10公分"};
    for (size_t i = 0; i < m_pGrid.size(); ++i) {
        m_pGrid[i] =
            new wxRadioButton(grid->GetStaticBox(), kFirstGridId + int(i), Utf8(gridNames[i]),
                              wxDefaultPosition, wxDefaultSize, i == 0 ? wxRB_GROUP : 0);
        grid->Add(m_pGrid[i], 0, wxALL, 4);
    }

    // The list and its buttons.
    m_pList = new wxListBox(this, kListId, wxDefaultPosition, wxSize(-1, 140), wxArrayString(),
                            wxLB_EXTENDED | wxLB_HSCROLL);
    // The list allows extended multiple selection; its selected lines go to the model as a set.
    m_pAdd = new wxButton(this, kAddId, Utf8("新增"));
    m_pModify = new wxButton(this, kModifyId, Utf8("修改"));
    m_pDelete = new wxButton(this, kDeleteId, Utf8("刪除"));
    m_pSelectAll = new wxButton(this, kSelectAllId, Utf8("全選"));
    auto* listButtons = new wxBoxSizer(wxHORIZONTAL);
    for (wxButton* button : {m_pAdd, m_pModify, m_pDelete, m_pSelectAll}) {
        listButtons->Add(button, 1, wxRIGHT, 4);
    }

    // Zoom, OK and Cancel.
    m_pZoom = ReadOnlyCombo(this, kZoomId, {"100%", "最適大小"}, 110);
    auto* zoom = new wxBoxSizer(wxHORIZONTAL);
    zoom->Add(new wxStaticText(this, wxID_ANY, Utf8("顯示比例")), 0,
              wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    zoom->Add(m_pZoom);
    wxSizer* closing = CreateOkCancelRow(*this);

    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(type, 0, wxEXPAND);
    column->Add(tools, 0, wxTOP, 6);
    column->Add(size, 0, wxEXPAND | wxTOP, 6);
    column->Add(position, 0, wxEXPAND | wxTOP, 6);
    column->Add(grid, 0, wxEXPAND | wxTOP, 6);
    column->Add(new wxStaticText(this, wxID_ANY, Utf8("清單")), 0, wxTOP, 6);
    column->Add(m_pList, 0, wxEXPAND | wxTOP, 2);
    column->Add(listButtons, 0, wxEXPAND | wxTOP, 4);
    column->Add(zoom, 0, wxTOP, 8);
    // The stretch spacer pushes OK and Cancel to the bottom of the column.
    column->AddStretchSpacer();
    column->Add(closing, 0, wxALIGN_RIGHT | wxTOP, 10);
    return column;
}

// When the pending edit is refused the action is dropped, but ShowModel still runs so the controls
// match the model. CommitPendingEdit also refuses while a commit is under way, so actions raised
// during a commit are dropped.
template <typename Action>
void CWallFaceEditDlg::Act(Action&& action) {
    if (m_ended) {
        return;
    }
    if (CommitPendingEdit()) {
        action();
    }
    ShowModel();
}

void CWallFaceEditDlg::BindEvents() {
    for (int i = 0; i < 3; ++i) {
        m_pTypes[i]->Bind(wxEVT_RADIOBUTTON, [this, i](wxCommandEvent&) {
            Act([&] { m_model.SetType(Model::ItemType(i)); });
        });
    }
    for (size_t i = 0; i < m_pTools.size(); ++i) {
        m_pTools[i]->Bind(wxEVT_TOGGLEBUTTON, [this, i](wxCommandEvent&) {
            Act([&] { m_model.ClickTool(Model::Tool(i)); });
        });
    }
    m_pFixedSize->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) {
        Act([&] { m_model.SetSizeMode(Model::SizeMode::Fixed); });
    });
    m_pCustomSize->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) {
        Act([&] { m_model.SetSizeMode(Model::SizeMode::Custom); });
    });
    m_pFixedSizes->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent&) {
        Act([&] { m_model.SelectFixedSize(m_pFixedSizes->GetSelection()); });
    });
    m_pReferenceX->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent&) {
        Act([&] {
            m_model.SetReference(Model::Axis::X, Model::Reference(m_pReferenceX->GetSelection()));
        });
    });
    m_pReferenceY->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent&) {
        Act([&] {
            m_model.SetReference(Model::Axis::Y, Model::Reference(m_pReferenceY->GetSelection()));
        });
    });
    // The number edits commit when they lose the focus, not on each keystroke.
    for (wxTextCtrl* edit : {m_pWidth, m_pHeight, m_pPosX, m_pPosY}) {
        edit->Bind(wxEVT_KILL_FOCUS, &CWallFaceEditDlg::OnEditKillFocus, this);
    }
    for (wxSpinButton* spin : {m_pSpinX, m_pSpinY}) {
        spin->Bind(wxEVT_SPIN_UP, &CWallFaceEditDlg::OnSpin, this);
        spin->Bind(wxEVT_SPIN_DOWN, &CWallFaceEditDlg::OnSpin, this);
    }
    for (size_t i = 0; i < m_pGrid.size(); ++i) {
        m_pGrid[i]->Bind(wxEVT_RADIOBUTTON, [this, i](wxCommandEvent&) {
            Act([&] { m_model.SetGridIndex(int(i)); });
        });
    }
    m_pList->Bind(wxEVT_LISTBOX, &CWallFaceEditDlg::OnListSelection, this);
    m_pAdd->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Act([&] { m_model.Add(); }); });
    m_pModify->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Act([&] { m_model.Modify(); }); });
    m_pDelete->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Act([&] { m_model.Delete(); }); });
    m_pSelectAll->Bind(wxEVT_BUTTON,
                       [this](wxCommandEvent&) { Act([&] { m_model.SelectAll(); }); });
    m_pSetFixed->Bind(wxEVT_BUTTON,
                      [this](wxCommandEvent&) { Act([&] { m_model.SetAsFixed(); }); });
    m_pDeleteFixed->Bind(wxEVT_BUTTON,
                         [this](wxCommandEvent&) { Act([&] { m_model.DeleteFixed(); }); });
    m_pZoom->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent&) {
        Act([&] { m_model.SetZoom(Model::Zoom(m_pZoom->GetSelection())); });
    });
    // Thumb tracking is not bound, so dragging the thumb reaches the model only on release.
    for (wxScrollBar* bar : {m_pHorizontalScroll, m_pVerticalScroll}) {
        bar->Bind(wxEVT_SCROLL_TOP, &CWallFaceEditDlg::OnScroll, this);
        bar->Bind(wxEVT_SCROLL_BOTTOM, &CWallFaceEditDlg::OnScroll, this);
        bar->Bind(wxEVT_SCROLL_LINEUP, &CWallFaceEditDlg::OnScroll, this);
        bar->Bind(wxEVT_SCROLL_LINEDOWN, &CWallFaceEditDlg::OnScroll, this);
        bar->Bind(wxEVT_SCROLL_PAGEUP, &CWallFaceEditDlg::OnScroll, this);
        bar->Bind(wxEVT_SCROLL_PAGEDOWN, &CWallFaceEditDlg::OnScroll, this);
        bar->Bind(wxEVT_SCROLL_THUMBRELEASE, &CWallFaceEditDlg::OnScroll, this);
    }
    m_pDrawing->Bind(wxEVT_PAINT, &CWallFaceEditDlg::OnPaint, this);
    m_pDrawing->Bind(wxEVT_MOTION, &CWallFaceEditDlg::OnMouse, this);
    m_pDrawing->Bind(wxEVT_LEFT_DOWN, &CWallFaceEditDlg::OnMouse, this);
    // GTK turns the second press of a quick double click into this alone.
    m_pDrawing->Bind(wxEVT_LEFT_DCLICK, &CWallFaceEditDlg::OnMouse, this);
    m_pDrawing->Bind(wxEVT_LEFT_UP, &CWallFaceEditDlg::OnMouse, this);
    m_pDrawing->Bind(wxEVT_LEAVE_WINDOW, &CWallFaceEditDlg::OnMouse, this);
    Bind(wxEVT_SHOW, &CWallFaceEditDlg::OnShow, this);
    // Binding OK and Cancel replaces the default handlers, so both close only through OnOk and
    // OnCancel.
    Bind(wxEVT_BUTTON, &CWallFaceEditDlg::OnOk, this, wxID_OK);
    Bind(wxEVT_BUTTON, &CWallFaceEditDlg::OnCancel, this, wxID_CANCEL);
}

void CWallFaceEditDlg::ShowModel() {
    Check(m_pTypes[int(m_model.GetType())]);
    for (size_t i = 0; i < m_pTools.size(); ++i) {
        const auto tool = Model::Tool(i);
        m_pTools[i]->Enable(m_model.IsToolEnabled(tool));
        // The tool buttons are written only when their state differs. At most the model's current
        // tool ends up pressed.
        if (m_pTools[i]->GetValue() != (m_model.GetTool() == tool)) {
            m_pTools[i]->SetValue(m_model.GetTool() == tool);
        }
    }

    switch (m_model.GetSizeMode()) {
        case Model::SizeMode::Fixed:
            Check(m_pFixedSize);
            break;
        case Model::SizeMode::Custom:
            Check(m_pCustomSize);
            break;
        case Model::SizeMode::None:
            Check(m_pNoSize);
            break;
    }
    // Enabling is set on every call; values and selections are written only when they differ.
    m_pFixedSize->Enable(m_model.IsFixedModeEnabled());
    m_pCustomSize->Enable(m_model.IsCustomModeEnabled());
    SetEntries(m_pFixedSizes, m_model.GetFixedSizes());
    SetSelectionIfChanged(m_pFixedSizes, m_model.GetFixedSizeIndex());
    m_pFixedSizes->Enable(m_model.GetSizeMode() == Model::SizeMode::Fixed);
    m_pSetFixed->Enable(m_model.IsSetFixedEnabled());
    m_pDeleteFixed->Enable(m_model.IsDeleteFixedEnabled());

    ShowEdits();
    SetSelectionIfChanged(m_pReferenceX, int(m_model.GetReference(Model::Axis::X)));
    SetSelectionIfChanged(m_pReferenceY, int(m_model.GetReference(Model::Axis::Y)));
    m_pReferenceX->Enable(m_model.IsReferenceEnabled(Model::Axis::X));
    m_pReferenceY->Enable(m_model.IsReferenceEnabled(Model::Axis::Y));
    m_pSpinX->Enable(m_model.IsSpinEnabled(Model::Axis::X));
    m_pSpinY->Enable(m_model.IsSpinEnabled(Model::Axis::Y));
    Check(m_pGrid[size_t(m_model.GetGridIndex())]);

    ShowList();
    m_pAdd->Enable(m_model.IsAddEnabled());
    m_pModify->Enable(m_model.IsModifyEnabled());
    SetSelectionIfChanged(m_pZoom, int(m_model.GetZoom()));

    SetLabelIfChanged(m_pFaceSize, m_model.GetFaceSizeText());
    SetLabelIfChanged(m_pMousePoint, m_model.GetMousePointText());
    SetLabelIfChanged(m_pDragStatus, m_model.GetDragStatusText());
    // The cursor changes only when the closing state flips; m_closingCursor remembers which cursor
    // was set last.
    if (m_model.IsClosingPolygon() != m_closingCursor) {
        m_closingCursor = m_model.IsClosingPolygon();
        m_pDrawing->SetCursor(m_closingCursor ? GetPlanToolCursor(kClosingCursor)
                                              : wxCursor(wxCURSOR_ARROW));
    }
    // The scroll bars come before the repaint, and the repaint comes last, so the picture shows
    // the final model state.
    ShowScrollBars();
    Repaint();
}

void CWallFaceEditDlg::ShowList() {
    wxArrayString wanted;
    for (const std::string& line : m_model.GetListLines()) {
        wanted.Add(Utf8(line));
    }
    if (m_pList->GetStrings() != wanted) {
        m_pList->Set(wanted);
    }
    // The strings are replaced only when they differ. Each line's selection is then set to match
    // the model's set, line by line.
    const std::set<int>& selected = m_model.GetSelectedLines();
    for (int line = 0; line < int(m_pList->GetCount()); ++line) {
        const bool wantedSelected = selected.count(line) != 0;
        if (m_pList->IsSelected(line) != wantedSelected) {
            if (wantedSelected) {
                m_pList->Select(line);
            } else {
                m_pList->Deselect(line);
            }
        }
    }
}

// The edit being typed in keeps its text until it is committed.
void CWallFaceEditDlg::ShowEdits() {
    const wxWindow* focus = wxWindow::FindFocus();
    for (const Model::Edit edit :
         {Model::Edit::Width, Model::Edit::Height, Model::Edit::PosX, Model::Edit::PosY}) {
        wxTextCtrl* control = EditControl(edit);
        const wxString text = Utf8(m_model.GetEditText(edit));
        // The focused edit is skipped so the text being typed survives. ChangeValue, unlike
        // SetValue, sends no text event.
        if (control != focus && control->GetValue() != text) {
            control->ChangeValue(text);
        }
        control->Enable(m_model.IsEditEnabled(edit));
    }
}

void CWallFaceEditDlg::ShowScrollBars() {
    const draw::Rect area = GetDrawingRect();
    const struct {
        wxScrollBar* bar;
        Model::Axis axis;
        int visible;
    } bars[] = {{m_pHorizontalScroll, Model::Axis::X, area.Width()},
                {m_pVerticalScroll, Model::Axis::Y, area.Height()}};
    // The bar's total range is the model's scroll range plus the visible extent, and the thumb is
    // the visible extent. With width W and a model range of 300, the bar spans W+300 and the thumb
    // positions run 0..300.
    for (const auto& [bar, axis, visible] : bars) {
        const int range = m_model.GetScrollRange(axis);
        const int position = m_model.GetScrollPos(axis);
        // The bar is reset only when its range or position differs, or when it was hidden.
        if (range > 0 && (bar->GetRange() != range + visible ||
                          bar->GetThumbPosition() != position || !bar->IsShown())) {
            bar->SetScrollbar(position, visible, range + visible, kPageStep);
        }
        // A range of 0 hides the bar; wxRESERVE_SPACE_EVEN_IF_HIDDEN keeps its place in the
        // layout.
        bar->Show(range > 0);
    }
}

// The buffer is repainted at once. Refresh(false) then asks for a paint without erasing the panel.
void CWallFaceEditDlg::Repaint() {
    PaintBackBuffer();
    m_pDrawing->Refresh(false);
}

void CWallFaceEditDlg::PaintBackBuffer() {
    // The buffer is made on first use, at the full panel size.
    if (!m_pBackBuffer) {
        m_pBackBuffer = std::make_unique<draw::ImageDrawContext>(kDrawingWidth, kDrawingHeight);
    }
    // A grey frame one pixel wide around the drawing rectangle.
    m_pBackBuffer->FillRect({0, 0, kDrawingWidth, kDrawingHeight},
                            draw::Brush::Solid(draw::Rgb(128, 128, 128)));
    PaintWallFace(*m_pBackBuffer, m_model, GetDrawingRect());
}

// A paint can arrive before any Repaint, so the buffer is built here if it does not exist yet.
void CWallFaceEditDlg::OnPaint(wxPaintEvent&) {
    wxPaintDC dc(m_pDrawing);
    if (!m_pBackBuffer) {
        PaintBackBuffer();
    }
    ShowBackBuffer(dc, *m_pBackBuffer);
}

void CWallFaceEditDlg::OnMouse(wxMouseEvent& event) {
    // The position is in panel pixels; the model converts it using the drawing rectangle it was
    // given.
    const wxPoint at = event.GetPosition();
    const wxEventType type = event.GetEventType();
    if (type == wxEVT_LEFT_DOWN || type == wxEVT_LEFT_DCLICK) {
        // The edit being typed in commits before the click acts.
        m_pDrawing->SetFocus();
        Act([&] { m_model.LeftDown(at.x, at.y); });
    } else if (type == wxEVT_LEFT_UP) {
        Act([&] { m_model.LeftUp(at.x, at.y); });
    } else if (type == wxEVT_LEAVE_WINDOW) {
        Act([&] { m_model.MouseLeave(); });
    } else {
        Act([&] { m_model.MouseMove(at.x, at.y, event.LeftIsDown()); });
    }
    // Skip passes the event on to wx's own handling after the model has acted.
    event.Skip();
}

// The whole current selection goes to the model. If the pending edit is refused, ShowList puts the
// model's selection back.
void CWallFaceEditDlg::OnListSelection(wxCommandEvent&) {
    wxArrayInt selections;
    m_pList->GetSelections(selections);
    const std::set<int> lines(selections.begin(), selections.end());
    Act([&] { m_model.SelectLines(lines); });
}

// The model takes the arrows as a spin with a reversed range reports them:
// the up arrow is a delta of -1, which the model subtracts.
void CWallFaceEditDlg::OnSpin(wxSpinEvent& event) {
    const bool horizontal = event.GetId() == kSpinXId;
    const Model::Axis axis = horizontal ? Model::Axis::X : Model::Axis::Y;
    const Model::Edit position = horizontal ? Model::Edit::PosX : Model::Edit::PosY;
    const int delta = event.GetEventType() == wxEVT_SPIN_UP ? -1 : 1;
    // The arrows move the number typed beside them, which keeps the focus.
    wxTextCtrl* edit = EditControl(position);
    // The arrow counts as acting on the typed number only while that position edit has the focus.
    const bool typing = wxWindow::FindFocus() == edit;
    // The typed text is made pending, so Act commits it before the spin moves it. This is not done
    // inside a commit, where a new pending edit would be wrong.
    if (typing && !m_committing) {
        m_pendingEdit = position;
    }
    Act([&] { m_model.Spin(axis, delta); });
    // ShowEdits leaves the focused edit alone, so the spun value is written into it here.
    if (typing) {
        edit->ChangeValue(Utf8(m_model.GetEditText(position)));
    }
    // The veto leaves the button's own value where it was.
    event.Veto();
}

void CWallFaceEditDlg::OnScroll(wxScrollEvent& event) {
    const Model::Axis axis =
        event.GetOrientation() == wxHORIZONTAL ? Model::Axis::X : Model::Axis::Y;
    // The event's position is the thumb position, which ShowScrollBars set up to run from 0 to the
    // model's scroll range.
    Act([&] { m_model.SetScrollPos(axis, event.GetPosition()); });
}

void CWallFaceEditDlg::OnEditKillFocus(wxFocusEvent& event) {
    // Skip comes first so wx still finishes its own focus handling.
    event.Skip();
    // The message of a refused value takes the focus from the next edit.
    if (m_committing) {
        return;
    }
    const int id = event.GetId();
    // Any id other than the first three is taken as the vertical position edit.
    m_pendingEdit = id == kWidthId    ? Model::Edit::Width
                    : id == kHeightId ? Model::Edit::Height
                    : id == kPosXId   ? Model::Edit::PosX
                                      : Model::Edit::PosY;
    // GTK is still moving the focus; a message box now would fight it.
    CallAfter([this] { Act([] {}); });
}

// Returns true when nothing is pending or the value is accepted. Returns false during another
// commit or when the model refuses the value.
bool CWallFaceEditDlg::CommitPendingEdit() {
    if (m_committing) {
        return false;
    }
    if (!m_pendingEdit) {
        return true;
    }
    const Model::Edit edit = *m_pendingEdit;
    // The pending mark is cleared before committing, so a refused value is not tried again.
    m_pendingEdit.reset();
    wxTextCtrl* control = EditControl(edit);
    // m_committing stays set while the model may show its message. Focus and spin events raised
    // meanwhile then neither mark a new pending edit nor start a second commit.
    m_committing = true;
    // Text that is not a plain number reaches the model as an empty optional.
    const bool accepted =
        m_model.CommitEdit(edit, ParseEditNumber(control->GetValue().utf8_string()));
    m_committing = false;
    if (accepted) {
        return true;
    }
    // After a refusal all four edits, the focused one included, show the model's text again.
    for (const Model::Edit shown :
         {Model::Edit::Width, Model::Edit::Height, Model::Edit::PosX, Model::Edit::PosY}) {
        EditControl(shown)->ChangeValue(Utf8(m_model.GetEditText(shown)));
    }
    // Only width and height take the focus back; a refused position edit just shows the model's
    // text.
    if (edit == Model::Edit::Width || edit == Model::Edit::Height) {
        // Taking the focus back commits nothing: on a face too small for the
        // reset size the two edits would refuse each other in turn.
        m_committing = true;
        control->SetFocus();
        control->SelectAll();
        m_committing = false;
    }
    return false;
}

void CWallFaceEditDlg::OnShow(wxShowEvent& event) {
    // The model is told whenever the dialog is shown or hidden.
    m_model.SetVisible(event.IsShown());
    event.Skip();
}

void CWallFaceEditDlg::OnOk(wxCommandEvent&) {
    // A refused pending edit keeps the dialog open, showing the model's values.
    if (!CommitPendingEdit()) {
        ShowModel();
        return;
    }
    // Set before EndModal, so an Act still queued by CallAfter does nothing.
    m_ended = true;
    // The dialog closes as Cancel when the model's Ok returns false.
    EndModal(m_model.Ok() ? wxID_OK : wxID_CANCEL);
}

void CWallFaceEditDlg::OnCancel(wxCommandEvent&) {
    // The pending text is dropped without being read, and the model undoes the session's changes.
    m_pendingEdit.reset();
    m_ended = true;
    m_model.Cancel();
    EndModal(wxID_CANCEL);
}

wxTextCtrl* CWallFaceEditDlg::EditControl(Model::Edit edit) const {
    switch (edit) {
        case Model::Edit::Width:
            return m_pWidth;
        case Model::Edit::Height:
            return m_pHeight;
        case Model::Edit::PosX:
            return m_pPosX;
        case Model::Edit::PosY:
            // PosY leaves the switch for the return below, which also serves any other value.
            break;
    }
    return m_pPosY;
}
