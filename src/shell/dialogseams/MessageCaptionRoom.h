#pragma once

// While it lives, every message box the toolkit shows is made wide enough
// for the window manager to show its caption beside the title bar's
// buttons; a short question otherwise gives a box so narrow that the
// caption shrinks to its first and last letters.
class CMessageCaptionRoom {
public:
    CMessageCaptionRoom();
    ~CMessageCaptionRoom();
    CMessageCaptionRoom(const CMessageCaptionRoom&) = delete;
    CMessageCaptionRoom& operator=(const CMessageCaptionRoom&) = delete;

    // Pixels a title bar takes besides its caption: the window menu and the
    // close, minimise and maximise buttons with their margins.
    static constexpr int kTitleBarButtons = 160;

private:
    unsigned m_signal;
    unsigned long m_hook;
};
