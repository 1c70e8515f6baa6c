/*
 * Builds the materials page of an object's attribute sheet, which holds the material and texture
 * list, a preview, offset, flip, tiling, seam, colour-swatch, relief and transparency controls.
 * The window routes each control event through Run to a step on CModelAttr2. ReadValues copies the
 * edit text into MaterialPageValues, and ShowValues pushes the rules' values and enable states
 * back into the controls. CMaterialsPage owns the CModelAttr2, points it at a document and object
 * in Bind, and creates the window over it. It detaches that window on WindowDestroyed or when the
 * page itself is destroyed.
 */
#include "library/ui/MaterialsPage.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/image.h>
#include <wx/listbox.h>
#include <wx/mstream.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/slider.h>
#include <wx/statbmp.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <utility>

#include "foundation/ColorConversion.h"
#include "foundation/TextFormat.h"
#include "library/ui/AttributePageWindow.h"
#include "library/ui/PageSpin.h"
#include "objects/3DObject.h"
#include "objects/ObjectTypeCodes.h"
#include "platform/desktop/LocalFileOpen.h"
#include "platform/fs/RunScratch.h"
#include "platform/fs/UserEnvironment.h"
#include "platform/fs/UserFolders.h"

namespace {

using Page = CMaterialsPage;
using Size = CModelAttr2::Size;

// This is the side of the preview bitmap in pixels; decoded textures are scaled to 92 (96 - 4).
constexpr int kPreviewSize = 96;
constexpr int kSwatchSize = 24;

// Every label in this file is a UTF-8 literal, so each one goes through this conversion.
wxString Wide(const std::string& text) {
    return wxString::FromUTF8(text);
}

// The COLORREF's low byte is red, the next is green and the third is blue, and the top byte is
// dropped. For example, 0x00FF8000 gives red 0x00, green 0x80 and blue 0xFF.
wxColour ToColour(draw::COLORREF colour) {
    return {static_cast<unsigned char>(colour & 0xFF),
            static_cast<unsigned char>((colour >> 8) & 0xFF),
            static_cast<unsigned char>((colour >> 16) & 0xFF)};
}

}  // namespace

class CMaterialsPageWindow : public CAttributePageWindow<CMaterialsPageWindow, CModelAttr2> {
    // The friend declaration lets the base template call this class's private members.
    friend CAttributePageWindow<CMaterialsPageWindow, CModelAttr2>;

public:
    CMaterialsPageWindow(wxWindow* parent, CModelAttr2& rules);

    // Rules to controls.
    void ShowValues();

private:
    // Controls to rules.
    void ReadValues();

    wxTextCtrl* AddEdit(wxWindow* parent, wxSizer* sizer, const char* label, int id, int spinId);
    wxPanel* AddSwatch(wxWindow* parent, wxSizer* sizer, const char* label, int id);
    void OnEditLeft(wxFocusEvent& event, int id);
    void OnSpin(int spinId, int direction);
    void ShowPreview();
    // The texture in the desktop's image editor.
    void OpenPreviewInEditor();

    // wx parents own these controls; the pointers are kept only to reach them again.
    wxListBox* m_list = nullptr;
    wxStaticBitmap* m_preview = nullptr;
    wxSlider* m_slider = nullptr;
};

