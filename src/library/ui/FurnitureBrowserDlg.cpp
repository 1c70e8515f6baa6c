/*
 * Fills in the furniture library's browser. The base dialog drives the tree and entry list and
 * calls these hooks, which read ModelCatalogEntry records, load the chosen model into a preview
 * frame and place models in the document. Placing goes through PlaceModelEntry; outside add mode a
 * modal run ends with OK once something is placed, and the placed object and door flag stay
 * readable afterwards. A drag hands the placement to the document's placement state and disables
 * the tree until EndDrag.
 */
#include "library/ui/FurnitureBrowserDlg.h"

#include <wx/checkbox.h>
#include <wx/sizer.h>

#include "document/EditMode.h"
#include "document/HousDoc.h"
#include "foundation/PathUtils.h"
#include "foundation/Prompt.h"
#include "library/LibraryDrag.h"
#include "library/ModelCatalogEntry.h"
#include "library/ModelDatabase.h"
#include "library/PreviewTurnSetting.h"
#include "library/placing/LibraryPlacing.h"
#include "library/ui/ModelWndFrame.h"
#include "library/ui/ModelWndView.h"
#include "objects/3DObject.h"
#include "objects/CatalogDatabase.h"
#include "objects/ModelObject.h"

namespace {

constexpr int kPreviewWidth = 220;
constexpr int kPreviewHeight = 180;

}  // namespace

// The last two lines use m_pTurn, which only AfterControlsBuilt sets, so it must exist once
// Initialise returns. The check box is greyed when the settings do not allow turning.
CFurnitureBrowserDlg::CFurnitureBrowserDlg(CHousDoc& doc, int mode, wxWindow* parent)
    : CLibraryBrowserDlg(doc, mode, parent, BrowserLibrary::Furniture,
                         wxString::FromUTF8("新增傢俱")) {
    Initialise();
    m_pTurn->Enable(IsPreviewTurnAvailable(doc.Settings()));
    m_pTurn->SetValue(IsPreviewTurnOn(doc.Settings()));
}

void CFurnitureBrowserDlg::AfterControlsBuilt(wxSizer& sideColumn) {
    const wxSize size(kPreviewWidth, kPreviewHeight);
    m_pPreview = new CModelWndFrame(this, kPreviewId, &GetDocument(), wxDefaultPosition, size);
    m_pPreview->SetMinSize(size);
    sideColumn.Add(m_pPreview, 0, wxALL, 5);
    m_pTurn = new wxCheckBox(this, kTurnId, wxString::FromUTF8("旋轉"));
    sideColumn.Add(m_pTurn, 0, wxLEFT | wxRIGHT, 5);
    Bind(wxEVT_CHECKBOX, &CFurnitureBrowserDlg::OnTurn, this, kTurnId);
}

// Entries without a package get no thumbnail or web link; the thumbnail points into the package
// rather than being copied.
BrowserEntryView CFurnitureBrowserDlg::DescribeEntry(int index) const {
    const ModelCatalogEntry* entry = EntryAt<ModelCatalogEntry>(index);
    BrowserEntryView view;
    view.name = entry->name;
    view.filePath = entry->filePath;
    view.rate = entry->rate;
    if (entry->package) {
        view.thumbnail = &entry->package->GetPreview();
        view.webLink = entry->package->GetWebLink();
    }
    view.facts = {entry->serialNumber, entry->vendor, entry->price,
                  entry->width,        entry->height, entry->depth};
    return view;
}

// Loads the model into the preview. A size stored as all zeros is filled from the mesh's extent,
// with extent 0, 1 and 2 going to width, depth and height; e.g. an extent of 1.2, 0.6, 0.8 gives
// width 1.2, depth 0.6, height 0.8.
void CFurnitureBrowserDlg::PrepareSelectedEntry(int index) {
    ModelCatalogEntry* entry = EntryAt<ModelCatalogEntry>(index);
    m_pPreview->LoadModel(entry->filePath);
    // Without a stored size the entry takes its mesh's, in memory only.
    if (entry->width == 0.0f && entry->depth == 0.0f && entry->height == 0.0f) {
        if (const CModelObject* model = m_pPreview->GetModel()) {
            const std::array<float, 3>& extent = model->GetExtent();
            entry->width = extent[0];
            entry->depth = extent[1];
            entry->height = extent[2];
        }
    }
    // The placement takes depth, height and width, in that order.
    StoreSelectedEntrySize(GetDocument().GetPlacement(), entry->depth, entry->height, entry->width,
                           entry->filePath);
}

