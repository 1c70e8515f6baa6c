#pragma once

// A scene with the wall bar set, an outline capture to raise surfaces with,
// and helpers that draw plan shapes and thick walls and read surfaces back
// as stored points.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "../document/DocumentFixture.h"
#include "document/EditMode.h"
#include "objects/ObjectTypeCodes.h"
#include "objects/WallObject.h"
#include "plan2d/OutlineCapture.h"
#include "plan2d/PlanViewState.h"

namespace raising_test {

// Plan points (x, y down) as outlines store them.
inline CVector2D Stored(double x, double y) {
    return CVector2D(x, -y);
}

inline std::vector<CVector2D> StoredOutline(const CDesignObject* object) {
    const auto* surface = dynamic_cast<const CWallObject*>(object);
    std::vector<CVector2D> points;
    if (surface == nullptr) {
        return points;
    }
    const gfx::Vector3 position = surface->GetPosition();
    for (const CVector2F& p : surface->GetOutline()) {
        points.emplace_back(position.x + p.x, position.z - p.y);
    }
    return points;
}

// The same closed ring, from any point and either way round (the surface
// creation turns outlines clockwise), to a thousandth.
inline bool SameRing(const std::vector<CVector2D>& a, const std::vector<CVector2D>& b) {
    if (a.size() != b.size()) {
        return false;
    }
    const std::size_t n = a.size();
    const auto near = [](const CVector2D& p, const CVector2D& q) {
        return std::fabs(p.x - q.x) < 1e-3 && std::fabs(p.y - q.y) < 1e-3;
    };
    for (std::size_t start = 0; start < n; ++start) {
        for (const int step : {1, -1}) {
            bool same = true;
            for (std::size_t i = 0; i < n && same; ++i) {
                const auto count = static_cast<std::ptrdiff_t>(n);
                const std::ptrdiff_t j = (static_cast<std::ptrdiff_t>(start) +
                                          step * static_cast<std::ptrdiff_t>(i) + count) %
                                         count;
                same = near(a[i], b[static_cast<std::size_t>(j)]);
            }
            if (same) {
                return true;
            }
        }
    }
    return n == 0;
}

inline std::string PrintRing(const std::vector<CVector2D>& points) {
    std::string text;
    for (const CVector2D& p : points) {
        text += "(" + std::to_string(p.x) + ", " + std::to_string(-p.y) + ") ";
    }
    return text;
}

class FakeOutlineHost : public IOutlineHost {
public:
    void ShowStatusText(std::string_view) override {}
    void SetToolCursor(int) override {}
    void RedrawPlan() override {}
    bool IsPlacePoint(const CVector2D& stored) const override {
        return stored.x >= 0.0 && stored.y <= 0.0;
    }
};

class RaisingTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        SetWallBar("260", "0");
        doc->SetFixedWallAngle(0);
        // The stored limits are half what the bar shows.
        doc->SetWallValues(130.0, 0.0, 0.0);
        statePtr = std::make_unique<CPlanViewState>(*doc);
        capturePtr = std::make_unique<COutlineCapture>(*doc, host, *statePtr);
    }
    void TearDown() override {
        capturePtr.reset();
        statePtr.reset();
        SceneTest::TearDown();
    }

    void SetWallBar(const std::string& top, const std::string& bottom) {
        planView.frame.SetWallBarText(IPlanFrame::kWallTopEdit, top);
        planView.frame.SetWallBarText(IPlanFrame::kWallBottomEdit, bottom);
    }
    std::string BarText(int edit) const { return planView.frame.GetWallBarText(edit); }

    template <typename Shape>
    Shape* AddShape(std::unique_ptr<Shape> shape, bool selected = true) {
        Shape* raw = shape.release();
        scene->AddObjectIfAbsent(raw->GetType(), raw);
        if (selected) {
            scene->SelectObject(raw->GetType(), raw);
        }
        return raw;
    }

    // A wall drawn with the wall tool at the thickness the bar shows, clicked
    // point by point (plan points); the last click may close it on the
    // companion line's start.
    CWallObject* DrawThickWall(const std::vector<CVector2D>& clicks, double barThickness = 10.0) {
        doc->SetWallValues(doc->GetWallTop(), doc->GetWallBottom(), barThickness / 2.0);
        doc->SetEditMode(EditMode::kWall);
        const std::size_t before = scene->Objects(kWallObjectType).size();
        capturePtr->StartOutline(Stored(clicks.front().x, clicks.front().y));
        for (std::size_t i = 1; i < clicks.size(); ++i) {
            CVector2D point = Stored(clicks[i].x, clicks[i].y);
            EXPECT_TRUE(capturePtr->CheckNewPoint(point)) << i;
            EXPECT_TRUE(capturePtr->AddOutlinePoint(point)) << i;
        }
        if (doc->GetEditMode() == EditMode::kWallDrawing) {
            capturePtr->CloseOutline(true);
        }
        doc->SetWallValues(doc->GetWallTop(), doc->GetWallBottom(), 0.0);
        const std::vector<CDesignObject*>& walls = scene->Objects(kWallObjectType);
        EXPECT_EQ(walls.size(), before + 1);
        return walls.size() > before ? static_cast<CWallObject*>(walls.back()) : nullptr;
    }

    std::size_t Count(int type) { return scene->Objects(type).size(); }

    FakeOutlineHost host;
    std::unique_ptr<CPlanViewState> statePtr;
    std::unique_ptr<COutlineCapture> capturePtr;
};

}  // namespace raising_test
