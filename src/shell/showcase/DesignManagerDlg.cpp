/*
 * Builds and runs the start-up screen of showcase designs. The constructor lays out the source and
 * group choices, a grid of thumbnail slots with captions, a horizontal scroll bar, the picked
 * design's preview, file name and information list, and four buttons. It then loads the first
 * group and picks its first design. m_group holds the shown group's entries, m_scrollPosition
 * counts columns of two, and m_picked indexes the entries; Pick, LayOutThumbnails and the paint
 * handlers all read these three. Picking also sets the document's design path, which
 * RunStartupDesignManager reads back and then restores. Every way out goes through Finish, which
 * records the choice.
 */
#include "shell/showcase/DesignManagerDlg.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/dcbuffer.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/scrolbar.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <algorithm>
#include <filesystem>
#include <optional>

#include "document/HousDoc.h"
#include "foundation/Prompt.h"
#include "platform/fs/PathLookup.h"
#include "shell/showcase/ShowcaseDialogs.h"
#include "shell/widgets/GreyListBox.h"

namespace {

// The image is drawn 3 pixels inside each edge of a thumbnail, so it fills 122 by 90 pixels.
const wxSize kThumbnailSize(128, 96);
const wxSize kPreviewSize(320, 240);
const wxColour kPickedFrame(70, 255, 70);
const wxColour kFrame(180, 180, 180);

wxString FromUtf8(const std::string& text) {
    return wxString::FromUTF8(text);
}

// The preview saved beside every design: its name with the extension "bmp".
wxImage LoadDesignPreview(const std::string& designFile) {
    // For a design "a/b.ext" the preview is looked up as "a/b.bmp" in any letter case; when none
    // is found the returned image is not Ok and nothing is drawn.
    std::filesystem::path preview(designFile);
    preview.replace_extension("bmp");
    const std::optional<std::filesystem::path> existing = pfs::ResolvePathCaseInsensitive(preview);
    wxImage image;
    if (existing) {
        // A damaged preview is simply not shown; no box about it.
        wxLogNull quiet;
        image.LoadFile(wxString::FromUTF8(existing->string()), wxBITMAP_TYPE_ANY);
    }
    return image;
}

void DrawImage(wxDC& dc, const wxImage& image, const wxRect& into) {
    // The image is stretched to the rectangle's exact size, without keeping its aspect ratio.
    if (!image.IsOk() || into.width <= 0 || into.height <= 0) {
        return;
    }
    dc.DrawBitmap(wxBitmap(image.Scale(into.width, into.height, wxIMAGE_QUALITY_HIGH)),
                  into.GetTopLeft());
}

}  // namespace

DesignManagerResult RunStartupDesignManager(wxWindow* parent, CHousDoc& document) {
    // The path is saved first because every Pick sets the document's design path to the picked
    // file.
    const std::string designPath = document.GetDesignPath();
    DesignManagerResult result;
    {
        // The dialog lives only in this block, so its destructor saves the group and clears the
        // busy state before the path is restored below.
        CDesignManagerDlg dialog(parent, document);
        dialog.ShowModal();
        result.choice = dialog.GetChoice();
        if (result.choice == DesignManagerChoice::OpenPicked) {
            result.designPath = document.GetDesignPath();
        }
    }
    document.SetDesignPath(designPath);
    return result;
}

