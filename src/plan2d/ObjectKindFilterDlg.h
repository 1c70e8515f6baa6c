#pragma once

#include <wx/dialog.h>

#include <array>

#include "plan2d/ObjectKindFilter.h"

class wxCheckBox;

// "請選擇物件種類": one box per kind of a mixed selection, and "全選".
class CObjectKindFilterDlg : public wxDialog {
public:
    static constexpr int kDialogId = 20031;
    static constexpr int kAllId = 1259;

    CObjectKindFilterDlg(CObjectKindFilter& filter, wxWindow* parent);

    // After OK: the kinds kept.
    uint32_t GetKindMask() const { return m_filter.GetKindMask(); }

private:
    void OnAll(wxCommandEvent& event);
    void OnKind(wxCommandEvent& event, std::size_t kind);
    void ShowTicks();

    CObjectKindFilter& m_filter;
    std::array<wxCheckBox*, CObjectKindFilter::kKindCount> m_kinds{};
    wxCheckBox* m_pAll = nullptr;
};
