/*
 * Declares the print settings dialog, its fixed control ids and the state it holds for one
 * document. The dialog owns a CPlanPrintSettingsLink and the CPrintInfoRules built on it. Each
 * control pointer is set by CreateControls and is owned by the window. The two public Show methods
 * let other code refresh the paper and selection-only fields while the window stays open.
 */
#pragma once

#include <wx/dialog.h>

#include "output/PrintInfoRules.h"
#include "shell/printing/PlanPrintSettingsLink.h"

class CHousDoc;
class wxCheckBox;
class wxChoice;
class wxStaticText;
class wxTextCtrl;

// "列印資訊設定": the modeless print settings window, made once per document
// and then shown and hidden.
class CPrintInfoDlg : public wxDialog {
public:
    // Fixed window ids. The constructor binds each event handler to one of them.
    static constexpr int kScaleId = 1198;
    static constexpr int kCustomScaleTextId = 1253;
    static constexpr int kRulerId = 1245;
    static constexpr int kGridId = 1020;
    static constexpr int kChooseFrameId = 1246;
    static constexpr int kFrameFileId = 1274;
    static constexpr int kClearFrameId = 1012;
    static constexpr int kPaperId = 1570;
    static constexpr int kOrientationId = 1204;
    static constexpr int kResetPaperPositionId = 1571;
    static constexpr int kSelectionOnlyId = 1019;

    CPrintInfoDlg(wxWindow* parent, CHousDoc& doc);

    // Returns the document given at construction; the reference is held for the window's whole
    // life.
    CHousDoc& GetDocument() const { return m_doc; }
    // The paper and orientation fields as the printer has them now.
    void ShowPaperSettings();
    // The selection-only check follows the plan's switch.
    void ShowSelectionOnly(bool on);

private:
    void CreateControls();
    void ShowScale();
    void OnScale(wxCommandEvent& event);
    void OnChooseFrame(wxCommandEvent& event);
    void OnClearFrame(wxCommandEvent& event);
    void OnPaper(wxCommandEvent& event);
    void OnOrientation(wxCommandEvent& event);
    void OnOk(wxCommandEvent& event);
    void OnCancel(wxCommandEvent& event);
    void OnClose(wxCloseEvent& event);

    // The members are built in the order they are declared. m_rules is constructed from m_plan, so
    // m_plan must stay declared before m_rules.
    CHousDoc& m_doc;
    CPlanPrintSettingsLink m_plan;
    CPrintInfoRules m_rules;
    wxChoice* m_pScale = nullptr;
    wxStaticText* m_pCustomScale = nullptr;
    wxCheckBox* m_pRuler = nullptr;
    wxCheckBox* m_pGrid = nullptr;
    wxTextCtrl* m_pFrameFile = nullptr;
    wxChoice* m_pPaper = nullptr;
    wxChoice* m_pOrientation = nullptr;
    wxCheckBox* m_pSelectionOnly = nullptr;
};