CDesignManagerDlg::CDesignManagerDlg(wxWindow* parent, CHousDoc& document)
    : wxDialog(parent, wxID_ANY, wxString::FromUTF8("Velmora")), m_document(document) {
    // Stays busy for the dialog's whole life; the destructor sets it back to 0.
    m_document.SetBusy(1);
    wxBusyCursor wait;

    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* choices = new wxBoxSizer(wxHORIZONTAL);
    m_source = new wxChoice(this, kSourceId);
    m_source->Append(FromUtf8("精選範例"));
    m_source->Append(FromUtf8("專案作品"));
    // Source 0 is the Show folder and any other selection is the MyDesign folder (see
    // DesignManagerSourceFolder).
    m_source->SetSelection(0);
    m_groups = new wxChoice(this, kGroupId, wxDefaultPosition, wxSize(240, -1));
    choices->Add(m_source, 0, wxRIGHT, 8);
    choices->Add(m_groups, 0);
    top->Add(choices, 0, wxALL, 8);

    auto* body = new wxBoxSizer(wxHORIZONTAL);
    auto* left = new wxBoxSizer(wxVERTICAL);
    auto* grid = new wxGridSizer(2, 4, 8, 8);
    // The grid fills by rows; a slot's place follows the columns of two.
    std::array<wxSizer*, kDesignThumbnailSlots> cells = {};
    for (int slot = 0; slot < kDesignThumbnailSlots; ++slot) {
        auto* cell = new wxBoxSizer(wxVERTICAL);
        m_thumbnails[slot] = new wxPanel(this, kFirstThumbnailId + slot, wxDefaultPosition,
                                         kThumbnailSize, wxFULL_REPAINT_ON_RESIZE);
        // The paint background style stops the toolkit from erasing the panel, and
        // wxAutoBufferedPaintDC needs it; OnThumbnailPaint clears the panel itself.
        m_thumbnails[slot]->SetBackgroundStyle(wxBG_STYLE_PAINT);
        m_captions[slot] =
            new wxStaticText(this, kFirstCaptionId + slot, wxEmptyString, wxDefaultPosition,
                             wxSize(kThumbnailSize.x, -1), wxST_NO_AUTORESIZE | wxST_ELLIPSIZE_END);
        m_captions[slot]->Hide();
        cell->Add(m_thumbnails[slot], 0);
        // An empty slot keeps its caption's place, so the thumbnails and
        // captions stay in their columns whatever the group holds.
        cell->Add(m_captions[slot], 0, wxTOP | wxRESERVE_SPACE_EVEN_IF_HIDDEN, 2);
        cells[slot] = cell;

        m_thumbnails[slot]->Bind(wxEVT_PAINT,
                                 [this, slot](wxPaintEvent&) { OnThumbnailPaint(slot); });
        // Slots past the group's end are blank and ignore clicks; with 5 entries at scroll
        // position 0, slot 5 and every slot after it do nothing.
        m_thumbnails[slot]->Bind(wxEVT_LEFT_DOWN, [this, slot](wxMouseEvent&) {
            if (GetFirstShown() + slot < static_cast<int>(m_group.entries.size())) {
                Pick(GetFirstShown() + slot);
            }
        });
        // A double click picks the slot first, so OpenPicked opens this slot's design and not the
        // one picked earlier.
        m_thumbnails[slot]->Bind(wxEVT_LEFT_DCLICK, [this, slot](wxMouseEvent&) {
            if (GetFirstShown() + slot < static_cast<int>(m_group.entries.size())) {
                Pick(GetFirstShown() + slot);
                OpenPicked();
            }
        });
        m_thumbnails[slot]->Bind(wxEVT_RIGHT_UP,
                                 [this, slot](wxMouseEvent&) { OnThumbnailMenu(slot); });
    }
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < kDesignThumbnailSlots / 2; ++column) {
            // Slot s goes in column s/2 and row s%2, so slots 0 and 1 make the first column; this
            // matches GetFirstShown's two entries per scroll step.
            grid->Add(cells[column * 2 + row]);
        }
    }
    left->Add(grid, 0);
    m_scroll = new wxScrollBar(this, kScrollId, wxDefaultPosition, wxDefaultSize, wxSB_HORIZONTAL);
    // The bar stays hidden until a group has more entries than there are slots (see LoadGroup).
    m_scroll->Hide();
    left->Add(m_scroll, 0, wxEXPAND | wxTOP, 8);
    body->Add(left, 0, wxLEFT | wxRIGHT, 8);

    auto* right = new wxBoxSizer(wxVERTICAL);
    m_preview = new wxPanel(this, kPreviewId, wxDefaultPosition, kPreviewSize);
    m_preview->SetBackgroundStyle(wxBG_STYLE_PAINT);
    m_preview->Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
        wxAutoBufferedPaintDC dc(m_preview);
        dc.SetBackground(*wxLIGHT_GREY_BRUSH);
        dc.Clear();
        DrawImage(dc, m_previewImage, m_preview->GetClientRect());
    });
    m_fileName =
        new wxStaticText(this, kFileNameId, wxEmptyString, wxDefaultPosition,
                         wxSize(kPreviewSize.x, -1), wxST_NO_AUTORESIZE | wxST_ELLIPSIZE_START);
    m_information = new CGreyListBox(this, kInformationId, wxDefaultPosition,
                                     wxSize(kPreviewSize.x, 140), wxLB_ALWAYS_SB);
    right->Add(m_preview, 0);
    right->Add(m_fileName, 0, wxTOP | wxRESERVE_SPACE_EVEN_IF_HIDDEN, 4);
    right->Add(m_information, 0, wxTOP, 4);
    body->Add(right, 0, wxRIGHT, 8);
    top->Add(body, 0);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    auto addButton = [&](int id, const char* label, const char* tip) {
        auto* button = new wxButton(this, id, FromUtf8(label));
        button->SetToolTip(FromUtf8(tip));
        buttons->Add(button, 0, wxRIGHT, 8);
        return button;
    };
    addButton(kManageId, "編輯", "設計案管理");
    addButton(kNewId, "開始新設計", "開始進行我的新設計案");
    addButton(kOpenId, "開啟舊設計", "開啟已存在的設計案進行編輯");
    addButton(kLeaveId, "離開", "結束執行Velmora");
    buttons->AddStretchSpacer();
    buttons->Add(new wxStaticText(this, wxID_ANY, "2012/02/24"), 0, wxALIGN_BOTTOM);
    top->Add(buttons, 0, wxEXPAND | wxALL, 8);
    SetSizerAndFit(top);

    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnManage(); }, kManageId);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnNew(); }, kNewId);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnOpen(); }, kOpenId);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnLeave(); }, kLeaveId);
    // Items of the thumbnail popup menu send menu events to the dialog, and these act on the
    // picked entry.
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { OpenPicked(); }, kLoadId);
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { RemovePicked(); }, kRemoveId);
    m_source->Bind(wxEVT_CHOICE,
                   [this](wxCommandEvent&) { SelectSource(m_source->GetSelection()); });
    m_groups->Bind(wxEVT_CHOICE,
                   [this](wxCommandEvent&) { SelectGroup(m_groups->GetSelection()); });
    // Only these five kinds of scroll event are bound, so OnScroll treats any kind other than the
    // four arrow and page kinds as thumb tracking.
    m_scroll->Bind(wxEVT_SCROLL_LINEUP, &CDesignManagerDlg::OnScroll, this);
    m_scroll->Bind(wxEVT_SCROLL_LINEDOWN, &CDesignManagerDlg::OnScroll, this);
    m_scroll->Bind(wxEVT_SCROLL_PAGEUP, &CDesignManagerDlg::OnScroll, this);
    m_scroll->Bind(wxEVT_SCROLL_PAGEDOWN, &CDesignManagerDlg::OnScroll, this);
    m_scroll->Bind(wxEVT_SCROLL_THUMBTRACK, &CDesignManagerDlg::OnScroll, this);
    Bind(wxEVT_CLOSE_WINDOW, &CDesignManagerDlg::OnCloseRequest, this);
    // Enter and Escape would end the screen without a choice.
    Bind(wxEVT_CHAR_HOOK, [](wxKeyEvent& event) {
        // Every other key is passed on to normal handling.
        if (event.GetKeyCode() != WXK_RETURN && event.GetKeyCode() != WXK_NUMPAD_ENTER &&
            event.GetKeyCode() != WXK_ESCAPE) {
            event.Skip();
        }
    });

    // LoadGroup reads the group choice that FillGroups fills, and Pick needs the loaded entries,
    // so these calls must run in this order.
    FillGroups();
    LoadGroup();
    Pick(0);
    LayOutThumbnails();
    CentreOnParent();
}

