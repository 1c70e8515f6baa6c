#pragma once

#include <wx/bitmap.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

class wxDC;
class wxWindow;

// The frame around a property sheet's pages: a caption strip with the
// page's icon and title above the page, and a message where no page is
// shown. It keeps the texts and knows the layout; its window draws.
class CPageFrame {
public:
    // Centred both ways on one line.
    static constexpr int kDefaultMessageFormat = wxALIGN_CENTER;

    virtual ~CPageFrame() = default;

    virtual bool CreateFrame(wxWindow* parent, const wxRect& rect, int id) = 0;
    virtual wxWindow* GetFrameWnd() = 0;

    virtual void ShowCaption(bool show);
    virtual void SetCaptionHeight(int height);
    virtual void SetCaption(const wxString& text, const wxBitmap& icon = wxNullBitmap);
    virtual void SetMessageText(const wxString& text);
    virtual void SetMessageFormat(int format);

    // The caption when shown, then the message.
    virtual void DrawFrame(wxDC& dc);
    // The client area below the caption.
    virtual wxRect GetMessageRect();
    virtual void DrawMessage(wxDC& dc, const wxRect& rect, const wxString& text, int format);
    virtual wxRect GetCaptionRect();
    virtual void DrawCaption(wxDC& dc, const wxRect& rect, const wxString& text,
                             const wxBitmap& icon);

    bool IsCaptionShown() const { return m_showCaption; }
    int GetCaptionHeight() const { return m_captionHeight; }
    const wxString& GetCaption() const { return m_caption; }
    const wxBitmap& GetCaptionIcon() const { return m_captionIcon; }
    const wxString& GetMessageText() const { return m_message; }
    int GetMessageFormat() const { return m_messageFormat; }

protected:
    // Repaints the part of the window that changed, when it exists.
    void Invalidate(const wxRect& rect);
    // The client rectangle of the frame's window; empty before it exists.
    wxRect GetFrameClientRect();

private:
    bool m_showCaption = false;
    int m_captionHeight = 0;
    wxString m_caption;
    wxBitmap m_captionIcon;
    wxString m_message;
    int m_messageFormat = kDefaultMessageFormat;
};
