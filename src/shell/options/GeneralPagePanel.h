#pragma once

#include <functional>

#include "shell/options/PropertyPageWnd.h"

class CGeneralPage;
class wxCheckBox;
class wxRadioButton;
class wxStaticText;
class wxTextCtrl;

// The General page's window.
class CGeneralPagePanel : public CPropertyPageWnd {
public:
    static constexpr int kPlayId = 1243;
    static constexpr int kStopId = 1244;

    // reloadPages: the other pages show a loaded settings file when next shown.
    CGeneralPagePanel(wxWindow* parent, CGeneralPage& page, std::function<void()> reloadPages);

protected:
    void InitialisePage() override;
    bool ExchangeFromControls() override;

private:
    void ShowValues();
    void ShowArea();
    void EnableShiftEdits();
    // A size edit is left: a refused size puts the kept one back.
    void CheckGround(wxTextCtrl* edit, bool length);

    CGeneralPage& m_page;
    std::function<void()> m_reloadPages;
    wxTextCtrl* m_pName = nullptr;
    wxTextCtrl* m_pDesigner = nullptr;
    wxTextCtrl* m_pIntro = nullptr;
    wxTextCtrl* m_pWidth = nullptr;
    wxTextCtrl* m_pLength = nullptr;
    wxStaticText* m_pArea = nullptr;
    wxStaticText* m_pPing = nullptr;
    wxRadioButton* m_pByOffset = nullptr;
    wxRadioButton* m_pToPosition = nullptr;
    wxTextCtrl* m_pOffsetX = nullptr;
    wxTextCtrl* m_pOffsetY = nullptr;
    wxTextCtrl* m_pPositionX = nullptr;
    wxTextCtrl* m_pPositionY = nullptr;
    wxTextCtrl* m_pMusic = nullptr;
    wxCheckBox* m_pAutoPlay = nullptr;
    wxCheckBox* m_pSaveAll = nullptr;
};
