// A design of version 6.02, before plan shapes stored whether they belong to
// a shape set: its plan records are four bytes shorter, and everything after
// them must still be read in step.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "DesignFileFixture.h"
#include "document/DesignFileSections.h"
#include "document/DesignFileVersion.h"
#include "objects/2DChainShape.h"
#include "objects/2DCircleShape.h"
#include "objects/2DCurveShape.h"
#include "objects/2DDimensionShape.h"
#include "objects/2DGroupShape.h"
#include "objects/2DLineShape.h"
#include "objects/2DRectShape.h"
#include "objects/2DTextShape.h"
#include "objects/ObjectTypeCodes.h"
#include "platform/fs/AtomicFileWriter.h"

namespace {

// Curves keep it at the end of their 60-byte head, before the point count.
constexpr std::size_t kCurveSetFlagOffset = 56;

class DesignFileVersion602Test : public DesignFileTest {
protected:
    // One shape of each stored kind, two curves (open and closed), a chain
    // of a line and a curve, and a group of a rectangle and a note.
    void DrawShapes() {
        auto line = std::make_unique<C2DLineShape>();
        line->SetPoints({0, 0}, {100, 0});
        line->SetHeadMode(C2DLineShape::kHeadAtEnd);
        C2DLineShape* chained = Add(std::move(line));
        auto rect = std::make_unique<C2DRectShape>();
        rect->SetRect({-40, -30, 40, 30});
        C2DRectShape* box = Add(std::move(rect));
        auto circle = std::make_unique<C2DCircleShape>();
        circle->SetKind(C2DCircleShape::kCircle);
        circle->SetCentreRadius({200, 200}, 50);
        Add(std::move(circle));
        C2DCurveShape* closed = nullptr;
        for (const int mode : {C2DCurveShape::kOpen, C2DCurveShape::kClosedHalfCurve}) {
            auto curve = std::make_unique<C2DCurveShape>();
            const double x = mode == C2DCurveShape::kOpen ? 300.0 : 100.0;
            const std::vector<CVector2D> points = {{x, 0}, {x + 10, 40}, {x + 60, 40}, {x + 70, 0}};
            curve->SetControlPoints(points);
            curve->SetCloseMode(mode);
            closed = Add(std::move(curve));
        }
        auto text = std::make_unique<C2DTextShape>();
        text->SetAnchors({10, 10}, {90, 10});
        EXPECT_TRUE(text->SetText("臥室"));
        C2DTextShape* note = Add(std::move(text));
        auto dimension = std::make_unique<C2DDimensionShape>();
        dimension->SetAnchors({0, -50}, {100, -50});
        Add(std::move(dimension));
        auto chain = std::make_unique<C2DChainShape>();
        chain->AddLast(chained);
        chain->AddLast(closed);
        Add(std::move(chain));
        auto group = std::make_unique<C2DGroupShape>();
        group->Add(box);
        group->Add(note);
        Add(std::move(group));
    }

    std::string Written(const std::function<bool(CBinaryWriter&)>& write) {
        const std::filesystem::path path = PathOf("part.bin");
        {
            pfs::AtomicFileWriter sink(path);
            CBinaryWriter writer(sink);
            EXPECT_TRUE(write(writer));
            EXPECT_TRUE(sink.Commit().Ok());
        }
        return ReadBytes(path);
    }

    // The record as a 6.02 file holds it: the current one without its set
    // flag.
    std::string OldRecord(const CDesignObject& object) {
        std::string record =
            Written([&object](CBinaryWriter& writer) { return SUCCEEDED(object.Write(writer)); });
        switch (object.GetType()) {
            case kLineShapeType:
            case kRectShapeType:
            case kCircleShapeType:
            case kTextShapeType:
                record.erase(record.size() - 4, 4);
                break;
            case kCurveShapeType:
                record.erase(kCurveSetFlagOffset, 4);
                break;
            default:
                break;
        }
        return record;
    }

