// What a key turn costs in the running program on the LivingRoom sample:
// the processor time of key turns typed into the plan with the camera close
// to a wall and an armchair is held against the same turns at the sample's
// opening pose, measured in one run, so the machine's load cancels out.

#include <time.h>

#include <cmath>

#include "RoomProgramFixture.h"
#include "plan2d/H2DChild.h"
#include "plan2d/H2DView.h"

namespace {

using namespace room_program;
using namespace std::chrono_literals;

struct Pose {
    gfx::Vector3 eye;
    double heading;
    double pitch;
};

double ProcessSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

class KeyTurnCostProgramTest : public RoomProgramTest {
protected:
    // The plan in front with the pointer and the keys.
    void TurnToThePlan() {
        plan = frame->GetPlanFrame()->GetPlanView();
        ASSERT_NE(plan, nullptr);
        ASSERT_TRUE(WaitFor([&] { return plan->IsShownOnScreen(); }));
        wxUIActionSimulator().MouseMove(
            plan->ClientToScreen(wxPoint(plan->GetClientSize().x / 2, 10)));
        plan->SetFocus();
        ASSERT_TRUE(WaitFor([&] { return wxWindow::FindFocus() == plan; }));
    }

    Pose CameraPose() const {
        const CameraPosition eye = view->GetCameraPosition();
        return {{eye.x, eye.y, eye.z}, view->GetCameraHeading(), view->GetCameraPitch()};
    }

    void PlaceCamera(const Pose& pose) {
        doc->MoveCameraAndRender(pose.eye.x, pose.eye.y, pose.eye.z, pose.heading, pose.pitch, 1);
        DrainEvents();
    }

    // One key typed into the plan, once the camera has turned with it.
    void TurnOnce(int key) {
        const double before = view->GetCameraHeading();
        wxUIActionSimulator().Char(key);
        ASSERT_TRUE(WaitFor([&] { return view->GetCameraHeading() != before; }))
            << "the key did not turn the camera";
        DrainEvents();
    }

    // Processor seconds of the key turns at the pose, Right and Left in
    // turn so the camera ends where it started. The first pair only warms
    // the caches of the pose.
    double TurnsCost(const Pose& pose, int pairs) {
        PlaceCamera(pose);
        TurnOnce(WXK_RIGHT);
        TurnOnce(WXK_LEFT);
        const double start = ProcessSeconds();
        for (int pair = 0; pair < pairs; ++pair) {
            TurnOnce(WXK_RIGHT);
            TurnOnce(WXK_LEFT);
        }
        return ProcessSeconds() - start;
    }

    CH2DView* plan = nullptr;
};

TEST_F(KeyTurnCostProgramTest, AKeyTurnCloseToAWallCostsAboutWhatItCostsAtTheOpeningPose) {
    ASSERT_NO_FATAL_FAILURE(TurnToThePlan());
    const Pose opening = CameraPose();
    // Close to a wall and an armchair, looking slightly down.
    const Pose close{{349.88f, 150.0f, -255.0f}, 0.05, 0.14};
    constexpr int kPairs = 5;

    // Interleaved, so that a load that comes and goes weighs on both.
    double openingCost = 0.0;
    double closeCost = 0.0;
    for (int round = 0; round < 2; ++round) {
        openingCost += TurnsCost(opening, kPairs);
        closeCost += TurnsCost(close, kPairs);
    }
    const double ratio = closeCost / openingCost;
    RecordProperty("closeToOpeningRatio", std::to_string(ratio));
    std::printf("key turns: opening pose %.3f s, close pose %.3f s, ratio %.2f\n", openingCost,
                closeCost, ratio);
    EXPECT_LT(ratio, 1.5) << "opening " << openingCost << " s, close " << closeCost << " s";
}

}  // namespace