CMaterialsPageWindow::CMaterialsPageWindow(wxWindow* parent, CModelAttr2& rules)
    : CAttributePageWindow<CMaterialsPageWindow, CModelAttr2>(parent, rules) {
    auto* top = new wxBoxSizer(wxHORIZONTAL);

    auto* left = new wxStaticBoxSizer(wxVERTICAL, this, Wide("材質及貼圖清單"));
    m_list =
        new wxListBox(left->GetStaticBox(), Page::kListId, wxDefaultPosition, wxSize(160, 180));
    left->Add(m_list, 1, wxEXPAND | wxALL, 4);
    // This grid has two columns with 4-pixel gaps, so the four texture buttons form a 2x2 block.
    auto* textureButtons = new wxGridSizer(2, 4, 4);
    for (const auto& [id, label] :
         {std::pair{Page::kExternalId, "外部貼圖"}, std::pair{Page::kChangeId, "變更"},
          std::pair{Page::kDeleteId, "刪除"}, std::pair{Page::kDefaultId, "預設"}}) {
        textureButtons->Add(new wxButton(left->GetStaticBox(), id, Wide(label)));
    }
    left->Add(textureButtons, 0, wxALL, 4);
    // The preview starts as a blank bitmap until ShowPreview replaces it.
    m_preview = new wxStaticBitmap(left->GetStaticBox(), Page::kPreviewId,
                                   wxBitmap(kPreviewSize, kPreviewSize));
    left->Add(new wxStaticText(left->GetStaticBox(), wxID_ANY, Wide("預覽")), 0, wxLEFT, 4);
    left->Add(m_preview, 0, wxALL, 4);
    top->Add(left, 0, wxALL | wxEXPAND, 4);

    auto* right = new wxBoxSizer(wxVERTICAL);
    auto* offsets = new wxStaticBoxSizer(wxHORIZONTAL, this, Wide("偏移量"));
    wxWindow* offsetBox = offsets->GetStaticBox();
    AddEdit(offsetBox, offsets, "左右", Page::kOffsetUId, Page::kOffsetUSpinId);
    AddEdit(offsetBox, offsets, "上下", Page::kOffsetVId, Page::kOffsetVSpinId);
    AddEdit(offsetBox, offsets, "旋轉", Page::kRotationId, Page::kRotationSpinId);
    right->Add(offsets, 0, wxALL, 4);

    auto* flips = new wxStaticBoxSizer(wxHORIZONTAL, this, Wide("反向"));
    flips->Add(new wxCheckBox(flips->GetStaticBox(), Page::kFlipUId, Wide("水平")));
    flips->Add(new wxCheckBox(flips->GetStaticBox(), Page::kFlipVId, Wide("垂直")));
    right->Add(flips, 0, wxALL, 4);

    auto* tiles = new wxStaticBoxSizer(wxVERTICAL, this, Wide("貼圖進階設定"));
    wxWindow* tileBox = tiles->GetStaticBox();
    auto* modes = new wxBoxSizer(wxHORIZONTAL);
    // wxRB_GROUP on the first radio button starts a group, which makes Unfolded and Tiled mutually
    // exclusive.
    modes->Add(new wxRadioButton(tileBox, Page::kUnfoldedId, Wide("展開"), wxDefaultPosition,
                                 wxDefaultSize, wxRB_GROUP));
    modes->Add(new wxRadioButton(tileBox, Page::kTiledId, Wide("拼貼")));
    modes->Add(new wxCheckBox(tileBox, Page::kProportionalId, Wide("等比例")), 0, wxLEFT, 8);
    modes->Add(new wxCheckBox(tileBox, Page::kHollowId, Wide("鏤空貼圖")), 0, wxLEFT, 8);
    tiles->Add(modes);
    auto* tileSizes = new wxBoxSizer(wxHORIZONTAL);
    AddEdit(tileBox, tileSizes, "寬 :", Page::kTileWidthId, Page::kTileWidthSpinId);
    AddEdit(tileBox, tileSizes, "高 :", Page::kTileHeightId, Page::kTileHeightSpinId);
    tiles->Add(tileSizes);
    auto* seams = new wxBoxSizer(wxHORIZONTAL);
    seams->Add(new wxCheckBox(tileBox, Page::kSeamsId, Wide("加縫寬 :")), 0,
               wxALIGN_CENTER_VERTICAL);
    // This edit has no label because the seams check box beside it carries the "width" text;
    // AddEdit skips empty labels.
    AddEdit(tileBox, seams, "", Page::kSeamWidthId, Page::kSeamWidthSpinId);
    AddEdit(tileBox, seams, "縫高 :", Page::kSeamHeightId, Page::kSeamHeightSpinId);
    AddSwatch(tileBox, seams, "", Page::kSeamColourId);
    tiles->Add(seams);
    right->Add(tiles, 0, wxALL, 4);

    auto* colours = new wxStaticBoxSizer(wxHORIZONTAL, this, Wide("個別顏色"));
    const char* labels[] = {"環境光", "擴散光", "反射光", "自發光"};
    // The four swatches take consecutive ids from kAmbientId. AddSwatch and ShowValues rely on
    // that to turn an id back into a swatch index from 0 to 3.
    for (int i = 0; i < 4; ++i) {
        AddSwatch(colours->GetStaticBox(), colours, labels[i], Page::kAmbientId + i);
    }
    right->Add(colours, 0, wxALL, 4);

    auto* effects = new wxBoxSizer(wxHORIZONTAL);
    effects->Add(new wxCheckBox(this, Page::kReliefId, Wide("立體效果")), 0,
                 wxALIGN_CENTER_VERTICAL);
    m_slider =
        new wxSlider(this, Page::kReliefSliderId, 10, -30, 30, wxDefaultPosition, wxSize(120, -1));
    effects->Add(m_slider);
    effects->Add(
        new wxStaticText(this, Page::kReliefTextId, "10", wxDefaultPosition, wxSize(30, -1)), 0,
        wxALIGN_CENTER_VERTICAL);
    auto* transparency = new wxStaticBoxSizer(wxHORIZONTAL, this, Wide("透明度"));
    AddEdit(transparency->GetStaticBox(), transparency, "", Page::kTransparencyId,
            Page::kTransparencySpinId);
    effects->Add(transparency, 0, wxLEFT, 8);
    right->Add(effects, 0, wxALL, 4);

    auto* bottom = new wxBoxSizer(wxHORIZONTAL);
    bottom->Add(new wxCheckBox(this, Page::kApplyAtOnceId, Wide("立即套用")), 0,
                wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
    bottom->Add(new wxButton(this, Page::kApplyId, Wide("套用")));
    right->Add(bottom, 0, wxALL, 4);
    top->Add(right, 1, wxEXPAND);
    SetSizer(top);

    m_list->Bind(wxEVT_LISTBOX, [this](wxCommandEvent& event) {
        Run([&event](CModelAttr2& r) { r.SelectMaterial(event.GetSelection()); });
    });
    // This helper binds a button id to a no-argument CModelAttr2 member and calls it on the rules
    // through Run.
    const auto button = [this](int id, void (CModelAttr2::*step)()) {
        Bind(
            wxEVT_BUTTON,
            [this, step](wxCommandEvent&) { Run([step](CModelAttr2& r) { (r.*step)(); }); }, id);
    };
    button(Page::kExternalId, &CModelAttr2::ChooseExternalTexture);
    button(Page::kChangeId, &CModelAttr2::ChooseLibraryTexture);
    button(Page::kDeleteId, &CModelAttr2::DeleteTexture);
    button(Page::kDefaultId, &CModelAttr2::RestoreDefaults);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { Run([](CModelAttr2& r) { r.Apply(); }); },
        Page::kApplyId);
    // The step is a generic callable that receives the rules and the check box's new state.
    const auto check = [this](int id, auto step) {
        Bind(
            wxEVT_CHECKBOX,
            [this, step](wxCommandEvent& event) {
                Run([&event, step](CModelAttr2& r) { step(r, event.IsChecked()); });
            },
            id);
    };
    // The flips pass no state, because ReadValues is what copies these check boxes into flipU and
    // flipV.
    check(Page::kFlipUId, [](CModelAttr2& r, bool) { r.ValueCommitted(); });
    check(Page::kFlipVId, [](CModelAttr2& r, bool) { r.ValueCommitted(); });
    check(Page::kHollowId, [](CModelAttr2& r, bool on) { r.SetHollow(on); });
    // Proportional is written straight into the values, with no commit call.
    check(Page::kProportionalId, [](CModelAttr2& r, bool on) { r.Values().proportional = on; });
    check(Page::kSeamsId, [](CModelAttr2& r, bool on) { r.SetSeams(on); });
    check(Page::kReliefId, [](CModelAttr2& r, bool on) { r.SetRelief(on); });
    check(Page::kApplyAtOnceId, [](CModelAttr2& r, bool on) { r.SetApplyAtOnce(on); });
    // Unfolded is mode 0 and Tiled is mode 1. ShowValues reads mode 1 as Tiled and any other value
    // as Unfolded.
    Bind(
        wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { Run([](CModelAttr2& r) { r.SetMode(0); }); },
        Page::kUnfoldedId);
    Bind(
        wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { Run([](CModelAttr2& r) { r.SetMode(1); }); },
        Page::kTiledId);
    m_slider->Bind(wxEVT_SLIDER, [this](wxCommandEvent& event) {
        Run([&event](CModelAttr2& r) { r.SetReliefAmount(event.GetInt()); });
    });
    m_preview->Bind(wxEVT_LEFT_DCLICK, [this](wxMouseEvent&) { OpenPreviewInEditor(); });
    ShowValues();
}

