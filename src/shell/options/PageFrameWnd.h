#pragma once

#include <wx/window.h>

#include "shell/options/PageFrame.h"

class wxSimplebook;

// The page frame as a window: it paints the caption strip, a gradient into
// the button face with the page's icon and title, and the message; the pages
// lie in a book below the caption.
class CPageFrameWnd : public wxWindow, public CPageFrame {
public:
    CPageFrameWnd() = default;

    bool CreateFrame(wxWindow* parent, const wxRect& rect, int id) override;
    wxWindow* GetFrameWnd() override;
    // The book moves with the caption.
    void ShowCaption(bool show) override;
    void SetCaptionHeight(int height) override;
    // One pixel below the caption, which keeps a line of its own.
    wxRect GetMessageRect() override;
    void DrawCaption(wxDC& dc, const wxRect& rect, const wxString& text,
                     const wxBitmap& icon) override;

    // The book of the sheet's pages; null before the frame is made.
    wxSimplebook* GetBook() const { return m_pBook; }
    // The book is shown while a page is; the message otherwise.
    void ShowBook(bool show);

private:
    void OnPaint(wxPaintEvent& event);
    void OnSize(wxSizeEvent& event);
    void PlaceBook();

    wxSimplebook* m_pBook = nullptr;
};
