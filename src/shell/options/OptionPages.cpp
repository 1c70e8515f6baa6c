/*
 * Owns the seven option pages in one array indexed by PageIndex, while typed references give
 * direct access to each page. The four copy operations forward to every page in array order.
 * GetValues combines what the settings file needs from two of the pages.
 */
#include "shell/options/OptionPages.h"

#include <algorithm>

namespace {

template <class Page, class... Args>
Page& Make(std::unique_ptr<COptionPage>& slot, Args&&... args) {
    // The object is created through a typed pointer and then moved into the slot. Moving the
    // pointer does not move the object, so the returned reference stays valid for as long as the
    // slot owns it.
    auto page = std::make_unique<Page>(std::forward<Args>(args)...);
    Page& made = *page;
    slot = std::move(page);
    return made;
}

}  // namespace

// Members are initialised in declaration order, so m_pages is already built when each Make call
// fills its slot and binds a reference.
COptionPages::COptionPages(CHousDoc& doc, int bitsPerPixel)
    : m_doc(doc),
      m_general(Make<CGeneralPage>(m_pages[kGeneralPage], doc)),
      m_io(Make<CIOSetting>(m_pages[kIOPage], doc, bitsPerPixel)),
      m_edit2D(Make<C2DEditDlg>(m_pages[k2DEditPage], doc)),
      m_view2D(Make<C2DViewDlg>(m_pages[k2DViewPage], doc)),
      m_edit3D(Make<C3DEditDlg>(m_pages[k3DEditPage], doc)),
      m_view3D(Make<C3DViewDlg>(m_pages[k3DViewPage], doc)),
      m_designer(Make<CDesignerDlg>(m_pages[kDesignerPage], doc)) {}

void COptionPages::SetActivePage(int index) {
    // An out-of-range index is clamped to the nearest end: 9 becomes 6 and -1 becomes 0.
    m_activePage = std::clamp(index, 0, kPageCount - 1);
}

void COptionPages::LoadFromDocument() {
    for (auto& page : m_pages) {
        page->LoadFromDocument();
    }
}

void COptionPages::KeepOpeningValues() {
    for (auto& page : m_pages) {
        page->KeepOpeningValues();
    }
}

void COptionPages::StoreToDocument() {
    for (auto& page : m_pages) {
        page->StoreToDocument();
    }
}

void COptionPages::RestoreOpeningValues() {
    for (auto& page : m_pages) {
        page->RestoreOpeningValues();
    }
}

OptionPageValues COptionPages::GetValues() const {
    // Starts from the 3D view page's startup switches, then sets saveAllSettings from the general
    // page.
    OptionPageValues values = m_view3D.GetStartupSwitches();
    values.saveAllSettings = m_general.GetSaveAllSettings();
    return values;
}