// The preview file goes into a run output folder under the user's cache folder. If either folder
// can't be resolved, or no file is written, nothing happens. ValueCommitted is called only after a
// file was opened.
void CMaterialsPageWindow::OpenPreviewInEditor() {
    Run([](CModelAttr2& r) {
        const pfs::Result<std::filesystem::path> cache =
            pfs::CacheFolder(pfs::UserEnvironment::FromProcess());
        if (!cache) {
            return;
        }
        const std::optional<std::filesystem::path> folder = pfs::RunOutputFolder(cache.Value());
        if (!folder) {
            return;
        }
        // Nothing reads the file back: the editor only shows the texture.
        if (const std::optional<std::string> file = r.WritePreviewFile(*folder)) {
            desktop::OpenLocalFile(*file);
            r.ValueCommitted();
        }
    });
}

// The label is added only when it is non-empty. Leaving the edit calls OnEditLeft for its id, and
// the spin buttons call OnSpin with spinId.
wxTextCtrl* CMaterialsPageWindow::AddEdit(wxWindow* parent, wxSizer* sizer, const char* label,
                                          int id, int spinId) {
    if (*label != '\0') {
        sizer->Add(new wxStaticText(parent, wxID_ANY, Wide(label)), 0,
                   wxALIGN_CENTER_VERTICAL | wxLEFT, 4);
    }
    auto* edit = new wxTextCtrl(parent, id, {}, wxDefaultPosition, wxSize(60, -1));
    // Edits are committed when focus leaves them, not on each keystroke.
    edit->Bind(wxEVT_KILL_FOCUS, [this, id](wxFocusEvent& event) { OnEditLeft(event, id); });
    sizer->Add(edit);
    AddPageSpin(parent, sizer, spinId,
                [this, spinId](int direction) { OnSpin(spinId, direction); });
    return edit;
}

