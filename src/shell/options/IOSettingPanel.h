/*
 * Declares the window of the input and output option page. It edits a CIOSetting held by reference
 * and reads the 3D view's client size through a callback supplied at construction. The base class
 * drives it through InitialisePage and ExchangeFromControls.
 */
#pragma once

#include <functional>

#include "shell/options/PropertyPageWnd.h"

class CIOSetting;
class wxCheckBox;
class wxChoice;
class wxRadioButton;
class wxSlider;
class wxStaticText;
class wxTextCtrl;

// The input and output page's window.
class CIOSettingPanel : public CPropertyPageWnd {
public:
    // viewSize: the 3D view's client size, for the size source "目前顯示範圍".
    CIOSettingPanel(wxWindow* parent, CIOSetting& page, std::function<wxSize()> viewSize);

protected:
    void InitialisePage() override;
    bool ExchangeFromControls() override;

private:
    void EnableControls();
    void ShowImageSize();
    void SelectSizeSource(int source);
    void OnImageSizeText(bool width);

    // The page whose values the controls show and change. It is held by reference, so the page
    // must outlive this window.
    CIOSetting& m_page;
    // Called each time the view's size is needed, rather than read once, so the value follows the
    // view's current size.
    std::function<wxSize()> m_viewSize;
    // Each control pointer stays null until the page's controls are built.
    wxCheckBox* m_pDxfFullSize = nullptr;
    wxTextCtrl* m_pDxfHeight = nullptr;
    wxTextCtrl* m_pDxfWidth = nullptr;
    wxCheckBox* m_pFixedMapSize = nullptr;
    wxTextCtrl* m_pMapHeight = nullptr;
    wxTextCtrl* m_pMapWidth = nullptr;
    wxCheckBox* m_pAutoSave = nullptr;
    wxTextCtrl* m_pSaveInterval = nullptr;
    wxCheckBox* m_pAutoBack = nullptr;
    wxChoice* m_pBackups = nullptr;
    wxRadioButton* m_pSourceView = nullptr;
    wxRadioButton* m_pSourceStandard = nullptr;
    wxRadioButton* m_pSourceUser = nullptr;
    wxChoice* m_pStandardSize = nullptr;
    wxTextCtrl* m_pImageWidth = nullptr;
    wxTextCtrl* m_pImageHeight = nullptr;
    wxCheckBox* m_pRatioLock = nullptr;
    wxSlider* m_pQuality = nullptr;
    wxStaticText* m_pBits = nullptr;
    wxStaticText* m_pEstimate = nullptr;
    wxStaticText* m_pArea = nullptr;
    wxCheckBox* m_pPromptSave = nullptr;
    wxTextCtrl* m_pPromptNew = nullptr;
    wxTextCtrl* m_pPromptPer = nullptr;
};
