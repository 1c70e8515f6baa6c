/*
 * Holds one CModelWndView, made lazily by CreateView, which runs from the constructor and again on
 * each size event until the client area has positive width and height. A LoadModel call that
 * arrives before the view exists is parked in m_pendingPath, and CreateView loads and clears it.
 */
#include "library/ui/ModelWndFrame.h"

#include "library/ui/ModelWndView.h"

CModelWndFrame::CModelWndFrame(wxWindow* parent, int id, CHousDoc* doc, const wxPoint& position,
                               const wxSize& size)
    : wxPanel(parent, id, position, size, wxBORDER_SUNKEN, "ModelView"), m_doc(doc) {
    // Bound before the first CreateView, so if the panel starts with an empty client area a later
    // resize still makes the view.
    Bind(wxEVT_SIZE, &CModelWndFrame::OnSize, this);
    CreateView();
}

void CModelWndFrame::CreateView() {
    const wxSize client = GetClientSize();
    if (m_view != nullptr || client.x <= 0 || client.y <= 0) {
        return;
    }
    m_view = new CModelWndView(this, m_doc, wxPoint(0, 0), client);
    if (!m_pendingPath.empty()) {
        m_view->LoadModel(m_pendingPath);
        m_pendingPath.clear();
    }
}

void CModelWndFrame::OnSize(wxSizeEvent& event) {
    // Skip lets the panel's own size handling run as well.
    event.Skip();
    if (m_view == nullptr) {
        CreateView();
    } else {
        m_view->SetSize(GetClientSize());
    }
}

void CModelWndFrame::LoadModel(const std::string& path) {
    if (m_view != nullptr) {
        m_view->LoadModel(path);
    } else {
        m_pendingPath = path;
    }
}

void CModelWndFrame::ClearModel() {
    // Dropping the parked path means a view made later will not load a model that was cleared
    // before it existed.
    m_pendingPath.clear();
    if (m_view != nullptr) {
        m_view->ClearModel();
    }
}

CModelObject* CModelWndFrame::GetModel() const {
    return m_view != nullptr ? m_view->GetModel() : nullptr;
}
