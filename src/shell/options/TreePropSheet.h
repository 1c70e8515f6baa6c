#pragma once

#include <wx/bookctrl.h>
#include <wx/dialog.h>
#include <wx/imaglist.h>
#include <wx/treectrl.h>

#include <memory>
#include <vector>

class CPageFrame;
class CPageFrameWnd;
class CPropertyPageWnd;
class wxNotebook;

// A property sheet that lists its pages as a tree on the left, with a frame
// on the right that shows the current page under a caption, or a message
// where a tree item has no page of its own. Titles with "::" form levels.
// Without tree mode it is a sheet of tabs.
class CTreePropSheet : public wxDialog {
public:
    static constexpr int kPageTreeId = 32494;
    static constexpr int kTreeWidth = 150;

    CTreePropSheet(wxWindow* parent, const wxString& caption);
    ~CTreePropSheet() override;

    // Before the first page is added: false once the sheet is built.
    bool SetTreeViewMode(bool treeView, bool pageCaption, bool treeImages);
    // A format with one "%s" for the title of a tree item without a page.
    void SetEmptyPageText(const wxString& format) { m_emptyPageText = format; }
    // Exactly two images, a folder's and a page's; false otherwise.
    bool SetTreeDefaultImages(const wxImageList& images);

    // The window page windows are made in; the sheet is built at the first
    // call.
    wxWindow* GetPageParent();
    void AddPage(CPropertyPageWnd* page, const wxString& title, int image = -1);
    int GetPageCount() const { return static_cast<int>(m_pages.size()); }
    CPropertyPageWnd* GetPage(int index) const;
    int GetActiveIndex() const { return m_activePage; }
    // Activates the page and selects its item; false when the current page
    // refuses to be left.
    bool SetActivePage(int index);

    wxTreeCtrl* GetPageTree() const { return m_pTree; }
    CPageFrame* GetPageFrame() const;
    // Ctrl+Tab and Ctrl+Shift+Tab.
    void SelectNextPage(bool forward);

protected:
    virtual wxString GenerateEmptyPageMessage(const wxString& format, const wxString& title);
    virtual wxTreeCtrl* CreatePageTreeObject(wxWindow* parent, int id);
    virtual CPageFrameWnd* CreatePageFrameObject();

private:
    struct Page {
        CPropertyPageWnd* window = nullptr;
        wxString title;
        int image = -1;
    };

    void BuildSheet();
    void FillPageTree();
    wxTreeItemId FindOrAddItem(const wxTreeItemId& parent, const wxString& text, bool last);
    wxTreeItemId FindPageItem(int index) const;
    int PageOfItem(const wxTreeItemId& item) const;
    // The current page is left, then the page shown; false when refused.
    bool ActivatePage(int index);
    bool DeactivateCurrentPage();
    void UpdateCaption();
    wxTreeItemId NextItem(const wxTreeItemId& item) const;
    wxTreeItemId PreviousItem(const wxTreeItemId& item) const;
    wxTreeItemId DeepestLastChild(wxTreeItemId item) const;

    void OnSelectionChanging(wxTreeEvent& event);
    void OnSelectionChanged(wxTreeEvent& event);
    void OnTabChanging(wxBookCtrlEvent& event);
    void OnCharHook(wxKeyEvent& event);
    void OnOk(wxCommandEvent& event);

    bool m_treeView = true;
    bool m_pageCaption = false;
    bool m_treeImages = false;
    bool m_built = false;
    bool m_inSelection = false;
    wxString m_emptyPageText;
    wxImageList m_defaultImages;
    std::unique_ptr<wxImageList> m_pTreeImages;
    wxTreeCtrl* m_pTree = nullptr;
    CPageFrameWnd* m_pFrame = nullptr;
    wxNotebook* m_pNotebook = nullptr;
    std::vector<Page> m_pages;
    std::vector<wxTreeItemId> m_pageItems;
    int m_activePage = -1;
};
