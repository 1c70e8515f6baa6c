/*
 * Builds the dialog lazily, at the first GetPageParent or AddPage, as either a tree beside a page
 * frame or a notebook, with OK and Cancel below. Pages are kept in m_pages. In tree mode every
 * AddPage rebuilds the whole tree from the titles split into levels, and m_pageItems maps a page
 * index to its item. Tree selection, tab changes, Ctrl+Tab and OK all go through ActivatePage or
 * KillActive, so the current page can refuse to be left. m_inSelection keeps the tree's handlers
 * out of selections the sheet makes itself.
 */
#include "shell/options/TreePropSheet.h"

#include <wx/artprov.h>
#include <wx/button.h>
#include <wx/notebook.h>
#include <wx/simplebook.h>
#include <wx/sizer.h>

#include "shell/options/PageFrameWnd.h"
#include "shell/options/PageTitlePath.h"
#include "shell/options/PropertyPageWnd.h"

namespace {

// The page a tree item stands for; items made for a level of titles stand
// for page 0.
class PageItemData : public wxTreeItemData {
public:
    explicit PageItemData(int page) : m_page(page) {}
    int GetPage() const { return m_page; }

private:
    int m_page;
};

constexpr int kImageSize = 16;

}  // namespace

CTreePropSheet::CTreePropSheet(wxWindow* parent, const wxString& caption)
    : wxDialog(parent, wxID_ANY, caption, wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_defaultImages(kImageSize, kImageSize, true, 2) {
    // Folder first, page second: levels take the second-to-last image and pages fall back to the
    // last one, so this order matters.
    m_defaultImages.Add(
        wxArtProvider::GetBitmap(wxART_FOLDER, wxART_OTHER, wxSize(kImageSize, kImageSize)));
    m_defaultImages.Add(
        wxArtProvider::GetBitmap(wxART_NORMAL_FILE, wxART_OTHER, wxSize(kImageSize, kImageSize)));
    Bind(wxEVT_CHAR_HOOK, &CTreePropSheet::OnCharHook, this);
}

CTreePropSheet::~CTreePropSheet() = default;

bool CTreePropSheet::SetTreeViewMode(bool treeView, bool pageCaption, bool treeImages) {
    if (m_built) {
        return false;
    }
    // Leaving tree mode keeps the caption and image flags as they were.
    m_treeView = treeView;
    if (treeView) {
        m_pageCaption = pageCaption;
        m_treeImages = treeImages;
    }
    return true;
}

bool CTreePropSheet::SetTreeDefaultImages(const wxImageList& images) {
    if (images.GetImageCount() != 2) {
        return false;
    }
    m_defaultImages.RemoveAll();
    for (int i = 0; i < 2; ++i) {
        m_defaultImages.Add(images.GetBitmap(i));
    }
    if (m_pTree != nullptr) {
        FillPageTree();
    }
    return true;
}

CPageFrame* CTreePropSheet::GetPageFrame() const {
    return m_pFrame;
}

wxWindow* CTreePropSheet::GetPageParent() {
    // Page windows must be made in the book or notebook that AddPage puts them in, so the sheet is
    // built here first.
    BuildSheet();
    if (m_treeView) {
        return m_pFrame->GetBook();
    }
    return m_pNotebook;
}

wxString CTreePropSheet::GenerateEmptyPageMessage(const wxString& format, const wxString& title) {
    wxString message = format;
    // Only the first "%s" is replaced: "%s settings" with "Display" gives "Display settings".
    message.Replace("%s", title, false);
    return message;
}

wxTreeCtrl* CTreePropSheet::CreatePageTreeObject(wxWindow* parent, int id) {
    return new wxTreeCtrl(
        parent, id, wxDefaultPosition, wxSize(kTreeWidth - 5, -1),
        wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxTR_HIDE_ROOT | wxTR_SINGLE | wxBORDER_SUNKEN,
        wxDefaultValidator, "PageTree");
}

CPageFrameWnd* CTreePropSheet::CreatePageFrameObject() {
    return new CPageFrameWnd;
}

void CTreePropSheet::BuildSheet() {
    if (m_built) {
        return;
    }
    m_built = true;
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    if (m_treeView) {
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        m_pTree = CreatePageTreeObject(this, kPageTreeId);
        m_pFrame = CreatePageFrameObject();
        // Created before the caption settings, whose overrides place the book inside it.
        m_pFrame->CreateFrame(this, wxRect(0, 0, 300, 200), wxID_ANY);
        m_pFrame->SetMinSize(wxSize(300, 200));
        m_pFrame->SetCaptionHeight(GetCharHeight() + 10);
        m_pFrame->ShowCaption(m_pageCaption);
        // Made even when images are off, since FillPageTree and FindOrAddItem always use it.
        m_pTreeImages = std::make_unique<wxImageList>(kImageSize, kImageSize, true);
        if (m_treeImages) {
            m_pTree->SetImageList(m_pTreeImages.get());
        }
        row->Add(m_pTree, 0, wxEXPAND | wxRIGHT, 5);
        row->Add(m_pFrame, 1, wxEXPAND);
        sizer->Add(row, 1, wxEXPAND | wxALL, 8);
        m_pTree->Bind(wxEVT_TREE_SEL_CHANGING, &CTreePropSheet::OnSelectionChanging, this);
        m_pTree->Bind(wxEVT_TREE_SEL_CHANGED, &CTreePropSheet::OnSelectionChanged, this);
    } else {
        m_pNotebook = new wxNotebook(this, wxID_ANY);
        sizer->Add(m_pNotebook, 1, wxEXPAND | wxALL, 8);
        m_pNotebook->Bind(wxEVT_NOTEBOOK_PAGE_CHANGING, &CTreePropSheet::OnTabChanging, this);
    }
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    auto* ok = new wxButton(this, wxID_OK, wxString::FromUTF8("確定"));
    ok->SetDefault();
    buttons->Add(ok, 0, wxRIGHT, 8);
    buttons->Add(new wxButton(this, wxID_CANCEL, wxString::FromUTF8("取消")));
    sizer->Add(buttons, 0, wxALIGN_RIGHT | wxLEFT | wxRIGHT | wxBOTTOM, 8);
    SetSizer(sizer);
    ok->Bind(wxEVT_BUTTON, &CTreePropSheet::OnOk, this);
}

void CTreePropSheet::AddPage(CPropertyPageWnd* page, const wxString& title, int image) {
    BuildSheet();
    m_pages.push_back({page, title, image});
    if (m_treeView) {
        // The page goes into the frame's book at the same index it has in m_pages, which
        // ActivatePage relies on.
        m_pFrame->GetBook()->AddPage(page, title);
        FillPageTree();
        // The frame holds the largest page below its caption.
        wxSize largest = m_pFrame->GetMinSize();
        // For a page with a best size of 320x240 and a 24-pixel caption, the minimum becomes
        // 320x265, since 300 and 200 are smaller.
        largest.IncTo(page->GetBestSize() + wxSize(0, m_pFrame->GetCaptionHeight() + 1));
        m_pFrame->SetMinSize(largest);
    } else {
        m_pNotebook->AddPage(page, title);
    }
    GetSizer()->SetSizeHints(this);
}

CPropertyPageWnd* CTreePropSheet::GetPage(int index) const {
    // Null for -1 too, so callers can pass m_activePage without first checking that a page is
    // active.
    return index >= 0 && index < GetPageCount() ? m_pages[static_cast<std::size_t>(index)].window
                                                : nullptr;
}

void CTreePropSheet::FillPageTree() {
    // Deleting and reselecting items raises selection events, which must not activate or leave
    // pages.
    m_inSelection = true;
    m_pTree->DeleteAllItems();
    m_pTreeImages->RemoveAll();
    for (int i = 0; i < m_defaultImages.GetImageCount(); ++i) {
        m_pTreeImages->Add(m_defaultImages.GetBitmap(i));
    }
    const wxTreeItemId root = m_pTree->AddRoot(wxString());
    const int imageCount = m_pTreeImages->GetImageCount();
    m_pageItems.clear();
    for (int i = 0; i < GetPageCount(); ++i) {
        const Page& page = m_pages[static_cast<std::size_t>(i)];
        // Each title level becomes a child of the previous one; only the last level is a page's
        // own item.
        const std::vector<std::string> path = SplitPageTitle(page.title.utf8_string());
        wxTreeItemId item = root;
        for (std::size_t level = 0; level < path.size(); ++level) {
            item = FindOrAddItem(item, wxString::FromUTF8(path[level]), level + 1 == path.size());
        }
        // The tree frees data only when the item goes, not when it is
        // replaced: the level's own data goes here.
        delete m_pTree->GetItemData(item);
        m_pTree->SetItemData(item, new PageItemData(i));
        m_pageItems.push_back(item);
        if (m_treeImages && imageCount > 0) {
            const int image =
                page.image >= 0 && page.image < imageCount ? page.image : imageCount - 1;
            m_pTree->SetItemImage(item, image);
        }
    }
    m_pTree->ExpandAll();
    m_inSelection = false;
    if (m_activePage >= 0) {
        m_inSelection = true;
        m_pTree->SelectItem(FindPageItem(m_activePage));
        m_inSelection = false;
        UpdateCaption();
    }
}

wxTreeItemId CTreePropSheet::FindOrAddItem(const wxTreeItemId& parent, const wxString& text,
                                           bool last) {
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = m_pTree->GetFirstChild(parent, cookie); child.IsOk();
         child = m_pTree->GetNextChild(parent, cookie)) {
        // Levels are matched by text, so pages "A::x" and "A::y" share one "A" item.
        if (m_pTree->GetItemText(child) == text) {
            return child;
        }
    }
    // Each new item gets data for page 0; FillPageTree replaces it on a page's own item.
    const wxTreeItemId item = m_pTree->AppendItem(parent, text, -1, -1, new PageItemData(0));
    const int imageCount = m_pTreeImages->GetImageCount();
    // Only levels above a page get the folder image here; a page's item gets its image afterwards.
    if (!last && m_treeImages && imageCount >= 2) {
        m_pTree->SetItemImage(item, imageCount - 2);
    }
    return item;
}

