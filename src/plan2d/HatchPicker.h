#pragma once

#include <array>

#include "platform/draw/DrawTypes.h"

namespace draw {
class DrawContext;
}

// "Dialog" (112): six hatch samples to choose from. A click chooses the
// sample under it; a double click chooses and closes with OK.
class CHatchPickerRules {
public:
    static constexpr int kDialogId = 112;
    static constexpr int kSampleCount = 6;
    static constexpr std::array<draw::Rect, kSampleCount> kSamples = {{{20, 30, 60, 55},
                                                                       {80, 30, 120, 55},
                                                                       {140, 30, 180, 55},
                                                                       {200, 30, 240, 55},
                                                                       {20, 75, 60, 100},
                                                                       {80, 75, 120, 100}}};

    explicit CHatchPickerRules(int index) : m_chosen(index) {}

    int GetChosen() const { return m_chosen; }
    // The sample holding the point, or -1.
    static int SampleAt(int x, int y);
    // True when a sample was chosen.
    bool Click(int x, int y);

private:
    int m_chosen = 0;
};

// The six samples, each a hatch in black with a frame of width 4: red round
// the chosen one, the background colour round the others.
void DrawHatchSamples(draw::DrawContext& dc, const CHatchPickerRules& rules,
                      draw::COLORREF background);

// The rectangle filled with the plan's hatch of that style in black.
void DrawHatchSample(draw::DrawContext& dc, const draw::Rect& rect, int style);
