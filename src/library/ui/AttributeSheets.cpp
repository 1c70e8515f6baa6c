#include "library/ui/AttributeSheets.h"

#include <wx/bookctrl.h>
#include <wx/propdlg.h>

#include <utility>

#include "document/HousDoc.h"
#include "objects/3DObject.h"
#include "objects/ObjectTypeCodes.h"

namespace {

std::string CaptionFor(int type) {
    return type == kLightObjectType ? "光源參數設定" : "修改";
}

}  // namespace

CAttributeSheets::CAttributeSheets(CHousDoc& doc, wxWindow* owner) : m_doc(doc), m_owner(owner) {
    m_doc.SetAttributeSheets(this);
}

CAttributeSheets::~CAttributeSheets() {
    // The design has been closed before the frame goes, or is going with it.
    Close(false);
    if (m_doc.GetAttributeSheets() == this) {
        m_doc.SetAttributeSheets(nullptr);
    }
}

void CAttributeSheets::AddPage(std::unique_ptr<IAttributePage> page) {
    m_pages.push_back(std::move(page));
}

void CAttributeSheets::OpenPropertySheet(C3DObject& object, int pickedMaterial) {
    std::vector<IAttributePage*> serving;
    for (const std::unique_ptr<IAttributePage>& page : m_pages) {
        if (page->Serves(object.GetType())) {
            serving.push_back(page.get());
        }
    }
    // A kind without pages yet leaves the open sheet as it is.
    if (serving.empty()) {
        return;
    }
    CloseSheet();
    m_object = &object;
    m_shown = serving;
    for (IAttributePage* page : m_shown) {
        page->Bind(m_doc, object, pickedMaterial);
    }
    auto* sheet = new wxPropertySheetDialog(m_owner, wxID_ANY,
                                            wxString::FromUTF8(CaptionFor(object.GetType())));
    sheet->CreateButtons(wxCLOSE);
    if (wxWindow* close = sheet->FindWindow(wxID_CLOSE)) {
        close->SetLabel(wxString::FromUTF8("關閉"));
    }
    for (IAttributePage* page : m_shown) {
        sheet->GetBookCtrl()->AddPage(page->CreateWindow(sheet->GetBookCtrl()),
                                      wxString::FromUTF8(page->GetCaption()));
    }
    sheet->LayoutDialog();
    // Closing is the sheet's only way out; it goes through CloseSheet so the
    // pages let go of the object first.
    sheet->Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { CloseSheet(); });
    sheet->Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { CloseSheet(); }, wxID_CLOSE);
    m_sheet = sheet;
    sheet->Show();
}

void CAttributeSheets::CloseSheet() {
    Close(true);
}

void CAttributeSheets::KeepTypedValues() {
    // An edit kept may let history free the object and close the sheet
    // meanwhile, which empties the list of pages shown.
    const std::vector<IAttributePage*> shown = m_shown;
    for (IAttributePage* page : shown) {
        if (m_sheet == nullptr) {
            return;
        }
        page->SheetClosing();
    }
}

void CAttributeSheets::Close(bool objectStays) {
    if (m_sheet == nullptr) {
        return;
    }
    if (objectStays) {
        KeepTypedValues();
        if (m_sheet == nullptr) {
            return;
        }
    }
    wxPropertySheetDialog* sheet = std::exchange(m_sheet, nullptr);
    for (IAttributePage* page : m_shown) {
        page->Unbind();
        page->WindowDestroyed();
    }
    m_shown.clear();
    m_object = nullptr;
    sheet->Destroy();
}

void CAttributeSheets::ObjectLeaving(const CDesignObject* object) {
    if (m_sheet != nullptr && object == m_object) {
        Close(false);
    }
}

void CAttributeSheets::ShadowLightsChosen() {
    if (m_sheet == nullptr) {
        return;
    }
    for (IAttributePage* page : m_shown) {
        page->ShadowLightsChosen();
    }
}

void CAttributeSheets::RefreshAttributePages() {
    if (m_sheet == nullptr) {
        return;
    }
    for (IAttributePage* page : m_shown) {
        page->Reload();
    }
}

void CAttributeSheets::SelectMaterial(const C3DObject& object, int material) {
    // Another object's material numbers mean nothing to this sheet's list.
    if (m_sheet == nullptr || &object != m_object) {
        return;
    }
    for (IAttributePage* page : m_shown) {
        page->MaterialPicked(material);
    }
}

void CAttributeSheets::TexturesChanged(const C3DObject& object) {
    if (m_sheet == nullptr || &object != m_object) {
        return;
    }
    for (IAttributePage* page : m_shown) {
        page->TexturesChanged();
    }
}