    // The design as this program would have written it at 6.02.
    std::string WriteVersion602() {
        std::string front = Written([this](CBinaryWriter& writer) {
            return scene->WriteDesign(writer, view) && scene->WriteSections(writer, false);
        });
        const float version = DesignFileVersion::k602;
        front.replace(0, sizeof version, reinterpret_cast<const char*>(&version), sizeof version);
        // Writing the plan sections numbers every shape for the chain and
        // group references the records below carry.
        Written([this](CBinaryWriter& writer) { return scene->WritePlanSections(writer); });
        std::string plan;
        for (const int type : DesignFileSections::kPlanOrder) {
            const std::vector<CDesignObject*>& list = scene->Objects(type);
            const auto count = static_cast<int32_t>(list.size());
            plan.append(reinterpret_cast<const char*>(&count), sizeof count);
            for (const CDesignObject* object : list) {
                plan += OldRecord(*object);
            }
        }
        const std::string trailer = Written([this](CBinaryWriter& writer) {
            return scene->WriteTrailer(writer, view.state.wireframe);
        });
        return front + plan + trailer;
    }
};

TEST_F(DesignFileVersion602Test, PlanShapesOfAnOlderDesignReadInStepWithWhatFollowsThem) {
    DrawShapes();
    view.state.wireframe = 1;
    const std::string current = WriteDesignBytes();
    const std::string old = WriteVersion602();
    // Four bytes fewer for each of the line, rectangle, circle, two curves
    // and text.
    EXPECT_EQ(current.size() - old.size(), 6u * 4u);

    // The stored fixture, also a seed of the design-file fuzzer, is what the
    // code above makes; VELMORA_WRITE_FIXTURES writes both afresh.
    const std::filesystem::path fixture =
        std::filesystem::path(VELMORA_TEST_DATA_DIR) / "document" / "plan-shapes-6.02.dg6";
    const std::filesystem::path seed =
        std::filesystem::path(VELMORA_FUZZ_CORPUS_DIR) / "DesignFile" / "plan-shapes-6.02.dg6";
    for (const std::filesystem::path& path : {fixture, seed}) {
        if (std::getenv("VELMORA_WRITE_FIXTURES") != nullptr) {
            std::filesystem::create_directories(path.parent_path());
            WriteBytes(path, old);
        }
        // Compared whole: a byte-for-byte print of the design would drown
        // the report.
        EXPECT_TRUE(ReadBytes(path) == old) << path;
    }

    scene->DeletePlanShapes();
    view.state.wireframe = 0;
    ASSERT_TRUE(Read(ReadBytes(fixture)));
    EXPECT_TRUE(messages.empty()) << testing::PrintToString(messages);
    EXPECT_FLOAT_EQ(scene->GetFileVersion(), DesignFileVersion::k602);
    // The tags after the plan sections were found: the wireframe flag, the
    // curves' closing modes and the group.
    EXPECT_EQ(wireframe, 1);
    ASSERT_EQ(scene->Objects(kCurveShapeType).size(), 2u);
    EXPECT_EQ(static_cast<C2DCurveShape*>(scene->Objects(kCurveShapeType)[1])->GetCloseMode(),
              C2DCurveShape::kClosedHalfCurve);
    ASSERT_EQ(scene->Objects(kGroupShapeType).size(), 1u);
    EXPECT_EQ(static_cast<C2DGroupShape*>(scene->Objects(kGroupShapeType)[0])->GetMembers(),
              (std::vector<CDesignObject*>{scene->Objects(kRectShapeType)[0],
                                           scene->Objects(kTextShapeType)[0]}));
    ASSERT_EQ(scene->Objects(kTextShapeType).size(), 1u);
    EXPECT_EQ(static_cast<C2DTextShape*>(scene->Objects(kTextShapeType)[0])->GetText(), "臥室");

    // Every shape reads back as the same design does from the current
    // version.
    view.state.wireframe = wireframe;
    const std::string fromOld = WriteDesignBytes();
    scene->DeletePlanShapes();
    ASSERT_TRUE(Read(current));
    view.state.wireframe = wireframe;
    EXPECT_EQ(fromOld, WriteDesignBytes());
}

}  // namespace