CDesignManagerDlg::~CDesignManagerDlg() {
    // The document's current show group is written to the program's settings file for the next
    // start.
    SaveDesignManagerGroup(m_document.GetProgramFolder(), m_document.GetShowGroupIndex());
    m_document.SetBusy(0);
}

void CDesignManagerDlg::FillGroups() {
    // The list is rebuilt for the current source; when it ends up empty, the choice has no
    // selection.
    m_groups->Clear();
    for (const std::string& name : ListDesignGroupNames(
             DesignManagerSourceFolder(m_document.GetProgramFolder(), m_source->GetSelection()))) {
        m_groups->Append(FromUtf8(name));
    }
    if (m_groups->GetCount() > 0) {
        m_groups->SetSelection(0);
    }
}

void CDesignManagerDlg::LoadGroup() {
    const std::string folder =
        DesignManagerSourceFolder(m_document.GetProgramFolder(), m_source->GetSelection());
    // A source without groups shows none, not the designs of the last one.
    m_group = LoadDesignGroup(m_document, folder, m_groups->GetSelection())
                  .value_or(DesignManagerGroup{});
    // A new group starts at its first column; Pick may then scroll to show the picked entry.
    m_scrollPosition = 0;
    m_scroll->Show(m_group.entries.size() > kDesignThumbnailSlots);
    Layout();
}