int CTreePropSheet::PageOfItem(const wxTreeItemId& item) const {
    const auto* data =
        item.IsOk() ? dynamic_cast<PageItemData*>(m_pTree->GetItemData(item)) : nullptr;
    return data != nullptr ? data->GetPage() : -1;
}

wxTreeItemId CTreePropSheet::FindPageItem(int index) const {
    return index >= 0 && index < static_cast<int>(m_pageItems.size())
               ? m_pageItems[static_cast<std::size_t>(index)]
               : wxTreeItemId();
}

bool CTreePropSheet::SetActivePage(int index) {
    if (index < 0 || index >= GetPageCount()) {
        return false;
    }
    // A notebook's ChangeSelection sends no changing event, so ActivatePage switches the page
    // first.
    if (!m_treeView) {
        if (!ActivatePage(index)) {
            return false;
        }
        m_pNotebook->ChangeSelection(static_cast<std::size_t>(index));
        return true;
    }
    if (!ActivatePage(index)) {
        return false;
    }
    // Selecting under the flag keeps OnSelectionChanging from activating the page a second time.
    // The caption is updated directly because OnSelectionChanged is skipped too.
    m_inSelection = true;
    m_pTree->SelectItem(FindPageItem(index));
    m_inSelection = false;
    UpdateCaption();
    return true;
}