wxPanel* CMaterialsPageWindow::AddSwatch(wxWindow* parent, wxSizer* sizer, const char* label,
                                         int id) {
    if (*label != '\0') {
        sizer->Add(new wxStaticText(parent, wxID_ANY, Wide(label)), 0,
                   wxALIGN_CENTER_VERTICAL | wxLEFT, 4);
    }
    auto* swatch = new wxPanel(parent, id, wxDefaultPosition, wxSize(kSwatchSize, kSwatchSize),
                               wxBORDER_SIMPLE);
    // The seam colour id opens the seam chooser. Any other id becomes a Swatch by subtracting
    // kAmbientId; for example, kAmbientId + 2 gives swatch 2, the third label.
    swatch->Bind(wxEVT_LEFT_DCLICK, [this, id](wxMouseEvent&) {
        Run([id](CModelAttr2& r) {
            if (id == Page::kSeamColourId) {
                r.ChooseSeamColour();
            } else {
                r.ChooseSwatchColour(static_cast<CModelAttr2::Swatch>(id - Page::kAmbientId));
            }
        });
    });
    sizer->Add(swatch, 0, wxALL, 2);
    return swatch;
}

void CMaterialsPageWindow::OnEditLeft(wxFocusEvent& event, int id) {
    // Skip comes first, so the normal focus handling still runs even when the method returns
    // early.
    event.Skip();
    // The method does nothing when there are no rules or the rules have no object.
    if (m_rules == nullptr || m_rules->GetObject() == nullptr) {
        return;
    }
    // It snapshots the values, reads the edits, then commits only when the field tied to this edit
    // changed. For example, leaving tile width with "100" still showing makes no CommitTileSize
    // call.
    const MaterialPageValues before = m_rules->Values();
    ReadValues();
    const MaterialPageValues& now = m_rules->Values();
    const auto changed = [&before, &now](std::string MaterialPageValues::*field) {
        return before.*field != now.*field;
    };
    switch (id) {
        case Page::kTileWidthId:
            if (changed(&MaterialPageValues::tileWidth)) {
                m_rules->CommitTileSize(Size::Width);
            }
            break;
        case Page::kTileHeightId:
            if (changed(&MaterialPageValues::tileHeight)) {
                m_rules->CommitTileSize(Size::Height);
            }
            break;
        case Page::kSeamWidthId:
            if (changed(&MaterialPageValues::seamWidth)) {
                m_rules->CommitSeamSize(Size::Width);
            }
            break;
        case Page::kSeamHeightId:
            if (changed(&MaterialPageValues::seamHeight)) {
                m_rules->CommitSeamSize(Size::Height);
            }
            break;
        case Page::kTransparencyId:
            if (changed(&MaterialPageValues::transparency)) {
                m_rules->CommitTransparency();
            }
            break;
        // Ids not listed here, which are the offset and rotation edits, share one ValueCommitted
        // when any of those three fields changed.
        default:
            if (changed(&MaterialPageValues::offsetU) || changed(&MaterialPageValues::offsetV) ||
                changed(&MaterialPageValues::rotation)) {
                m_rules->ValueCommitted();
            }
            break;
    }
    if (m_rules != nullptr) {
        // ShowValues redisplays every control from the rules after any commit.
        ShowValues();
    }
}