void CDesignManagerDlg::Pick(int index) {
    // The previous pick's file name, preview and information are cleared first, so a pick that
    // finds no entry shows nothing stale.
    m_fileName->Hide();
    m_previewImage = wxImage();
    m_information->Clear();
    const int count = static_cast<int>(m_group.entries.size());
    // An index past the end picks the last entry: with 5 entries, Pick(9) picks entry 4. With no
    // entries, count - 1 is -1 and nothing is picked.
    m_picked = std::min(index, count - 1);
    if (m_picked >= 0) {
        const DesignManagerEntry& entry = m_group.entries[m_picked];
        // The document's design path follows the pick, and RunStartupDesignManager reads it back.
        m_document.SetDesignPath(entry.designFile);
        m_fileName->SetLabel(FromUtf8(entry.designFile));
        m_fileName->Show();
        m_previewImage = LoadDesignPreview(entry.designFile);
        for (const std::string& line : DesignInformationLines(entry)) {
            m_information->Append(FromUtf8(line));
        }
        // The view keeps its position while the pick is in a shown slot; otherwise it scrolls to
        // the pick's column.
        m_scrollPosition = ScrollPositionForPick(m_picked, m_scrollPosition, count);
        // Columns of two, rounding up: 5 entries give (5 - 1) / 2 + 1 = 3 columns, which becomes
        // the scroll range.
        const int columns = (count - 1) / 2 + 1;
        m_scroll->SetScrollbar(m_scrollPosition, kDesignScrollPage, columns, kDesignScrollPage);
    } else {
        // A negative index such as -3 becomes -1, the value for no pick.
        m_picked = -1;
    }
    m_preview->Refresh(false);
    LayOutThumbnails();
}

void CDesignManagerDlg::LayOutThumbnails() {
    // The first slot shows entry 2 × m_scrollPosition, so at position 2 the slots start at entry
    // 4.
    const int first = GetFirstShown();
    for (int slot = 0; slot < kDesignThumbnailSlots; ++slot) {
        const int index = first + slot;
        const bool filled = index < static_cast<int>(m_group.entries.size());
        if (filled) {
            const DesignManagerEntry& entry = m_group.entries[index];
            // Previews are read from disk again at every layout, that is on each pick and each
            // scroll.
            m_thumbnailImages[slot] = LoadDesignPreview(entry.designFile);
            m_captions[slot]->SetLabel(FromUtf8(entry.showName));
            m_captions[slot]->Show();
        } else {
            m_thumbnailImages[slot] = wxImage();
            m_captions[slot]->Hide();
        }
        // A tip set again makes the toolkit show it anew under a still
        // pointer: over the popup menu a right click opens on the slot.
        const wxString tip = filled ? FromUtf8("按滑鼠左鍵兩下可以開啟作品...") : wxString();
        if (m_thumbnails[slot]->GetToolTipText() != tip) {
            if (filled) {
                m_thumbnails[slot]->SetToolTip(tip);
            } else {
                m_thumbnails[slot]->UnsetToolTip();
            }
        }
        m_thumbnails[slot]->Refresh(false);
    }
    // A window shown after the last layout stays where it was made, at the
    // dialog's corner, until the sizer places it.
    Layout();
}

