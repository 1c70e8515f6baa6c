#include "view3d/BrowsePathBar.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dcclient.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/slider.h>
#include <wx/spinbutt.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "foundation/DecimalText.h"
#include "foundation/TextFormat.h"
#include "view3d/BrowsePointFile.h"

namespace bb = browse_bar;

namespace {

// The bar is sized for a path of up to this many points, and for the
// longest seconds a point holds, so that neither field is cut.
constexpr int kMostSizedPoints = 100000;

// The text with every digit made the widest one.
std::string WithWidestDigits(std::string text) {
    std::replace_if(
        text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }, '8');
    return text;
}

wxString ToWx(std::string_view text) {
    return wxString::FromUTF8(text.data(), text.size());
}

// The thumbnail area of a frame; the frames are drawn around it.
constexpr int kSlotWidth = 80;
constexpr int kSlotHeight = 64;
constexpr int kFrameMargin = 3;
// A spin that never reaches its ends, so that both arrows always step.
constexpr int kSpinMiddle = 50;

// The clicks the bar and its frames answer.
const std::array<wxEventTypeTag<wxMouseEvent>, 5> kMouseEvents = {
    wxEVT_LEFT_DOWN, wxEVT_LEFT_UP, wxEVT_LEFT_DCLICK, wxEVT_RIGHT_DOWN, wxEVT_RIGHT_UP};

const wxColour kFixedRed(255, 0, 0);
const wxColour kCurrentGreen(0, 250, 0);
const wxColour kFrameGrey(180, 180, 180);

}  // namespace

// One thumbnail frame: the point's picture, its number, and the frames
// that mark the current and the fixed point.
class CBrowsePathSlot : public wxWindow {
public:
    CBrowsePathSlot(CBrowsePathBar* bar, int slot)
        : wxWindow(bar, bb::kFirstSlot + slot, wxDefaultPosition,
                   wxSize(kSlotWidth + 2 * kFrameMargin, kSlotHeight + 2 * kFrameMargin)),
          m_bar(bar),
          m_slot(slot) {
        SetBackgroundStyle(wxBG_STYLE_PAINT);
        Bind(wxEVT_PAINT, &CBrowsePathSlot::OnPaint, this);
        for (const auto& type : kMouseEvents) {
            Bind(type, [this](wxMouseEvent& event) { m_bar->OnSlotMouse(m_slot, event); });
        }
    }

private:
    void OnPaint(wxPaintEvent&) {
        wxPaintDC dc(this);
        dc.SetBackground(wxBrush(m_bar->GetBackgroundColour()));
        dc.Clear();
        const CBrowsePathRules& rules = m_bar->GetRules();
        const int index = rules.GetFirstVisible() + m_slot;
        if (index >= rules.GetCount()) {
            return;
        }
        const wxRect slot(kFrameMargin, kFrameMargin, kSlotWidth, kSlotHeight);
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        dc.SetPen(wxPen(index == rules.GetFixedPoint() ? kFixedRed : kFrameGrey, 2));
        dc.DrawRectangle(slot.x - 2, slot.y - 2, slot.width + 5, slot.height + 5);
        dc.SetPen(wxPen(index == rules.GetCurrentPoint() ? kCurrentGreen : kFrameGrey, 2));
        dc.DrawRectangle(slot.x - 1, slot.y - 1, slot.width + 3, slot.height + 3);
        if (const wxBitmap* bitmap = m_bar->GetSlotBitmap(m_slot)) {
            dc.DrawBitmap(*bitmap, slot.x, slot.y);
        }
        dc.SetFont(wxFont(wxFontInfo(wxSize(0, 14)).FaceName("Arial")));
        dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
        dc.SetTextForeground(*wxBLACK);
        dc.DrawText(wxString::Format("%d", index + 1), slot.x + 2, slot.y + 1);
    }

    CBrowsePathBar* m_bar;
    int m_slot;
};

CBrowsePathBar::CBrowsePathBar(wxWindow* owner, IBrowsePathScene& scene,
                               std::filesystem::path thumbFolder)
    : wxDialog(owner, kDialogId, ToWx(CBrowsePathRules::kUntitled), wxDefaultPosition,
               wxDefaultSize, wxCAPTION | wxFRAME_FLOAT_ON_PARENT | wxFRAME_TOOL_WINDOW),
      m_rules(scene, *this, std::move(thumbFolder)),
      m_pOwner(owner),
      m_timer(this) {
    CreateControls();
    BindControls();
    RefreshBar();
}

