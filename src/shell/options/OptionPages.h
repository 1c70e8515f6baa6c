#pragma once

#include <array>
#include <memory>

#include "document/MainWindowLink.h"
#include "shell/options/2DEditDlg.h"
#include "shell/options/2DViewDlg.h"
#include "shell/options/3DEditDlg.h"
#include "shell/options/3DViewDlg.h"
#include "shell/options/DesignerDlg.h"
#include "shell/options/GeneralPage.h"
#include "shell/options/IOSetting.h"

// The seven pages of the option sheet, built once with the document and kept
// for the whole run, in the order of the sheet's tree. The sheet is shown
// through the dialog seam with this as its request: OK means the pages'
// values are to be stored.
class COptionPages {
public:
    enum PageIndex {
        kGeneralPage,
        kIOPage,
        k2DEditPage,
        k2DViewPage,
        k3DEditPage,
        k3DViewPage,
        kDesignerPage,
        kPageCount
    };

    COptionPages(CHousDoc& doc, int bitsPerPixel);
    COptionPages(const COptionPages&) = delete;
    COptionPages& operator=(const COptionPages&) = delete;

    CHousDoc& GetDocument() const { return m_doc; }
    COptionPage& GetPage(int index) const { return *m_pages[static_cast<std::size_t>(index)]; }
    CGeneralPage& GetGeneralPage() const { return m_general; }
    CIOSetting& GetIOPage() const { return m_io; }
    C2DEditDlg& Get2DEditPage() const { return m_edit2D; }
    C2DViewDlg& Get2DViewPage() const { return m_view2D; }
    C3DEditDlg& Get3DEditPage() const { return m_edit3D; }
    C3DViewDlg& Get3DViewPage() const { return m_view3D; }
    CDesignerDlg& GetDesignerPage() const { return m_designer; }

    // The page the sheet opens on.
    int GetActivePage() const { return m_activePage; }
    void SetActivePage(int index);

    // Each of the four copies on every page, in page order.
    void LoadFromDocument();
    void KeepOpeningValues();
    void StoreToDocument();
    void RestoreOpeningValues();

    // What the settings file takes from the pages.
    OptionPageValues GetValues() const;

private:
    CHousDoc& m_doc;
    // Made before the references to its pages are bound.
    std::array<std::unique_ptr<COptionPage>, kPageCount> m_pages;
    CGeneralPage& m_general;
    CIOSetting& m_io;
    C2DEditDlg& m_edit2D;
    C2DViewDlg& m_view2D;
    C3DEditDlg& m_edit3D;
    C3DViewDlg& m_view3D;
    CDesignerDlg& m_designer;
    int m_activePage = kGeneralPage;
};