void CDesignManagerDlg::OnThumbnailPaint(int slot) {
    wxPanel* panel = m_thumbnails[slot];
    wxAutoBufferedPaintDC dc(panel);
    dc.SetBackground(wxBrush(GetBackgroundColour()));
    dc.Clear();
    const int index = GetFirstShown() + slot;
    // An empty slot is only cleared, with no frame.
    if (index >= static_cast<int>(m_group.entries.size())) {
        return;
    }
    const wxRect client = panel->GetClientRect();
    // A 2-pixel frame is drawn 1 pixel in, so its whole width stays on the panel; it is green for
    // the picked entry and grey otherwise, and the image fits inside it.
    dc.SetPen(wxPen(index == m_picked ? kPickedFrame : kFrame, 2));
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawRectangle(wxRect(client).Deflate(1));
    DrawImage(dc, m_thumbnailImages[slot], wxRect(client).Deflate(3));
}

void CDesignManagerDlg::OnThumbnailMenu(int slot) {
    const int index = GetFirstShown() + slot;
    if (index >= static_cast<int>(m_group.entries.size())) {
        return;
    }
    // The slot is picked first, so the menu's load and remove items act on the entry under the
    // pointer.
    Pick(index);
    wxMenu menu;
    menu.Append(kLoadId, FromUtf8("載入"));
    menu.Append(kRemoveId, FromUtf8("移除"));
    menu.Enable(kRemoveId, CanRemovePicked());
    PopupMenu(&menu);
}

bool CDesignManagerDlg::CanRemovePicked() const {
    // A group whose GROUPLOCK is 1 keeps its designs; any other value allows removal.
    return m_picked >= 0 && m_group.lock != 1;
}

void CDesignManagerDlg::OpenPicked() {
    // With nothing picked the request is ignored and the dialog stays open.
    if (m_picked < 0) {
        return;
    }
    m_document.SetDesignPath(m_group.entries[m_picked].designFile);
    Finish(DesignManagerChoice::OpenPicked);
}

void CDesignManagerDlg::RemovePicked() {
    if (!CanRemovePicked()) {
        return;
    }
    const DesignManagerEntry& entry = m_group.entries[m_picked];
    const wxString question =
        wxString::Format(FromUtf8("您確定要移除作品展示: %s ?"), FromUtf8(entry.showName));
    // Any answer other than Ok keeps the design.
    if (AskWithCancelDefault(question.utf8_string(), PromptIcon::Warning) != PromptAnswer::Ok) {
        return;
    }
    // The removal is made on a copy, so a failed write leaves m_group and the screen unchanged.
    DesignManagerGroup remaining = m_group;
    remaining.entries.erase(remaining.entries.begin() + m_picked);
    const int group = m_groups->GetSelection();
    const std::string folder =
        DesignManagerSourceFolder(m_document.GetProgramFolder(), m_source->GetSelection());
    if (!WriteDesignGroup(folder, group, m_groups->GetStringSelection().utf8_string(), remaining,
                          m_document.GetProgramFolder())) {
        // The list stays as the file still has it.
        ShowMessage("無法更新作品群組檔案，作品沒有移除。", PromptButtons::Ok, PromptIcon::Error);
        return;
    }
    m_document.SetShowGroupIndex(group);
    m_group = std::move(remaining);
    // After one removal the group may no longer have more entries than slots, and then the scroll
    // bar is hidden.
    m_scroll->Show(m_group.entries.size() > kDesignThumbnailSlots);
    Layout();
    // The entry before the removed one is picked; removing entry 4 of 5 picks entry 3.
    Pick(m_picked - 1);
}