CBrowsePathBar::~CBrowsePathBar() {
    m_timer.Stop();
}

// A walk whose bar goes out of sight ends: edit mode must not find its
// camera still moving.
bool CBrowsePathBar::Show(bool show) {
    if (!show && m_rules.GetState() != CBrowsePathRules::kIdle) {
        m_rules.Stop();
    }
    return wxDialog::Show(show);
}

void CBrowsePathBar::SetVideoExport(CBrowsePathRules::VideoExport exporter) {
    m_rules.SetVideoExport(std::move(exporter));
    RefreshBar();
}

void CBrowsePathBar::CreateControls() {
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* strip = new wxBoxSizer(wxHORIZONTAL);
    for (int i = 0; i < CBrowsePathRules::kSlotCount; ++i) {
        m_slots[static_cast<size_t>(i)] = new CBrowsePathSlot(this, i);
        strip->Add(m_slots[static_cast<size_t>(i)], 0, wxALL, 2);
    }
    top->Add(strip, 0, wxALL, 4);
    m_pSlider = new wxSlider(this, bb::kSlider, 0, 0, 1);
    top->Add(m_pSlider, 0, wxEXPAND | wxLEFT | wxRIGHT, 4);

    auto* seconds = new wxBoxSizer(wxHORIZONTAL);
    // Sized with each refresh of the bar.
    m_pPosition = new wxStaticText(this, bb::kPosition, "00/00");
    m_pSecondsLabel = new wxStaticText(this, bb::kSecondsLabel, wxString());
    m_pSeconds = new wxTextCtrl(this, bb::kSeconds);
    // One digit more than the longest seconds: the entry keeps room for its
    // caret beyond the text.
    const wxString widestSeconds =
        ToWx(WithWidestDigits(FormatString("%.2f", static_cast<double>(kMaxBrowseSeconds))));
    m_pSeconds->SetMinSize(
        m_pSeconds->GetSizeFromTextSize(m_pSeconds->GetTextExtent(widestSeconds).x));
    m_pSpin = new wxSpinButton(this, bb::kSpin, wxDefaultPosition, wxDefaultSize, wxSP_VERTICAL);
    m_pSpin->SetRange(0, 2 * kSpinMiddle);
    m_pSpin->SetValue(kSpinMiddle);
    seconds->Add(m_pPosition, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
    seconds->Add(m_pSecondsLabel, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    seconds->Add(m_pSeconds, 0, wxALIGN_CENTER_VERTICAL);
    seconds->Add(m_pSpin, 0, wxALIGN_CENTER_VERTICAL);
    seconds->Add(new wxStaticText(this, wxID_ANY, ToWx("秒")), 0, wxALIGN_CENTER_VERTICAL | wxLEFT,
                 4);
    m_pLoop = new wxCheckBox(this, bb::kLoop, ToWx("重複播放"));
    seconds->Add(m_pLoop, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 12);
    top->Add(seconds, 0, wxALL, 4);

    const auto addButtons = [this, top](std::initializer_list<std::pair<int, const char*>> row) {
        auto* sizer = new wxBoxSizer(wxHORIZONTAL);
        for (const auto& [id, label] : row) {
            sizer->Add(new wxButton(this, id, ToWx(label), wxDefaultPosition, wxDefaultSize,
                                    wxBU_EXACTFIT),
                       0, wxRIGHT, 2);
        }
        top->Add(sizer, 0, wxLEFT | wxRIGHT | wxBOTTOM, 4);
    };
    addButtons({{bb::kAdd, "新增"},
                {bb::kInsert, "插入"},
                {bb::kDelete, "刪除"},
                {bb::kUpdate, "更新"},
                {bb::kNew, "新瀏覽"},
                {bb::kOpen, "開啟"},
                {bb::kSave, "儲存"},
                {bb::kSaveAs, "另存"},
                {bb::kExportVideo, "AVI"}});
    addButtons({{bb::kPlayFromStart, "從頭播放"},
                {bb::kPlayToNext, "播放下一段"},
                {bb::kPlayFixedPoint, "定點播放"},
                {bb::kPause, "暫停"},
                {bb::kStop, "停止"},
                {bb::kCancelFixedPoint, "取消定點播放"}});
    SetSizerAndFit(top);
}

void CBrowsePathBar::BindControls() {
    const std::pair<int, void (CBrowsePathRules::*)()> buttons[] = {
        {bb::kAdd, &CBrowsePathRules::AddPoint},
        {bb::kInsert, &CBrowsePathRules::InsertPoint},
        {bb::kDelete, &CBrowsePathRules::DeletePoint},
        {bb::kUpdate, &CBrowsePathRules::UpdatePoint},
        {bb::kPlayFromStart, &CBrowsePathRules::PlayFromStart},
        {bb::kPlayToNext, &CBrowsePathRules::PlayToNext},
        {bb::kPlayFixedPoint, &CBrowsePathRules::PlayFixedPoint},
        {bb::kPause, &CBrowsePathRules::PauseResume},
        {bb::kStop, &CBrowsePathRules::Stop},
        {bb::kCancelFixedPoint, &CBrowsePathRules::CancelFixedPoint},
        {bb::kNew, &CBrowsePathRules::NewPath},
        {bb::kOpen, &CBrowsePathRules::OpenPath},
        {bb::kSave, &CBrowsePathRules::SavePath},
        {bb::kExportVideo, &CBrowsePathRules::ExportVideo},
    };
    // Named copies: a structured binding cannot be captured by every compiler
    // the fuzz build uses.
    for (const auto& button : buttons) {
        const auto action = button.second;
        Bind(
            wxEVT_BUTTON, [this, action](wxCommandEvent&) { (m_rules.*action)(); }, button.first);
    }
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { m_rules.SavePathAs(); }, bb::kSaveAs);
    Bind(
        wxEVT_CHECKBOX, [this](wxCommandEvent& event) { m_rules.SetLoop(event.IsChecked()); },
        bb::kLoop);
    Bind(
        wxEVT_TEXT, [this](wxCommandEvent&) { OnSecondsText(); }, bb::kSeconds);
    Bind(
        wxEVT_SPIN_UP, [this](wxSpinEvent&) { OnSpin(-1); }, bb::kSpin);
    Bind(
        wxEVT_SPIN_DOWN, [this](wxSpinEvent&) { OnSpin(1); }, bb::kSpin);
    Bind(
        wxEVT_SLIDER, [this](wxCommandEvent& event) { m_rules.SliderScrolled(event.GetInt()); },
        bb::kSlider);
    Bind(wxEVT_TIMER, &CBrowsePathBar::OnTimer, this, m_timer.GetId());
    for (const auto& type : kMouseEvents) {
        Bind(type, [this](wxMouseEvent& event) { OnSlotMouse(std::nullopt, event); });
    }
    // The bar is only hidden: the main frame shows it again in show mode.
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { Hide(); });
    Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        event.Skip();
        KeepLowerEdge();
    });
}

