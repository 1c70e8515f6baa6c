#pragma once

#include <wx/dialog.h>

#include <array>
#include <memory>
#include <optional>

#include "plan2d/faceedit/WallFaceEditModel.h"
#include "platform/draw/ImageDrawContext.h"

class IFaceOpeningModels;
class IWallFaceSurface;
class wxBitmapToggleButton;
class wxButton;
class wxComboBox;
class wxListBox;
class wxPanel;
class wxRadioButton;
class wxScrollBar;
class wxSpinButton;
class wxSpinEvent;
class wxStaticText;
class wxTextCtrl;

// "設定門窗\分割\挖洞": edits the doors and windows, split areas, split
// lines and holes of one face of a wall, floor or ceiling. A thin window
// over CWallFaceEditModel: every control passes its action to the model,
// and after each action the controls are shown again from the model and
// the face is repainted. ShowModal answers wxID_OK when the surface's items
// of the face were replaced, wxID_CANCEL when nothing changed.
class CWallFaceEditDlg : public wxDialog {
public:
    static constexpr int kDialogId = 20019;
    static constexpr int kTypeDoorWindowId = 1218;
    static constexpr int kTypeSplitId = 1007;
    static constexpr int kTypeHoleId = 1008;
    static constexpr int kFirstToolId = 1000;  // to 1004, by the model's Tool
    static constexpr int kFixedSizeId = 1225;
    static constexpr int kCustomSizeId = 1011;
    static constexpr int kFixedSizeComboId = 1010;
    static constexpr int kWidthId = 1012;
    static constexpr int kHeightId = 1013;
    static constexpr int kReferenceXId = 1014;
    static constexpr int kPosXId = 1015;
    static constexpr int kReferenceYId = 1016;
    static constexpr int kPosYId = 1017;
    static constexpr int kSpinXId = 1235;
    static constexpr int kSpinYId = 1236;
    static constexpr int kFirstGridId = 1260;  // to 1263: 1, 2, 5 and 10 cm
    static constexpr int kListId = 1165;
    static constexpr int kAddId = 1018;
    static constexpr int kModifyId = 1019;
    static constexpr int kDeleteId = 1020;
    static constexpr int kSelectAllId = 1307;
    static constexpr int kSetFixedId = 1022;
    static constexpr int kDeleteFixedId = 1023;
    static constexpr int kZoomId = 1468;
    static constexpr int kFaceSizeId = 1242;
    static constexpr int kMousePointId = 1104;
    static constexpr int kDragStatusId = 1282;
    static constexpr int kDrawingId = 1166;
    static constexpr int kVerticalScrollId = 1167;
    static constexpr int kHorizontalScrollId = 1168;

    // The drawing panel's size; the face is drawn inside its one-pixel frame.
    static constexpr int kDrawingWidth = 600;
    static constexpr int kDrawingHeight = 420;

    CWallFaceEditDlg(IWallFaceSurface& surface, int face, IFaceOpeningModels& openings,
                     wxWindow* parent);
    ~CWallFaceEditDlg() override;

    CWallFaceEditModel& GetModel() { return m_model; }
    wxPanel* GetDrawingPanel() const { return m_pDrawing; }
    // The drawing rectangle in the drawing panel's pixels.
    static draw::Rect GetDrawingRect();
    // What the drawing panel shows.
    const draw::ImageDrawContext* GetBackBuffer() const { return m_pBackBuffer.get(); }

private:
    void BuildControls();
    wxSizer* BuildDrawingColumn();
    wxSizer* BuildSettingsColumn();
    void BindEvents();

    // Shows the model in every control, then repaints.
    void ShowModel();
    void ShowList();
    void ShowEdits();
    void ShowScrollBars();
    void Repaint();
    void PaintBackBuffer();

    // Runs one action on the model after any edit waiting to be committed,
    // then shows the model.
    template <typename Action>
    void Act(Action&& action);

    void OnEditKillFocus(wxFocusEvent& event);
    // Commits the edit that lost the focus. A refused value shows a message,
    // which moves the focus again; the guard keeps the edits from
    // committing inside it.
    bool CommitPendingEdit();
    void OnSpin(wxSpinEvent& event);
    void OnScroll(wxScrollEvent& event);
    void OnListSelection(wxCommandEvent& event);
    void OnPaint(wxPaintEvent& event);
    void OnMouse(wxMouseEvent& event);
    void OnShow(wxShowEvent& event);
    void OnOk(wxCommandEvent& event);
    void OnCancel(wxCommandEvent& event);

    wxTextCtrl* EditControl(CWallFaceEditModel::Edit edit) const;

    CWallFaceEditModel m_model;
    std::unique_ptr<draw::ImageDrawContext> m_pBackBuffer;
    std::optional<CWallFaceEditModel::Edit> m_pendingEdit;
    bool m_committing = false;
    // OK or Cancel has run: the model takes no further action.
    bool m_ended = false;
    bool m_closingCursor = false;

    wxRadioButton* m_pTypes[3] = {};
    std::array<wxBitmapToggleButton*, 5> m_pTools = {};
    wxRadioButton* m_pFixedSize = nullptr;
    wxRadioButton* m_pCustomSize = nullptr;
    // Shows neither size mode: GTK cannot clear a radio group otherwise.
    wxRadioButton* m_pNoSize = nullptr;
    wxComboBox* m_pFixedSizes = nullptr;
    wxTextCtrl* m_pWidth = nullptr;
    wxTextCtrl* m_pHeight = nullptr;
    wxComboBox* m_pReferenceX = nullptr;
    wxComboBox* m_pReferenceY = nullptr;
    wxTextCtrl* m_pPosX = nullptr;
    wxTextCtrl* m_pPosY = nullptr;
    wxSpinButton* m_pSpinX = nullptr;
    wxSpinButton* m_pSpinY = nullptr;
    std::array<wxRadioButton*, 4> m_pGrid = {};
    wxListBox* m_pList = nullptr;
    wxButton* m_pAdd = nullptr;
    wxButton* m_pModify = nullptr;
    wxButton* m_pDelete = nullptr;
    wxButton* m_pSelectAll = nullptr;
    wxButton* m_pSetFixed = nullptr;
    wxButton* m_pDeleteFixed = nullptr;
    wxComboBox* m_pZoom = nullptr;
    wxStaticText* m_pFaceSize = nullptr;
    wxStaticText* m_pMousePoint = nullptr;
    wxStaticText* m_pDragStatus = nullptr;
    wxPanel* m_pDrawing = nullptr;
    wxScrollBar* m_pVerticalScroll = nullptr;
    wxScrollBar* m_pHorizontalScroll = nullptr;
};