void CMaterialsPageWindow::OnSpin(int spinId, int direction) {
    // Placement index 0 is offset U, 1 is offset V and 2 is rotation. Any spin id not listed falls
    // to the transparency step.
    Run([spinId, direction](CModelAttr2& r) {
        switch (spinId) {
            case Page::kOffsetUSpinId:
                r.SpinPlacement(0, direction);
                break;
            case Page::kOffsetVSpinId:
                r.SpinPlacement(1, direction);
                break;
            case Page::kRotationSpinId:
                r.SpinPlacement(2, direction);
                break;
            case Page::kTileWidthSpinId:
                r.SpinTileSize(Size::Width, direction);
                break;
            case Page::kTileHeightSpinId:
                r.SpinTileSize(Size::Height, direction);
                break;
            case Page::kSeamWidthSpinId:
                r.SpinSeamSize(Size::Width, direction);
                break;
            case Page::kSeamHeightSpinId:
                r.SpinSeamSize(Size::Height, direction);
                break;
            default:
                r.SpinTransparency(direction);
                break;
        }
    });
}

// Only the edit texts (as UTF-8) and the two flip boxes are read here. Proportional, seams,
// relief, mode and the swatches are set by their own handlers.
void CMaterialsPageWindow::ReadValues() {
    if (m_rules == nullptr) {
        return;
    }
    MaterialPageValues& values = m_rules->Values();
    const auto read = [this](int id) { return Edit(id)->GetValue().utf8_string(); };
    values.offsetU = read(Page::kOffsetUId);
    values.offsetV = read(Page::kOffsetVId);
    values.rotation = read(Page::kRotationId);
    values.flipU = Check(Page::kFlipUId)->GetValue();
    values.flipV = Check(Page::kFlipVId)->GetValue();
    values.tileWidth = read(Page::kTileWidthId);
    values.tileHeight = read(Page::kTileHeightId);
    values.seamWidth = read(Page::kSeamWidthId);
    values.seamHeight = read(Page::kSeamHeightId);
    values.transparency = read(Page::kTransparencyId);
}

// The rules supply the bytes of a BMP file. If those bytes are empty or can't be decoded, a blank
// 96x96 bitmap is shown; otherwise the image is scaled to 92x92.
void CMaterialsPageWindow::ShowPreview() {
    wxBitmap bitmap(kPreviewSize, kPreviewSize);
    const std::vector<uint8_t> file = m_rules->GetPreviewBitmap();
    if (!file.empty()) {
        wxMemoryInputStream stream(file.data(), file.size());
        wxImage image(stream, wxBITMAP_TYPE_BMP);
        if (image.IsOk()) {
            bitmap = wxBitmap(image.Scale(kPreviewSize - 4, kPreviewSize - 4));
        }
    }
    m_preview->SetBitmap(bitmap);
}

