#pragma once

#include <wx/dialog.h>

#include <string>

class CHousDoc;
class CHtmlWndFrame;

// "估價單": a page in a browser, with the estimate's saves as text and as
// an HTML page. The print and workbook buttons of the dialog are never
// shown.
class CCostEstimateDlg : public wxDialog {
public:
    static constexpr int kDialogId = 439;
    static constexpr int kSaveHtmlId = 1136;
    static constexpr int kSaveTextId = 1103;
    static constexpr int kPrintId = 1102;
    static constexpr int kSaveWorkbookId = 1128;

    CCostEstimateDlg(CHousDoc& document, wxWindow* parent);

    // The page shown when the dialog opens.
    void SetPagePath(const std::string& path) { m_pagePath = path; }

    CHtmlWndFrame* GetHtmlFrame() const { return m_pHtmlFrame; }

private:
    void OnInitDialog(wxInitDialogEvent& event);

    CHousDoc& m_document;
    std::string m_pagePath;
    CHtmlWndFrame* m_pHtmlFrame = nullptr;
};
