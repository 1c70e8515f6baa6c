// 200 applies of the object page, each a new width of a model with its
// undo record (the history trimmed at its limit of 50 steps), in a
// design of 10,000 models against the same in a design of 10. An apply
// touches its own object only, so the large design should take at most 1.5
// times as long.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "Bench3DView.h"
#include "BenchDocumentServices.h"
#include "BenchObject.h"
#include "Interleaved.h"
#include "ScopedProgramFolder.h"
#include "document/DesignScene.h"
#include "document/HousDoc.h"
#include "foundation/TextFormat.h"
#include "library/ModelAttr1.h"
#include "objects/ObjectTypeCodes.h"

namespace {

constexpr int kLargeDesign = 10000;
constexpr int kSmallDesign = 10;
constexpr int kApplies = 200;
constexpr int kEdited = 10;
constexpr int kColumns = 100;
constexpr float kSpacing = 100.0f;

// A design of models in rows, the page open on the first one.
class CDesignWithPage {
public:
    explicit CDesignWithPage(int models) {
        m_scene.SetDocument(&m_doc);
        m_doc.Attach3DView(&m_view);
        for (int k = 0; k < models; ++k) {
            auto object = std::make_unique<CBenchObject>();
            object->MakeBox(60.0f, 1, nullptr);
            object->ComputeExtents();
            object->SetScale(1.0f, 1.0f, 1.0f);
            object->SetPosition(static_cast<float>(k % kColumns) * kSpacing, 0.0f,
                                static_cast<float>(k / kColumns) * kSpacing);
            m_objects.push_back(object.get());
            m_scene.AddObjectIfAbsent(kModelObjectType, object.release());
        }
    }

    // The page's applies, each a new width of one of the first ten models in
    // turn, so that each is a step of its own and the history is trimmed.
    void Apply() {
        for (int k = 0; k < kApplies; ++k) {
            m_page.SetObject(&m_doc, m_objects[static_cast<std::size_t>(k % kEdited)]);
            m_page.Open();
            m_page.Texts().width = FormatString("%d.0", 61 + (k / kEdited) % 2);
            m_page.Apply();
        }
    }

    [[nodiscard]] bool Applied() {
        return m_objects.front()->GetRealSize()[0] > 60.5f &&
               m_doc.HistoryList(0).size() == static_cast<std::size_t>(m_doc.GetUndoLimit());
    }

private:
    ScopedProgramFolder m_folder;
    CHousDoc m_doc;
    CBenchDocumentServices m_services{&m_doc};
    // Declared after the document: the scene, when it goes, empties the
    // document's history.
    CDesignScene m_scene;
    CBench3DView m_view{&m_scene};
    std::vector<CBenchObject*> m_objects;
    CModelAttr1 m_page;
};

void BM_ObjectPageAppliesLargeAgainstSmallDesign(benchmark::State& state) {
    CDesignWithPage large(kLargeDesign);
    CDesignWithPage small(kSmallDesign);
    large.Apply();
    small.Apply();
    if (!large.Applied() || !small.Applied()) {
        state.SkipWithError("the page does not apply its width");
        return;
    }
    bench::InterleavedTimes times;
    for (auto _ : state) {
        const double largeTime = bench::TimeMilliseconds([&large] { large.Apply(); });
        const double smallTime = bench::TimeMilliseconds([&small] { small.Apply(); });
        times.Add(largeTime, smallTime);
    }
    bench::ReportRatio("object page apply, 10,000 over 10 models",
                       times.Report(state, "large", "small"), bench::AtMost(1.5));
}

BENCHMARK(BM_ObjectPageAppliesLargeAgainstSmallDesign)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0)
    ->UseRealTime();

}  // namespace
