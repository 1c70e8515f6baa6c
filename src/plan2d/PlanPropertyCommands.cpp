/*
 * Builds the table of property commands for the selected plan shapes. Each entry pairs a command
 * id with a run function and an optional state function; both take the view and pass its document
 * on. Value commands bind one constant, so the four closings share one setter and one state
 * function, as do the three circle kinds and the three thickness modes, and only the bound value
 * tells them apart. Commands built without a state function leave their state empty.
 */
#include "plan2d/PlanPropertyCommands.h"

#include "objects/2DCircleShape.h"
#include "objects/2DCurveShape.h"
#include "objects/2DShape.h"
#include "plan2d/H2DView.h"
#include "plan2d/PlanShapeProperties.h"

namespace pp = plan_properties;

namespace {

// A command of the document's selection, with its item's rule.
PlanCommand Command(int id, void (*run)(CHousDoc&), PlanCommandState (*state)(CHousDoc&)) {
    // The state starts empty, and a null state function leaves it so, as the two picture order
    // commands do.
    PlanCommand command{id, [run](CH2DView& view) { run(view.Document()); }, {}};
    if (state != nullptr) {
        command.state = [state](CH2DView& view) { return state(view.Document()); };
    }
    return command;
}

// A command with a value of its own: a closing, a kind or a thickness mode.
template <class Run, class State>
PlanCommand ValueCommand(int id, int32_t value, Run run, State state) {
    // The bound value goes to both lambdas, so the state function is asked about the same value
    // the run sets; for example, kPieKind runs SetCircleKind with kPie and asks GetCircleKindState
    // about kPie.
    return {id, [run, value](CH2DView& view) { run(view.Document(), value); },
            [state, value](CH2DView& view) { return state(view.Document(), value); }};
}

}  // namespace

// Entries keep the order written here; nothing checks for a repeated id.
std::vector<PlanCommand> GetPropertyCommands() {
    std::vector<PlanCommand> commands = {
        ValueCommand(pp::kCloseStraight, C2DCurveShape::kClosedStraight, pp::SetClosing,
                     pp::GetClosingState),
        ValueCommand(pp::kCloseHalfCurve, C2DCurveShape::kClosedHalfCurve, pp::SetClosing,
                     pp::GetClosingState),
        ValueCommand(pp::kCloseFullCurve, C2DCurveShape::kClosedFullCurve, pp::SetClosing,
                     pp::GetClosingState),
        ValueCommand(pp::kRemoveClosing, C2DCurveShape::kOpen, pp::SetClosing, pp::GetClosingState),
        ValueCommand(pp::kArcKind, C2DCircleShape::kArc, pp::SetCircleKind, pp::GetCircleKindState),
        ValueCommand(pp::kPieKind, C2DCircleShape::kPie, pp::SetCircleKind, pp::GetCircleKindState),
        ValueCommand(pp::kChordKind, C2DCircleShape::kChord, pp::SetCircleKind,
                     pp::GetCircleKindState),
        ValueCommand(pp::kThicknessInward, C2DShape::kInwardOutline, pp::AddThickness,
                     pp::GetThicknessState),
        ValueCommand(pp::kThicknessOutward, C2DShape::kOutwardOutline, pp::AddThickness,
                     pp::GetThicknessState),
        ValueCommand(pp::kThicknessCentred, C2DShape::kCentredOutlines, pp::AddThickness,
                     pp::GetThicknessState),
        Command(pp::kRemoveThickness, pp::RemoveThickness, pp::GetRemoveThicknessState),
        Command(pp::kPictureToTop, pp::MovePictureToTop, nullptr),
        Command(pp::kPictureToBottom, pp::MovePictureToBottom, nullptr),
        Command(pp::kPictureMoveLock, pp::FlipPictureMoveLock, pp::GetPictureMoveLockState),
        Command(pp::kChangeColour, pp::ChangeColour, pp::GetChangeColourState),
        Command(pp::kShowOnAllFloors, pp::FlipShowOnAllFloors, pp::GetShowOnAllFloorsState),
    };
    return commands;
}