bool CTreePropSheet::DeactivateCurrentPage() {
    CPropertyPageWnd* current = GetPage(m_activePage);
    if (current != nullptr && !current->KillActive()) {
        return false;
    }
    if (m_pFrame != nullptr) {
        m_pFrame->ShowBook(false);
    }
    m_activePage = -1;
    return true;
}

bool CTreePropSheet::ActivatePage(int index) {
    CPropertyPageWnd* page = GetPage(index);
    if (page == nullptr) {
        return false;
    }
    // Reselecting the active page neither leaves nor initialises it again; it only shows the book.
    if (index != m_activePage) {
        CPropertyPageWnd* current = GetPage(m_activePage);
        if (current != nullptr && !current->KillActive()) {
            return false;
        }
        if (m_pFrame != nullptr) {
            // The book is switched before SetActive, so the page is the shown one when it first
            // fills its controls.
            m_pFrame->GetBook()->ChangeSelection(static_cast<std::size_t>(index));
        }
        m_activePage = index;
        page->SetActive();
    }
    if (m_pFrame != nullptr) {
        m_pFrame->ShowBook(true);
    }
    return true;
}

void CTreePropSheet::UpdateCaption() {
    if (m_pTree == nullptr) {
        return;
    }
    const wxTreeItemId item = m_pTree->GetSelection();
    const wxString text = item.IsOk() ? m_pTree->GetItemText(item) : wxString();
    const bool pageShown = m_activePage >= 0;
    // The message only matters when no page covers it, and it names the selected item.
    if (!pageShown) {
        m_pFrame->SetMessageText(GenerateEmptyPageMessage(m_emptyPageText, text));
    }
    if (m_pFrame->IsCaptionShown()) {
        wxBitmap icon;
        const int image = item.IsOk() ? m_pTree->GetItemImage(item) : -1;
        // The caption icon is the selected item's tree image. There is none when images are off or
        // the index lies outside the list.
        if (m_treeImages && image >= 0 && image < m_pTreeImages->GetImageCount()) {
            icon = m_pTreeImages->GetBitmap(image);
        }
        m_pFrame->SetCaption(text, icon);
    }
}