void CDesignManagerDlg::Scroll(DesignScroll request, int thumbPosition) {
    // thumbPosition is used only for a thumb drag. When the request does not move the view, the
    // bar is left as it is, but the slots are laid out again anyway.
    const std::optional<int> position = ScrollDesignThumbnails(
        request, m_scrollPosition, thumbPosition, static_cast<int>(m_group.entries.size()));
    if (position) {
        m_scrollPosition = *position;
        m_scroll->SetThumbPosition(m_scrollPosition);
    }
    LayOutThumbnails();
}

void CDesignManagerDlg::OnScroll(wxScrollEvent& event) {
    const wxEventType type = event.GetEventType();
    if (type == wxEVT_SCROLL_LINEUP) {
        Scroll(DesignScroll::LineLeft);
    } else if (type == wxEVT_SCROLL_LINEDOWN) {
        Scroll(DesignScroll::LineRight);
    } else if (type == wxEVT_SCROLL_PAGEUP) {
        Scroll(DesignScroll::PageLeft);
    } else if (type == wxEVT_SCROLL_PAGEDOWN) {
        Scroll(DesignScroll::PageRight);
    } else {
        // Among the bound kinds only thumb tracking is left; its position is the column the thumb
        // was dragged to.
        Scroll(DesignScroll::Thumb, event.GetPosition());
    }
}

void CDesignManagerDlg::SelectSource(int source) {
    m_source->SetSelection(source);
    FillGroups();
    // Each source remembers its own last group; if that group is no longer in the list, the first
    // group selected by FillGroups is kept.
    const int remembered = m_lastGroup[source == 0 ? 0 : 1];
    if (remembered < static_cast<int>(m_groups->GetCount())) {
        m_groups->SetSelection(remembered);
    }
    SelectGroup(m_groups->GetSelection());
}

void CDesignManagerDlg::SelectGroup(int group) {
    // An index out of range, such as wxNOT_FOUND from an empty choice, keeps the current
    // selection.
    if (group >= 0 && group < static_cast<int>(m_groups->GetCount())) {
        m_groups->SetSelection(group);
    }
    LoadGroup();
    Pick(0);
    const int selected = m_groups->GetSelection();
    // The choice's own selection is recorded, so with no groups the stored index is wxNOT_FOUND.
    m_document.SetShowGroupIndex(selected);
    m_lastGroup[m_source->GetSelection() == 0 ? 0 : 1] = selected;
}

void CDesignManagerDlg::Finish(DesignManagerChoice choice) {
    m_choice = choice;
    // Every choice ends the modal loop with wxID_OK; callers learn which choice from GetChoice.
    EndModal(wxID_OK);
}

void CDesignManagerDlg::OnManage() {
    RunShowcaseManager(m_document);
    // The groups may have been renamed, moved or removed meanwhile.
    const int group = m_groups->GetSelection();
    m_document.SetShowGroupIndex(group);
    FillGroups();
    SelectGroup(group);
}

void CDesignManagerDlg::OnNew() {
    Finish(DesignManagerChoice::NewDesign);
}

void CDesignManagerDlg::OnOpen() {
    m_document.SetDesignPath({});
    Finish(DesignManagerChoice::OpenDialog);
}

void CDesignManagerDlg::OnLeave() {
    // Any answer other than Ok keeps the dialog open with no choice.
    if (AskWithCancelDefault("是否要結束執行'Velmora'?") == PromptAnswer::Ok) {
        Finish(DesignManagerChoice::Leave);
    }
}

// The title bar's close box leaves as 離開 does: ended without a choice, the
// screen would only come back.
void CDesignManagerDlg::OnCloseRequest(wxCloseEvent& event) {
    // A close that cannot be vetoed goes to the default handling, and the choice stays None.
    if (!event.CanVeto()) {
        event.Skip();
        return;
    }
    OnLeave();
    // OnLeave records Leave only when the user agreed; otherwise the close is refused.
    if (m_choice != DesignManagerChoice::Leave) {
        event.Veto();
    }
}
