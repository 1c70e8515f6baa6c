#pragma once

#include <wx/dialog.h>

#include <memory>

#include "document/DocumentViews.h"

struct LibraryPlacement;
class CSpellFrame;
class CSpellView;
class wxScrollBar;
class wxScrollEvent;
class wxWindow;

namespace tiles {
class CTilePatternEditor;
}

// "拼花編輯": the modeless editor in which textures dragged from the
// texture browser become tiles of a pattern. Its rules are the editor's;
// this window shows them and passes the user's actions on. A texture let
// go over the window, outside the canvas, lands as it would on the canvas.
class CTilePatternDlg : public wxDialog, public IDocumentView {
public:
    enum ControlId : int {
        kClose = 2,
        kHorizontalScroll = 1000,
        kVerticalScroll = 1001,
        kClear = 1012,
        kApply = 1016,
        kSeams = 1019,
        kArrangeDiagonal = 1084,
        kModeEdit = 1085,
        kModePreview = 1086,
        kSave = 1536,
        kLoad = 1537,
        kUpDownSeam = 1538,
        kLeftRightSeam = 1539,
        kAlignCentre = 1540,
        kAlignTopLeft = 1541,
        kTileX = 1542,
        kTileY = 1543,
        kSizeAuto = 1544,
        kSizeManual = 1545,
        kTileWidth = 1546,
        kTileHeight = 1547,
        kArrangeHorizontal = 1548,
        kArrangeVertical = 1549,
        kOffsetOn = 1550,
        kOffset = 1551,
        kHalf = 1552,
        kThird = 1553,
        kQuarter = 1554,
        kZoom = 1556,
        kFrame = 1557,
        kSeamColour = 1558,
        kNext = 1559,
    };

    CTilePatternDlg(wxWindow* parent, LibraryPlacement& placement);
    ~CTilePatternDlg() override;

    // A button released over another window while the editor is open: a
    // dragged texture lands at the canvas's drag rectangle.
    void OnLButtonUp();

    // IDocumentView, in the window's client points.
    void OnDocumentUpdate(int hint) override;
    void ActivateFrame() override { Raise(); }
    void ShowFrame(bool show) override { Show(show); }
    void DropLibraryEntry(int x, int y) override;
    int GetLibraryDragCursor(int x, int y) override;

    tiles::CTilePatternEditor& GetEditor() { return *m_editor; }
    CSpellView* GetView() const;

private:
    void BuildControls();
    void BindControls();
    // The controls' values into the editor's fields, and back.
    void ReadControls();
    void ShowFields();
    void RefreshView();
    // The canvas point of a client point of this window.
    wxPoint ToCanvas(int x, int y) const;
    // The pointer over the window outside the canvas, in client points.
    void FollowPointer(int x, int y, bool leftDown);
    void OnScroll(wxScrollEvent& event);
    void OnSeamColour();

    std::unique_ptr<tiles::CTilePatternEditor> m_editor;
    CSpellFrame* m_frame = nullptr;
    wxScrollBar* m_vertical = nullptr;
    wxScrollBar* m_horizontal = nullptr;
    wxWindow* m_swatch = nullptr;
    bool m_showing = false;
};