void CTreePropSheet::OnSelectionChanging(wxTreeEvent& event) {
    if (m_inSelection) {
        return;
    }
    m_inSelection = true;
    const int index = PageOfItem(event.GetItem());
    const bool done = index < 0 || index >= static_cast<int>(m_pTree->GetCount())
                          ? DeactivateCurrentPage()
                          : ActivatePage(index);
    if (!done) {
        // Vetoing keeps the old item selected when the current page refuses to be left.
        event.Veto();
    }
    m_inSelection = false;
}

void CTreePropSheet::OnSelectionChanged(wxTreeEvent&) {
    if (!m_inSelection) {
        UpdateCaption();
    }
}

void CTreePropSheet::OnTabChanging(wxBookCtrlEvent& event) {
    // Notebook events rise from notebooks inside pages; only the sheet's own tabs are handled
    // here.
    if (event.GetEventObject() != m_pNotebook) {
        event.Skip();
        return;
    }
    if (!ActivatePage(event.GetSelection())) {
        event.Veto();
    }
}

void CTreePropSheet::OnOk(wxCommandEvent&) {
    CPropertyPageWnd* current = GetPage(m_activePage);
    // A page that refuses keeps the dialog open. The event is not skipped, so the dialog's own OK
    // handling does not run.
    if (current != nullptr && !current->KillActive()) {
        return;
    }
    EndModal(wxID_OK);
}

void CTreePropSheet::OnCharHook(wxKeyEvent& event) {
    if (event.GetKeyCode() == WXK_TAB && event.ControlDown()) {
        SelectNextPage(!event.ShiftDown());
        return;
    }
    event.Skip();
}

void CTreePropSheet::SelectNextPage(bool forward) {
    if (GetPageCount() == 0) {
        return;
    }
    if (m_pTree == nullptr) {
        const int count = GetPageCount();
        // Tabs wrap: with 3 pages, forward from 2 gives 0 and backward from 0 gives (0 + 2) % 3 =
        // 2. With no page active, counting starts at 0.
        const int next =
            ((m_activePage < 0 ? 0 : m_activePage) + (forward ? 1 : count - 1)) % count;
        SetActivePage(next);
        return;
    }
    const wxTreeItemId current = m_pTree->GetSelection();
    const wxTreeItemId target = forward ? NextItem(current) : PreviousItem(current);
    if (target.IsOk()) {
        // Selected without the flag, so OnSelectionChanging runs and may veto the move.
        m_pTree->SelectItem(target);
    }
}

// The next item in depth-first order: the first child, else the next sibling of the item or of its
// nearest ancestor. After the last item it wraps to the first top-level item.
wxTreeItemId CTreePropSheet::NextItem(const wxTreeItemId& item) const {
    const wxTreeItemId root = m_pTree->GetRootItem();
    wxTreeItemIdValue cookie;
    if (!item.IsOk()) {
        return m_pTree->GetFirstChild(root, cookie);
    }
    if (const wxTreeItemId child = m_pTree->GetFirstChild(item, cookie); child.IsOk()) {
        return child;
    }
    for (wxTreeItemId at = item; at.IsOk() && at != root; at = m_pTree->GetItemParent(at)) {
        if (const wxTreeItemId sibling = m_pTree->GetNextSibling(at); sibling.IsOk()) {
            return sibling;
        }
    }
    return m_pTree->GetFirstChild(root, cookie);
}

// The reverse order: a previous sibling's deepest last descendant, else the parent below the root,
// else a wrap to the deepest last item of the tree.
wxTreeItemId CTreePropSheet::PreviousItem(const wxTreeItemId& item) const {
    const wxTreeItemId root = m_pTree->GetRootItem();
    if (item.IsOk()) {
        if (const wxTreeItemId sibling = m_pTree->GetPrevSibling(item); sibling.IsOk()) {
            return DeepestLastChild(sibling);
        }
        if (const wxTreeItemId parent = m_pTree->GetItemParent(item);
            parent.IsOk() && parent != root) {
            return parent;
        }
    }
    return DeepestLastChild(m_pTree->GetLastChild(root));
}

wxTreeItemId CTreePropSheet::DeepestLastChild(wxTreeItemId item) const {
    while (item.IsOk() && m_pTree->GetChildrenCount(item, false) > 0) {
        item = m_pTree->GetLastChild(item);
    }
    return item;
}