void CBrowsePathBar::OnTimer(wxTimerEvent&) {
    m_rules.StepPlayback();
}

void CBrowsePathBar::OnSecondsText() {
    m_rules.SetSecondsText(m_pSeconds->GetValue().utf8_string());
}

// The arrow up counts down, as the seconds go up with it.
void CBrowsePathBar::OnSpin(int delta) {
    m_rules.SpinSeconds(delta);
    m_pSpin->SetValue(kSpinMiddle);
}

void CBrowsePathBar::OnSlotMouse(std::optional<int> slot, wxMouseEvent& event) {
    const wxEventType type = event.GetEventType();
    if (type == wxEVT_LEFT_DOWN) {
        m_rules.LeftDown(slot);
    } else if (type == wxEVT_LEFT_DCLICK) {
        m_rules.LeftDoubleClick();
    } else if (type == wxEVT_LEFT_UP) {
        m_rules.LeftUp();
    } else if (type == wxEVT_RIGHT_DOWN) {
        m_rules.RightDown(slot);
    } else if (type == wxEVT_RIGHT_UP && m_rules.RightUp(slot)) {
        OpenPointMenu();
    }
}

// The owner answers the menu's commands and checks "定點播放" itself.
void CBrowsePathBar::OpenPointMenu() {
    wxMenu menu;
    menu.AppendCheckItem(bb::kFixedPointPlayCommand, ToWx("定點播放"));
    menu.Append(bb::kLeaveCommand, ToWx("離開"));
    m_pOwner->PopupMenu(&menu);
}

