// Hiding the furniture of the plan of 840 walls, 400 floors and 400
// ceilings that also holds 1,000 furniture outlines: the main frame's
// display command (the flip, the dropped selection, the redraw hint) and the
// repaint the plan view then makes, through the plan's painter into the back
// buffer; as the baseline one repaint of the same plan with the furniture
// already hidden. The two should differ by at most 1.2 times.

#include <benchmark/benchmark.h>

#include <vector>

#include "Interleaved.h"
#include "PlanBenchDesign.h"
#include "document/DesignScene.h"
#include "document/HousDoc.h"
#include "objects/ModelObject.h"
#include "objects/ObjectTypeCodes.h"
#include "objects/OutlineRecord.h"
#include "plan2d/PlanPainter.h"
#include "platform/draw/ImageDrawContext.h"
#include "shell/mainframe/DisplayCommands.h"
#include "shell/menus/CommandIds.h"

namespace {

using namespace plan_bench;

constexpr int kFurniture = 1000;
constexpr int kFurnitureColumns = 40;
constexpr uint32_t kFurnitureBit = 0x1;

// No frame around the plan: the bar's buttons and the zoom combo are not
// part of the count.
class CNoDisplayWindow : public IDisplayWindow {
public:
    void RefreshPlanDisplayButtons() override {}
    void SelectPlanZoom(int) override {}
    void Focus3DView() override {}
    void SetSwitchButton(int, int) override {}
    bool HasBar(int) const override { return false; }
    bool IsBarShown(int) const override { return false; }
    void ShowBar(int, bool) override {}
};

// A 60 x 40 table's outline round its place, as a model's file gives it.
std::vector<OutlineRecord> TableOutline() {
    const gfx::Vector3 corners[] = {{-30, 0, -20}, {30, 0, -20}, {30, 0, 20}, {-30, 0, 20}};
    std::vector<OutlineRecord> records;
    for (int k = 0; k < 4; ++k) {
        records.push_back({corners[k], corners[(k + 1) % 4], {0, 1, 0}});
    }
    return records;
}

CPlanDesign& FurnishedDesign() {
    static CPlanDesign design;
    static const bool furnished = [] {
        const std::vector<OutlineRecord> outline = TableOutline();
        for (int k = 0; k < kFurniture; ++k) {
            auto model = std::make_unique<CModelObject>();
            model->SetPointRecords(outline);
            model->SetPlanOutlineShown(1);
            model->SetUniformScale(1.0f);
            model->SetPosition(60.0f + (k % kFurnitureColumns) * 70.0f, 0.0f,
                               -(60.0f + (k / kFurnitureColumns) * 115.0f));
            model->UpdatePlanOutline();
            design.Scene().AddObjectIfAbsent(kModelObjectType, model.release());
        }
        return true;
    }();
    (void)furnished;
    return design;
}

void BM_HideFurniture(benchmark::State& state) {
    CPlanDesign& design = FurnishedDesign();
    CHousDoc& doc = design.Doc();
    CPlanPainter painter(doc);
    draw::ImageDrawContext buffer(kWidth, kHeight);
    CNoDisplayWindow window;
    CDisplayCommands commands(window);
    commands.SetDocument(&doc);
    auto repaint = [&] {
        const int level = buffer.SaveDC();
        painter.DrawPlan(buffer, PlanSketch{});
        buffer.RestoreDC(level);
        benchmark::DoNotOptimize(buffer.Surface());
    };
    auto& mask = doc.Settings().show2DState;
    bench::InterleavedTimes times;
    for (auto _ : state) {
        state.PauseTiming();
        mask = static_cast<int32_t>(static_cast<uint32_t>(mask) | kFurnitureBit);
        state.ResumeTiming();
        const double hide = bench::TimeMilliseconds([&] {
            commands.Run(cmd::kShowFurniture);
            repaint();
        });
        const double plain = bench::TimeMilliseconds(repaint);
        times.Add(hide, plain);
    }
    bench::ReportRatio("hide furniture over a repaint", times.Report(state, "hide", "repaint"),
                       bench::AtMost(1.2));
    // The furniture outlines the shown plan draws, so that the hidden ones
    // are known to be there.
    std::size_t segments = 0;
    for (const CDesignObject* model : design.Scene().Objects(kModelObjectType)) {
        segments += static_cast<const C3DObject*>(model)->GetPlanOutline().size();
    }
    state.counters["furniture_segments"] = static_cast<double>(segments);
}
BENCHMARK(BM_HideFurniture)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

}  // namespace
