#pragma once

#include <string_view>

#include "foundation/ProportionalSizeTexts.h"

// The pixel size of an output picture or video: the rules behind the
// output-size dialog, which opens through the dialog seam with this as its
// request. OK takes only sizes every output can be made at, and every size
// the dialog fills in itself is one: the proposal, the view's size, and with
// the ratio kept the sides a typed side sets.
class COutputSizeRules {
public:
    static constexpr int kDialogId = 627;
    static constexpr int kMinSide = 16;
    static constexpr int kMaxSide = 4096;

    // The proposed size, and the 3D view's client size that "3D視窗大小"
    // takes; each shown as the nearest size OK takes.
    COutputSizeRules(int width, int height, int viewWidth, int viewHeight);

    CProportionalSizeTexts& Texts() { return m_texts; }
    const CProportionalSizeTexts& Texts() const { return m_texts; }
    void UseViewSize();

    // OK with the edits' texts: both sides even and within
    // kMinSide..kMaxSide become the size; anything else is refused with a
    // message and the dialog stays.
    bool Accept(std::string_view widthText, std::string_view heightText);
    // The accepted size; the proposal until OK.
    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }

private:
    CProportionalSizeTexts m_texts;
    int m_viewWidth;
    int m_viewHeight;
    int m_width = 0;
    int m_height = 0;
};
