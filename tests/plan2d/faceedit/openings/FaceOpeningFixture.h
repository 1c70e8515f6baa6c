#pragma once

// A square wall in a document with a history, on the offscreen device, and
// a face editor played by the test through the real surface and opening
// models, with a library browser that places models of the starter library
// as the furniture browser does.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "document/ActiveDocumentServices.h"
#include "document/FakeDesignFileView.h"
#include "foundation/ActiveDocument.h"
#include "foundation/BinaryWriter.h"
#include "foundation/FaceEditorSeam.h"
#include "library/placing/LibraryPlacing.h"
#include "library/placing/PlacingFixture.h"
#include "objects/2DPictureShape.h"
#include "objects/HistoryRecord.h"
#include "objects/WallObject.h"
#include "plan2d/faceedit/openings/DocumentFaceOpeningModels.h"
#include "plan2d/faceedit/openings/WallObjectFaceSurface.h"
#include "platform/fs/AtomicFileWriter.h"

namespace openings_test {

constexpr int kFace = 2;

// The editor's side of one run: the opening models, the working copies of
// the face's items and the face; the answer closes the editor.
using EditorScript = std::function<FaceEditorAnswer(CDocumentFaceOpeningModels& openings,
                                                    std::vector<WallFaceItem>& items, int face)>;

class FaceOpeningTest : public placing_test::PlacingTest {
protected:
    void SetUp() override {
        PlacingTest::SetUp();
        // The wall's records reach this document's history.
        SetActiveHousDocAccessor([this] { return doc.get(); });
        m_previousServices = SetDocumentServices(&m_services);
        planView.frame.wallBar = {{1002, "280"}, {1003, "0"}, {1004, "15"}};
        wall = scene->AddWallFromOutline({{0, 0}, {0, 400}, {400, 400}, {400, 0}});
        ASSERT_NE(wall, nullptr);
        scene->SelectObject(kWallObjectType, wall);
        door = ModelEntry("單開門.qvx");
        frame = ModelEntry("門框.qvx");
        window = ModelEntry("雙開窗.qvx");
    }

    void TearDown() override {
        SetDocumentServices(m_previousServices);
        SetActiveHousDocAccessor({});
        PlacingTest::TearDown();
    }

    // The furniture browser: places the offered entry (the frame in the
    // frame mode) with its add record, or nothing without one.
    FaceModelChoice Browse(int mode) {
        browserModes.push_back(mode);
        ModelCatalogEntry* entry =
            mode == CDocumentFaceOpeningModels::kDoorFrameBrowser ? &frame : offered;
        if (entry == nullptr) {
            return {};
        }
        LibraryPlacingOptions options;
        options.mode = mode;
        const ModelPlacingResult placed =
            PlaceModelEntry(*doc, *entry, LibraryDropPoint{}, options);
        return {placed.placed, placed.doorFlag};
    }

    // Opens the editor on the wall's face from the 3D view; OK replaces the
    // face's items with the script's, Cancel gives the models back.
    bool Edit(const EditorScript& script) {
        CScopedFaceEditor editor([&](CWallObject& surface, int face) {
            CWallObjectFaceSurface faceSurface(surface);
            CDocumentFaceOpeningModels openings(*doc, surface,
                                                [this](int mode) { return Browse(mode); });
            std::vector<WallFaceItem> items = faceSurface.CopyFaceItems(face);
            if (script(openings, items, face) == FaceEditorAnswer::Cancel) {
                openings.CancelModels(items);
                return FaceEditorAnswer::Cancel;
            }
            faceSurface.ReplaceFaceItems(face, items);
            return FaceEditorAnswer::Ok;
        });
        return scene->OpenSurfaceFaceEditor(TriangleOfFace(kFace));
    }

    // A door/window rectangle that passed the editor's rules, with the
    // models chosen for it.
    static WallFaceItem& AddOpening(CDocumentFaceOpeningModels& openings,
                                    std::vector<WallFaceItem>& items, int face, CVector2F first,
                                    CVector2F second) {
        WallFaceItem item(face, 1, WallFaceItem::kRectangle);
        item.SetCorners(first, second);
        openings.ChooseModels(face, item);
        return items.emplace_back(item);
    }

    int TriangleOfFace(int face) const {
        const std::vector<uint32_t>& attributes = wall->GetMeshAttributes();
        const auto found = std::find(attributes.begin(), attributes.end(), face);
        return found != attributes.end() ? static_cast<int>(found - attributes.begin()) : -1;
    }

    std::string WriteDesignBytes() {
        const std::filesystem::path path = PathOf("written.dg6");
        pfs::AtomicFileWriter sink(path);
        CBinaryWriter writer(sink);
        EXPECT_TRUE(scene->WriteDesignFile(writer, m_view));
        EXPECT_TRUE(sink.Commit().Ok());
        return ReadBytes(path);
    }

    // Each undo record by identity, with its operation and step count.
    std::vector<std::tuple<const HistoryRecord*, int, int>> UndoRecords() {
        std::vector<std::tuple<const HistoryRecord*, int, int>> records;
        for (const auto& record : doc->HistoryList(0)) {
            records.emplace_back(record.get(), record->operation, record->count);
        }
        return records;
    }

    bool InScene(const CModelObject* model) const { return scene->IsModelInScene(model); }

    // Where a model stands, its turn, its size and its plan icon.
    static std::vector<double> PlacementOf(const C3DObject& model) {
        const gfx::Vector3 at = model.GetPosition();
        std::vector<double> values = {
            at.x, at.y, at.z, model.GetHeading(), model.GetElevation(), model.GetRoll()};
        for (const std::array<float, 3>* triple : {&model.GetScale(), &model.GetRealSize()}) {
            values.insert(values.end(), triple->begin(), triple->end());
        }
        if (const C2DPictureShape* icon = model.GetPlanIcon()) {
            values.insert(values.end(), {static_cast<double>(icon->GetWidth()),
                                         static_cast<double>(icon->GetHeight()), icon->GetAngle(),
                                         icon->GetPosition().x, icon->GetPosition().y});
        }
        return values;
    }

    CWallObject* wall = nullptr;
    ModelCatalogEntry door;
    ModelCatalogEntry frame;
    ModelCatalogEntry window;
    ModelCatalogEntry* offered = &door;
    std::vector<int> browserModes;

private:
    CActiveDocumentServices m_services;
    IDocumentServices* m_previousServices = nullptr;
    FakeDesignFileView m_view;
};

}  // namespace openings_test
