/*
 * Builds the estimate dialog by hand in dialog units: a browser frame over the top and a row of
 * buttons along the bottom. The text and HTML buttons save the document's estimate, and the print
 * and workbook buttons stay hidden. When the dialog initialises, the browser opens the page given
 * by SetPagePath, so that path must be set before the dialog is shown.
 */
#include "shell/dialogs/CostEstimateDlg.h"

#include <wx/button.h>

#include "output/CostEstimatePages.h"
#include "shell/html/HtmlWndFrame.h"

namespace {

wxString Utf8(const char* text) {
    return wxString::FromUTF8(text);
}

// The dialog's layout in dialog units: the browser above, the buttons in a
// row along the bottom.
constexpr int kClientWidth = 343;
constexpr int kClientHeight = 292;
// Where the template's static 1336 marks the browser.
constexpr int kBrowserHeight = 268;
// The buttons start 5 units below the browser's 268 and end at 287, leaving 5 units under them in
// the 292-unit client area.
constexpr int kButtonTop = 273;
constexpr int kButtonHeight = 14;

struct ButtonPlace {
    int id;
    const char* text;
    int left;
    int width;
    bool shown;
};

// Each button's id, label, left edge and width, in dialog units, and whether it is shown.
constexpr ButtonPlace kButtons[] = {
    {CCostEstimateDlg::kPrintId, "列印", 7, 50, false},
    {CCostEstimateDlg::kSaveWorkbookId, "轉存EXCEL檔", 62, 60, false},
    {CCostEstimateDlg::kSaveHtmlId, "轉存HTM檔案", 148, 64, true},
    {CCostEstimateDlg::kSaveTextId, "轉存文字檔", 218, 60, true},
    {wxID_OK, "結束", 284, 50, true},
};

}  // namespace

CCostEstimateDlg::CCostEstimateDlg(CHousDoc& document, wxWindow* parent)
    : wxDialog(parent, kDialogId, Utf8("估價單")), m_document(document) {
    SetClientSize(ConvertDialogToPixels(wxSize(kClientWidth, kClientHeight)));
    m_pHtmlFrame = new CHtmlWndFrame(
        this, wxRect(wxPoint(0, 0), ConvertDialogToPixels(wxSize(kClientWidth, kBrowserHeight))));
    for (const ButtonPlace& place : kButtons) {
        auto* button = new wxButton(this, place.id, Utf8(place.text),
                                    ConvertDialogToPixels(wxPoint(place.left, kButtonTop)),
                                    ConvertDialogToPixels(wxSize(place.width, kButtonHeight)));
        button->Show(place.shown);
    }
    Bind(wxEVT_INIT_DIALOG, &CCostEstimateDlg::OnInitDialog, this);
    Bind(
        wxEVT_BUTTON,
        [this](wxCommandEvent&) { SaveCostEstimateAs(m_document, CostEstimateForm::Text); },
        kSaveTextId);
    Bind(
        wxEVT_BUTTON,
        [this](wxCommandEvent&) { SaveCostEstimateAs(m_document, CostEstimateForm::Html); },
        kSaveHtmlId);
    // Never shown, yet their actions stand for a caller that shows them.
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { SaveCostEstimateWorkbookAs(m_document); },
        kSaveWorkbookId);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { PrintCostEstimateLines(m_document); }, kPrintId);
    CentreOnParent();
}

void CCostEstimateDlg::OnInitDialog(wxInitDialogEvent& event) {
    // Skip lets the default dialog initialisation run as well as the navigation.
    event.Skip();
    m_pHtmlFrame->Navigate(m_pagePath);
}
