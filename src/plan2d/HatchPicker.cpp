/*
 * Hit-tests and paints the hatch picker's six samples. CHatchPickerRules maps a dialog point to
 * the sample rectangle that holds it and keeps the chosen index. DrawHatchSamples frames every
 * sample, in red for the chosen one. DrawHatchSample fills a single rectangle with one hatch.
 */
#include "plan2d/HatchPicker.h"

#include <vector>

#include "foundation/DCStateSaver.h"
#include "objects/PlanHatchBrush.h"
#include "platform/draw/Brush.h"
#include "platform/draw/DrawContext.h"
#include "platform/draw/Pen.h"

namespace {

constexpr draw::COLORREF kBlack = draw::Rgb(0, 0, 0);
constexpr draw::COLORREF kWhite = draw::Rgb(255, 255, 255);
constexpr draw::COLORREF kRed = draw::Rgb(255, 0, 0);
constexpr int kFrameWidth = 4;
// The rounded corners, cut at about their radius.
constexpr int kCornerCut = 2;

// Eight points cut each corner by kCornerCut; for {20, 30, 60, 55} the outline starts at (22, 30)
// and ends at (20, 32).
std::vector<draw::Point> RoundedOutline(const draw::Rect& r) {
    constexpr int c = kCornerCut;
    return {{r.left + c, r.top},     {r.right - c, r.top},    {r.right, r.top + c},
            {r.right, r.bottom - c}, {r.right - c, r.bottom}, {r.left + c, r.bottom},
            {r.left, r.bottom - c},  {r.left, r.top + c}};
}

}  // namespace

int CHatchPickerRules::SampleAt(int x, int y) {
    for (int i = 0; i < kSampleCount; ++i) {
        const draw::Rect& r = kSamples[size_t(i)];
        // Right and bottom edges are excluded, so x = 60 misses the first sample.
        if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) {
            return i;
        }
    }
    return -1;
}

bool CHatchPickerRules::Click(int x, int y) {
    const int sample = SampleAt(x, y);
    // A click outside every sample keeps the previous choice.
    if (sample < 0) {
        return false;
    }
    m_chosen = sample;
    return true;
}

void DrawHatchSamples(draw::DrawContext& dc, const CHatchPickerRules& rules,
                      draw::COLORREF background) {
    CDCStateSaver saver(dc);
    saver.SetTextColor(kBlack);
    saver.SetBkColor(kWhite);
    for (int i = 0; i < CHatchPickerRules::kSampleCount; ++i) {
        const bool chosen = i == rules.GetChosen();
        saver.SelectPen(draw::Pen::Create(draw::PS_SOLID, kFrameWidth, chosen ? kRed : background));
        saver.SelectBrush(MakePlanHatchBrush(i, kBlack));
        dc.Polygon(RoundedOutline(CHatchPickerRules::kSamples[size_t(i)]));
    }
}

void DrawHatchSample(draw::DrawContext& dc, const draw::Rect& rect, int style) {
    CDCStateSaver saver(dc);
    saver.SetTextColor(kBlack);
    saver.SetBkColor(kWhite);
    // White goes down first, so any part the hatch leaves unpainted is white whatever was drawn
    // there before.
    dc.FillRect(rect, draw::Brush::Solid(kWhite));
    dc.FillRect(rect, MakePlanHatchBrush(style, kBlack));
}
