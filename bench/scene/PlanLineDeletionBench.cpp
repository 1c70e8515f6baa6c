// Every one of 20,000 plan lines selected, deleted as one undo step and the
// step undone; as the baseline the same pointers are erased from the
// scene's object and selection lists in one pass each and appended back.
// The deletion should take at most three times the baseline.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "Bench3DView.h"
#include "BenchDocumentServices.h"
#include "Interleaved.h"
#include "ScopedProgramFolder.h"
#include "document/DesignScene.h"
#include "document/HousDoc.h"
#include "objects/2DLineShape.h"
#include "objects/ObjectTypeCodes.h"

namespace {

constexpr int kLines = 20000;
constexpr int kColumns = 200;
constexpr int kSpacing = 50;

class CLinePlan {
public:
    CLinePlan() {
        m_scene.SetDocument(&m_doc);
        m_doc.Attach3DView(&m_view);
        for (int k = 0; k < kLines; ++k) {
            auto line = std::make_unique<C2DLineShape>();
            const int x = (k % kColumns) * kSpacing;
            const int y = -(k / kColumns) * kSpacing;
            line->SetPoints({x, y}, {x + kSpacing - 10, y});
            m_scene.Objects(kLineShapeType).push_back(line.release());
        }
        m_order = m_scene.Objects(kLineShapeType);
    }

    // As a selection rectangle around the whole plan leaves them.
    void SelectAll() {
        std::vector<CDesignObject*>& selected = m_scene.Selected(kLineShapeType);
        selected.clear();
        for (CDesignObject* line : m_scene.Objects(kLineShapeType)) {
            line->SetSelected(1);
            selected.push_back(line);
        }
    }

    void DeleteAndUndo() {
        SelectAll();
        m_doc.BeginUndoGroup();
        m_scene.DeleteSelectedPlanObjects(kLineShapeType);
        m_doc.EndUndoGroup();
        m_doc.Undo();
    }

    // The same pointers out of both lists in one pass each, and back.
    void EraseAndAppendBack() {
        SelectAll();
        std::vector<CDesignObject*>& list = m_scene.Objects(kLineShapeType);
        std::vector<CDesignObject*> taken;
        taken.reserve(list.size());
        std::erase_if(m_scene.Selected(kLineShapeType),
                      [](const CDesignObject* line) { return line->IsSelected() != 0; });
        std::erase_if(list, [&taken](CDesignObject* line) {
            if (line->IsSelected() == 0) {
                return false;
            }
            line->SetSelected(0);
            taken.push_back(line);
            return true;
        });
        list.insert(list.end(), taken.begin(), taken.end());
    }

    [[nodiscard]] bool IsWhole() {
        return m_scene.Objects(kLineShapeType) == m_order &&
               m_scene.Selected(kLineShapeType).empty();
    }

private:
    ScopedProgramFolder m_folder;
    CHousDoc m_doc;
    CBenchDocumentServices m_services{&m_doc};
    // Declared after the document: the scene, when it goes, empties the
    // document's history.
    CDesignScene m_scene;
    CBench3DView m_view{&m_scene};
    std::vector<CDesignObject*> m_order;
};

void BM_DeletePlanLinesAndUndoOf20000(benchmark::State& state) {
    CLinePlan plan;
    plan.DeleteAndUndo();
    if (!plan.IsWhole()) {
        state.SkipWithError("undo does not bring the lines back in their order");
        return;
    }
    const bench::InterleavedTimes times = bench::RunInterleaved(
        state, [&plan] { plan.DeleteAndUndo(); }, [&plan] { plan.EraseAndAppendBack(); });
    bench::ReportRatio("delete and undo of 20,000 plan lines",
                       times.Report(state, "delete_undo", "erase_append"), bench::AtMost(3.0));
}

BENCHMARK(BM_DeletePlanLinesAndUndoOf20000)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0)
    ->UseRealTime();

}  // namespace
