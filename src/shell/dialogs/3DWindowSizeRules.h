#pragma once

#include <string_view>

#include "foundation/ProportionalSizeTexts.h"

class CMainFrameCommands;

// Sets the 3D view to an exact client size: the rules behind the 3D window
// size dialog, which opens through the dialog seam with this as its request.
class C3DWindowSizeRules {
public:
    static constexpr int kDialogId = 621;
    static constexpr int kMaxSide = 4096;

    // The texts start at the 3D view's client size as the frame reports it.
    explicit C3DWindowSizeRules(CMainFrameCommands& frame);

    CProportionalSizeTexts& Texts() { return m_texts; }
    const CProportionalSizeTexts& Texts() const { return m_texts; }

    // "套用": the texts are taken and the frame resizes the 3D view to them.
    // Sides that are not whole numbers from 1 to kMaxSide are refused with
    // a message and change nothing.
    bool Apply(std::string_view widthText, std::string_view heightText, bool keepRatio);

private:
    CMainFrameCommands& m_frame;
    CProportionalSizeTexts m_texts;
};