void CMaterialsPageWindow::ShowValues() {
    if (m_rules == nullptr) {
        return;
    }
    const MaterialPageValues& values = m_rules->Values();
    wxArrayString rows;
    for (const std::string& row : m_rules->GetRows()) {
        rows.Add(Wide(row));
    }
    // The list is replaced only when its strings differ from the rules' rows.
    if (rows != m_list->GetStrings()) {
        m_list->Set(rows);
    }
    // A selection index past the end of the list is not applied.
    if (m_rules->GetCurrentMaterial() < static_cast<int>(m_list->GetCount())) {
        m_list->SetSelection(m_rules->GetCurrentMaterial());
    }
    // ChangeValue sets the text without sending a text event, and it is called only when the text
    // differs.
    const auto show = [this](int id, const std::string& text) {
        if (Edit(id)->GetValue().utf8_string() != text) {
            Edit(id)->ChangeValue(Wide(text));
        }
    };
    show(Page::kOffsetUId, values.offsetU);
    show(Page::kOffsetVId, values.offsetV);
    show(Page::kRotationId, values.rotation);
    show(Page::kTileWidthId, values.tileWidth);
    show(Page::kTileHeightId, values.tileHeight);
    show(Page::kSeamWidthId, values.seamWidth);
    show(Page::kSeamHeightId, values.seamHeight);
    show(Page::kTransparencyId, values.transparency);
    Check(Page::kFlipUId)->SetValue(values.flipU);
    Check(Page::kFlipVId)->SetValue(values.flipV);
    Check(Page::kHollowId)->SetValue(m_rules->GetHollow());
    Check(Page::kProportionalId)->SetValue(values.proportional);
    Check(Page::kSeamsId)->SetValue(values.seams);
    Check(Page::kReliefId)->SetValue(values.relief);
    Check(Page::kApplyAtOnceId)->SetValue(m_rules->GetApplyAtOnce());
    static_cast<wxRadioButton*>(FindWindow(values.mode == 1 ? Page::kTiledId : Page::kUnfoldedId))
        ->SetValue(true);
    m_slider->SetValue(values.reliefAmount);
    // The label mirrors the slider; an amount of -5 shows "-5".
    FindWindow(Page::kReliefTextId)->SetLabel(FormatString("%d", values.reliefAmount));
    // The swatch values go through ColorValueToColorRef first, while the seam colour is used as a
    // COLORREF directly.
    for (int i = 0; i < 4; ++i) {
        FindWindow(Page::kAmbientId + i)
            ->SetBackgroundColour(ToColour(ColorValueToColorRef(values.swatches[i])));
    }
    FindWindow(Page::kSeamColourId)->SetBackgroundColour(ToColour(values.seamColour));

    FindWindow(Page::kDefaultId)->Enable(m_rules->IsDefaultEnabled());
    FindWindow(Page::kChangeId)->Enable(m_rules->IsChangeEnabled());
    FindWindow(Page::kTiledId)->Enable(m_rules->IsTiledEnabled());
    const bool tiles = m_rules->AreTileControlsEnabled();
    // The tile size edits, their spin buttons and the proportional box are enabled or disabled
    // together.
    for (const int id : {Page::kTileWidthId, Page::kTileHeightId, Page::kTileWidthSpinId,
                         Page::kTileHeightSpinId, Page::kProportionalId}) {
        FindWindow(id)->Enable(tiles);
    }
    FindWindow(Page::kSeamsId)->Enable(m_rules->IsSeamBoxEnabled());
    const bool seams = m_rules->AreSeamEditsEnabled();
    for (const int id : {Page::kSeamWidthId, Page::kSeamHeightId, Page::kSeamWidthSpinId,
                         Page::kSeamHeightSpinId}) {
        FindWindow(id)->Enable(seams);
    }
    ShowPreview();
    // Refresh repaints the controls, including the swatches whose background colours changed
    // above.
    Refresh();
}

CMaterialsPage::CMaterialsPage() = default;

CMaterialsPage::~CMaterialsPage() {
    // A window that still exists is detached here, because it holds m_rules by reference and
    // m_rules dies with the page.
    WindowDestroyed();
}

bool CMaterialsPage::Serves(int objectType) const {
    // Any type code from model through ceiling is served, inclusive, except the light type.
    return objectType >= kModelObjectType && objectType <= kCeilingObjectType &&
           objectType != kLightObjectType;
}

void CMaterialsPage::Bind(CHousDoc& doc, C3DObject& object, int pickedMaterial) {
    // The object is set before Open, so the picked material is opened on this object.
    m_rules.SetObject(&doc, &object);
    m_rules.Open(pickedMaterial);
}

void CMaterialsPage::Unbind() {
    m_rules.SetObject(nullptr, nullptr);
}

wxWindow* CMaterialsPage::CreateWindow(wxWindow* book) {
    // The book becomes the window's wx parent; the page keeps only a pointer to it.
    m_window = new CMaterialsPageWindow(book, m_rules);
    return m_window;
}

void CMaterialsPage::WindowDestroyed() {
    if (m_window != nullptr) {
        // After the pointer is cleared, further calls do nothing.
        m_window->Detach();
        m_window = nullptr;
    }
}

void CMaterialsPage::MaterialPicked(int material) {
    // A pick is ignored when there is no window or no bound object.
    if (m_window != nullptr && m_rules.GetObject() != nullptr) {
        m_rules.SelectMaterial(material);
        m_window->ShowValues();
    }
}

void CMaterialsPage::Reload() {
    if (m_window != nullptr) {
        // When there is no window, a reload does nothing.
        m_window->FollowObject();
    }
}

void CMaterialsPage::TexturesChanged() {
    // A change in textures is handled exactly as a reload.
    Reload();
}