const wxBitmap* CBrowsePathBar::GetSlotBitmap(int slot) const {
    const auto& bitmap = m_bitmaps.at(static_cast<size_t>(slot));
    return bitmap ? &*bitmap : nullptr;
}

// ---- What the rules ask of the window

void CBrowsePathBar::StartPlayTimer(int milliseconds) {
    m_timer.Start(milliseconds);
}

void CBrowsePathBar::StopPlayTimer() {
    m_timer.Stop();
}

void CBrowsePathBar::ReloadThumbnails() {
    for (int i = 0; i < CBrowsePathRules::kSlotCount; ++i) {
        auto& bitmap = m_bitmaps[static_cast<size_t>(i)];
        bitmap.reset();
        const int index = m_rules.GetFirstVisible() + i;
        if (index >= m_rules.GetCount()) {
            continue;
        }
        wxImage image;
        if (image.LoadFile(ToWx(m_rules.ThumbnailPath(index).string()), wxBITMAP_TYPE_BMP)) {
            bitmap = wxBitmap(image.Scale(kSlotWidth, kSlotHeight, wxIMAGE_QUALITY_HIGH));
        }
    }
    for (CBrowsePathSlot* slot : m_slots) {
        slot->Refresh();
    }
}

// Wide enough for the counter of the longest path the bar is sized for, so
// that the row keeps still as the path grows, and for any longer one.
void CBrowsePathBar::SizePositionCounter() {
    const int widest = m_pPosition
                           ->GetTextExtent(WithWidestDigits(
                               FormatString("[%d/%d]", kMostSizedPoints, kMostSizedPoints)))
                           .x;
    const int shown = m_pPosition->GetTextExtent(m_pPosition->GetLabel()).x;
    m_pPosition->SetMinSize(wxSize(std::max(widest, shown), -1));
}

void CBrowsePathBar::RefreshBar() {
    m_pPosition->SetLabel(ToWx(m_rules.GetPositionText()));
    SizePositionCounter();
    m_pSecondsLabel->SetLabel(ToWx(m_rules.GetSecondsLabel()));
    // The text being typed stays while it means the value shown.
    const float seconds = m_rules.GetSecondsEdit();
    if (ParseDecimalText(m_pSeconds->GetValue().utf8_string()) != seconds ||
        m_pSeconds->IsEmpty()) {
        m_pSeconds->ChangeValue(ToWx(FormatString("%.1f", static_cast<double>(seconds))));
    }
    const int count = m_rules.GetCount();
    m_pSlider->Show(m_rules.IsSliderShown());
    if (m_rules.IsSliderShown()) {
        m_pSlider->SetRange(0, count - 1);
        m_pSlider->SetValue(std::max(0, m_rules.GetCurrentPoint()));
    }
    m_pLoop->SetValue(m_rules.IsLoop());
    for (const auto& [id, state] : m_rules.GetControlStates()) {
        if (wxWindow* control = FindWindow(id)) {
            control->Show(state.shown);
            control->Enable(state.enabled);
        }
    }
    for (CBrowsePathSlot* slot : m_slots) {
        slot->Refresh();
    }
    FitToRows();
}

// The slider and the fixed-point buttons come and go: the bar takes the
// height its rows need.
void CBrowsePathBar::FitToRows() {
    GetSizer()->SetSizeHints(this);
    KeepLowerEdge();
    Layout();
}

// A shown bar grows and shrinks from its lower edge, away from the bars
// docked below it: for its rows, and for the title bar that a window
// manager adds only once the bar is on the screen.
void CBrowsePathBar::KeepLowerEdge() {
    const wxRect now = GetRect();
    if (IsShown() && m_keptHeight != 0 && now.height != m_keptHeight) {
        Move(now.x, now.y - (now.height - m_keptHeight));
    }
    m_keptHeight = now.height;
}

void CBrowsePathBar::SetBarTitle(const std::string& title) {
    SetTitle(ToWx(title));
}

void CBrowsePathBar::SetBarEnabled(bool enabled) {
    Enable(enabled);
}

void CBrowsePathBar::HideBar() {
    Hide();
}