void CFurnitureBrowserDlg::WriteEntryRate(int index, int rate) {
    StoreEntryRate<ModelCatalogEntry>(index, rate, &CModelDatabase::GetModelRowKey);
}

bool CFurnitureBrowserDlg::EditEntryRecord(int index) {
    return EditEntryInRecordDialog<ModelCatalogEntry>(index);
}

void CFurnitureBrowserDlg::ReloadEntryFromFile(int index) {
    if (const std::unique_ptr<CModelDatabase> database = OpenCatalogue()) {
        database->ReloadModelEntry(*EntryAt<ModelCatalogEntry>(index));
    }
}

void CFurnitureBrowserDlg::OnAddButton() {
    const CHousDoc& doc = GetDocument();
    // While the document is busy the add is ignored, except in door and window editing.
    if (doc.GetBusy() != 0 && doc.GetEditMode() != EditMode::kDoorWindow) {
        return;
    }
    PlaceSelectedModel(LibraryDropPoint{});
}

// Only replace mode places on a double click.
void CFurnitureBrowserDlg::OnDoubleClick() {
    if (GetMode() == kBrowserModeReplace) {
        OnAddButton();
    }
}

C3DObject* CFurnitureBrowserDlg::PlaceSelectedModel(const LibraryDropPoint& drop) {
    ModelCatalogEntry* entry = SelectedEntry<ModelCatalogEntry>();
    if (entry == nullptr) {
        return nullptr;
    }
    LibraryPlacingOptions options;
    options.mode = GetMode();
    options.keepSize = IsKeepSizeChecked();
    // The drop point is passed on as given; the add button passes a default one.
    const ModelPlacingResult result = PlaceModelEntry(GetDocument(), *entry, drop, options);
    if (result.placed == nullptr) {
        return nullptr;
    }
    // Kept so the caller can read the result after a modal run ends.
    m_lastPlaced = result.placed;
    m_doorFlag = result.doorFlag;
    // Add mode stays open; other modes end a modal run with OK.
    if (GetMode() != kBrowserModeAdd && IsModal()) {
        EndModal(wxID_OK);
    }
    return result.placed;
}

// When the placement refuses the drag, false goes back and the tree stays enabled; otherwise the
// tree is disabled until EndDrag.
bool CFurnitureBrowserDlg::StartDrag(int /*index*/, bool /*ctrl*/) {
    if (!StartPlacementDrag(GetDocument().GetPlacement(), BrowserLibrary::Furniture, GetMode())) {
        return false;
    }
    GetTree()->Disable();
    return true;
}

bool CFurnitureBrowserDlg::IsDragPending() const {
    return IsLibraryDragPending(GetDocument().GetPlacement(), BrowserLibrary::Furniture);
}

void CFurnitureBrowserDlg::EndDrag() {
    EndLibraryDrag(GetDocument().GetPlacement(), BrowserLibrary::Furniture);
    GetTree()->Enable();
}

// Clears the preview before the entries are rebuilt, so it holds no model from an old entry.
void CFurnitureBrowserDlg::BeforeTreeRebuilt() {
    if (m_pPreview != nullptr) {
        m_pPreview->ClearModel();
    }
}

// Replace mode starts on the entry for the current furniture's file, if there is current
// furniture.
void CFurnitureBrowserDlg::SelectInitialEntry() {
    if (GetMode() != kBrowserModeReplace) {
        return;
    }
    const C3DObject* current = GetDocument().GetCurrentFurniture();
    if (current == nullptr) {
        return;
    }
    ShowEntryOfFile(current->GetFilePath());
}

// Stores the choice both in the in-memory settings and in the settings file. A failed write only
// reports the path; the in-memory setting and the preview still change.
void CFurnitureBrowserDlg::OnTurn(wxCommandEvent& /*event*/) {
    CHousDoc& doc = GetDocument();
    const bool turn = m_pTurn->GetValue();
    doc.Settings().previewTurn = turn ? 1 : 0;
    const std::string settingsPath =
        MakeFilePath(doc.GetProgramFolder(), CHousDoc::kSettingsFileName);
    if (!WritePreviewTurnSetting(settingsPath, turn)) {
        ShowMessage("無法將設定儲存到「" + settingsPath + "」。", PromptButtons::Ok,
                    PromptIcon::Error);
    }
    // Without a view, only the setting changes.
    if (CModelWndView* view = m_pPreview->GetView()) {
        view->UpdateTurntable();
    }
}
