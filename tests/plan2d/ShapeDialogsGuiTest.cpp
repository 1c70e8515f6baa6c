/*
 * Drives the plan view's real shape, note and fill dialogs through a PlanWindow opened on the
 * SceneTest document, scripting the answer to each dialog a plan command asks for. Each test adds
 * and selects objects, sets an edit mode and installs CScopedDialogRunner handlers. Their lambdas
 * build the dialog, work its controls inside RunModal and return whether it counts as accepted.
 * The test then runs a plan command and checks what reached the objects and the document. Controls
 * are found by id and given hand-made events, and text is set with ChangeValue so only the
 * dialog's own handlers react.
 */
#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <chrono>
#include <string>
#include <vector>

#include "../document/DocumentFixture.h"
#include "PlanWindow.h"
#include "foundation/ColourChoice.h"
#include "foundation/DialogSeam.h"
#include "foundation/FontChoice.h"
#include "objects/2DCircleShape.h"
#include "objects/2DDimensionShape.h"
#include "objects/2DLineShape.h"
#include "objects/2DRectShape.h"
#include "objects/2DTextShape.h"
#include "objects/FloorObject.h"
#include "objects/ObjectTypeCodes.h"
#include "objects/WallObject.h"
#include "plan2d/HatchPicker.h"
#include "plan2d/NoteDialogs.h"
#include "plan2d/PlanModifyCommands.h"
#include "plan2d/PlanNoteDialogRequests.h"
#include "plan2d/ShapeEditDlg.h"
#include "plan2d/SurfaceFillDlg.h"
#include "platform/draw/DrawTypes.h"

#include "support/ControlEvents.h"
#include "support/GuiEventLoop.h"
#include "support/RecordedMessages.h"

namespace {

// Red is the answer the colour and font runners give, so its arrival on a shape or the document
// shows that the runner's answer was taken.
constexpr draw::COLORREF kRed = draw::Rgb(200, 0, 0);

// Looks a control up by id and type. A missing or wrongly typed control records a failure and
// aborts, since there is no control to return a reference to.
template <class Control>
Control& ControlOf(wxWindow& dialog, int id) {
    auto* control = dynamic_cast<Control*>(dialog.FindWindow(id));
    if (control == nullptr) {
        ADD_FAILURE() << "no control " << id;
        std::abort();
    }
    return *control;
}

// ChangeValue sets the text without a text-changed event, so nothing runs until the test clicks or
// sends an event itself.
void Type(wxWindow& dialog, int id, const char* text) {
    ControlOf<wxTextCtrl>(dialog, id).ChangeValue(wxString::FromUTF8(text));
}

std::string EditText(wxWindow& dialog, int id) {
    return ControlOf<wxTextCtrl>(dialog, id).GetValue().utf8_string();
}

// Sends a mouse event straight to the control's handler, 2 pixels inside by default. A missing id
// fails the assertion and returns without sending.
void Mouse(wxWindow& dialog, int id, wxEventType type, int x = 2, int y = 2) {
    wxWindow* control = dialog.FindWindow(id);
    ASSERT_NE(control, nullptr) << id;
    wxMouseEvent event(type);
    event.SetId(id);
    event.SetEventObject(control);
    event.m_x = x;
    event.m_y = y;
    control->GetEventHandler()->ProcessEvent(event);
}

// The plan view over a scene store, its modify commands run from its own
// command table; the dialogs are the real ones, worked by the test.
class ShapeDialogsGuiTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        // The view is attached with a null argument before the plan window opens on the document
        // and gets its initial update.
        doc->Attach2DView(nullptr);
        plan.Open(*doc);
        plan.view->OnInitialUpdate();
        // Clears the modified flag so that each test can expect 1 only if its own dialog changed
        // the design.
        doc->SetDesignModified(0);
    }
    void TearDown() override {
        // The plan window is closed while the document from SceneTest still exists.
        plan.Close();
        SceneTest::TearDown();
    }

    // Creates an object of the given type, adds it to the scene unless present and selects it, so
    // plan commands act on it. The raw pointer stays usable for checks.
    template <class Object>
    Object* Add(int type) {
        auto* object = new Object();
        scene->AddObjectIfAbsent(type, object);
        scene->SelectObject(type, object);
        return object;
    }

    PlanWindow plan;
};

// A value out of range keeps the dialog open with the range message; the
// swatch takes the colour dialog's answer; OK stores both.
TEST_F(ShapeDialogsGuiTest, TheLineDialogRefusesAValueOutOfRangeAndStoresOnOk) {
    auto* line = Add<C2DLineShape>(kLineShapeType);
    line->SetPoints({10, 20}, {300, 40});
    // The edit mode picks which selected shape the modify command edits. After OK the mode is
    // expected back at 0.
    doc->SetEditMode(700);
    // Answers the colour dialog that the swatch opens with red, accepted.
    CScopedDialogRunner<ColourChoice> colour([](ColourChoice& choice) {
        choice.colour = kRed;
        return true;
    });
    int result = 0;
    // Captures the dialog result in result so it can be checked after the command returns. The
    // lambda reports acceptance only for OK.
    CScopedDialogRunner<CLineEditRules> runner([&](CLineEditRules& rules) {
        CLineEditDlg dialog(rules, plan.window);
        result = RunModal(dialog, [&] {
            EXPECT_EQ(dialog.GetTitle().utf8_string(), "修改直線/箭線物件");
            // The line from (10,20) to (300,40) shows 10 and 40 in these two edits.
            EXPECT_EQ(EditText(dialog, 1445), "10");
            EXPECT_EQ(EditText(dialog, 1444), "40");
            Mouse(dialog, CShapeEditRules::kColourSwatchId, wxEVT_LEFT_DOWN);
            // 10001 is one past the top of the 0 to 10000 range, so OK must refuse it.
            Type(dialog, 1191, "10001");
            // Collects the texts of message boxes raised while it lives, without showing them.
            RecordedMessages messages;
            Click(dialog, wxID_OK);
            EXPECT_EQ(messages.texts, std::vector<std::string>{"合法範圍為：(0 - 10000)"});
            EXPECT_TRUE(dialog.IsModal());
            // A fractional value is accepted and stored rounded: 250.5 becomes an end x of 251.
            Type(dialog, 1191, "250.5");
            Click(dialog, wxID_OK);
        });
        return result == wxID_OK;
    });
    ASSERT_TRUE(plan.view->RunPlanCommand(kModifyShapeCommand));
    EXPECT_EQ(result, wxID_OK);
    EXPECT_EQ(line->GetEndPoint().x, 251);
    EXPECT_EQ(line->GetColor(), kRed);
    // One stored change marks the design modified once.
    EXPECT_EQ(doc->GetDesignModified(), 1);
    EXPECT_EQ(doc->GetEditMode(), 0);
}

// The rectangle and circle dialogs show their own values under their own
// captions, and OK stores what was typed.
TEST_F(ShapeDialogsGuiTest, TheRectangleAndCircleDialogsStoreWhatWasTyped) {
    auto* rect = Add<C2DRectShape>(kRectShapeType);
    rect->SetRect({100, 50, 250, 90});
    auto* circle = Add<C2DCircleShape>(kCircleShapeType);
    circle->SetKind(C2DCircleShape::kCircle);
    circle->SetBox({100, 120, 300, 320});
    CScopedDialogRunner<CRectEditRules> rectRunner([&](CRectEditRules& rules) {
        CRectEditDlg dialog(rules, plan.window);
        return RunModal(dialog, [&] {
                   EXPECT_EQ(dialog.GetTitle().utf8_string(), "修改矩形物件");
                   // 150 is the rectangle's width (250 - 100) and 40 its height (90 - 50).
                   EXPECT_EQ(EditText(dialog, 1191), "150");
                   EXPECT_EQ(EditText(dialog, 1444), "40");
                   // Typing 80 here moves the right edge to 100 + 80 = 180.
                   Type(dialog, 1191, "80");
                   Click(dialog, wxID_OK);
               }) == wxID_OK;
    });
    CScopedDialogRunner<CCircleEditRules> circleRunner([&](CCircleEditRules& rules) {
        CCircleEditDlg dialog(rules, plan.window);
        return RunModal(dialog, [&] {
                   EXPECT_EQ(dialog.GetTitle().utf8_string(), "修改圓形物件");
                   // 200 and 220 are the box's midpoints, (100 + 300) / 2 and (120 + 320) / 2, and
                   // 100 is half its width of 200.
                   EXPECT_EQ(EditText(dialog, 1448), "200");
                   EXPECT_EQ(EditText(dialog, 1449), "220");
                   EXPECT_EQ(EditText(dialog, 1273), "100");
                   // A value of 12.5 here gives the box a width of 25, twice the value typed.
                   Type(dialog, 1273, "12.5");
                   Click(dialog, wxID_OK);
               }) == wxID_OK;
    });
    // Each edit mode opens a different dialog: 730 reaches the rectangle runner and 740 the circle
    // runner.
    doc->SetEditMode(730);
    ASSERT_TRUE(plan.view->RunPlanCommand(kModifyShapeCommand));
    EXPECT_EQ(rect->GetRect().right, 180);
    doc->SetEditMode(740);
    ASSERT_TRUE(plan.view->RunPlanCommand(kModifyShapeCommand));
    EXPECT_EQ(circle->GetBox().right - circle->GetBox().left, 25);
}

// The unit combo shows the length in the unit chosen; OK writes the value
// with its unit and the font chosen through the font button.
TEST_F(ShapeDialogsGuiTest, TheDimensionDialogWritesTheValueInTheChosenUnit) {
    auto* note = Add<C2DDimensionShape>(kDimensionShapeType);
    note->SetAnchors({0, 0}, {350, 0});
    // The label text carries the number and its unit suffix. SetText reports whether the text
    // could be stored.
    ASSERT_TRUE(note->SetText("350公分"));
    doc->SetEditMode(770);
    CScopedDialogRunner<FontChoice> font([](FontChoice& choice) {
        choice.colour = kRed;
        choice.font.underline = 1;
        return true;
    });
    CScopedDialogRunner<DimensionLabelRequest> runner([&](DimensionLabelRequest& request) {
        CDimensionLabelDlg dialog(*request.note, plan.window);
        return RunModal(dialog, [&] {
                   auto& unit = ControlOf<wxChoice>(dialog, CDimensionLabelRules::kUnitComboId);
                   // Selection 1 is the unit the stored text is in, so the edit shows 350
                   // unchanged.
                   EXPECT_EQ(unit.GetSelection(), 1);
                   EXPECT_TRUE(ControlOf<wxCheckBox>(dialog, CDimensionLabelRules::kUnitShownId)
                                   .GetValue());
                   EXPECT_EQ(EditText(dialog, CNoteStyleRules::kTextEditId), "350");
                   // SetSelection raises no event, so the choice event is sent by hand for the
                   // dialog to convert the shown value.
                   unit.SetSelection(2);
                   wxCommandEvent chosen(wxEVT_CHOICE, unit.GetId());
                   chosen.SetEventObject(&unit);
                   chosen.SetInt(2);
                   unit.GetEventHandler()->ProcessEvent(chosen);
                   // At selection 2 the same length reads 3.50, a hundredth of 350, and the stored
                   // text takes the new unit's suffix.
                   EXPECT_EQ(EditText(dialog, CNoteStyleRules::kTextEditId), "3.50");
                   // The font button is answered by the font runner: red and underlined.
                   Click(dialog, CNoteStyleRules::kFontButtonId);
                   Click(dialog, wxID_OK);
               }) == wxID_OK;
    });
    ASSERT_TRUE(plan.view->RunPlanCommand(kModifyNoteCommand));
    EXPECT_EQ(note->GetText(), "3.50公尺");
    EXPECT_EQ(note->GetColor(), kRed);
    EXPECT_EQ(note->GetFont().underline, 1);
    // The document's dimension note style takes the chosen colour as well as the note.
    EXPECT_EQ(doc->GetDimensionNoteStyle().colour, kRed);
    EXPECT_EQ(doc->GetDesignModified(), 1);
}

// A text the design file cannot keep is refused and the dialog stays; an
// emptied text deletes the note, which undo brings back.
TEST_F(ShapeDialogsGuiTest, TheTextDialogRefusesAnUnstorableTextAndDeletesAnEmptyNote) {
    auto* note = Add<C2DTextShape>(kTextShapeType);
    ASSERT_TRUE(note->SetText("客廳"));
    // An add record and a separator give undo a step to return to, so the deletion below can be
    // undone back to this note.
    doc->PushAddRecord(kTextShapeType, note);
    doc->PushUndoSeparator();
    doc->SetEditMode(780);
    CScopedDialogRunner<TextInputRequest> runner([&](TextInputRequest& request) {
        CTextInputDlg dialog(*request.note, plan.window);
        return RunModal(dialog, [&] {
                   EXPECT_EQ(EditText(dialog, CNoteStyleRules::kTextEditId), "客廳");
                   // Appends a character the design file cannot store, given here as raw UTF-8
                   // bytes.
                   Type(dialog, CNoteStyleRules::kTextEditId, "客廳 \xF0\x9F\x98\x80");
                   RecordedMessages messages;
                   Click(dialog, wxID_OK);
                   // The refusal shows exactly one message and leaves the dialog open.
                   EXPECT_EQ(messages.texts.size(), 1u);
                   EXPECT_TRUE(dialog.IsModal());
                   // An emptied text is accepted by OK and means delete the note.
                   Type(dialog, CNoteStyleRules::kTextEditId, "");
                   Click(dialog, wxID_OK);
               }) == wxID_OK;
    });
    ASSERT_TRUE(plan.view->RunPlanCommand(kModifyNoteCommand));
    // The note leaves both the scene's objects and its selection.
    EXPECT_TRUE(scene->Objects(kTextShapeType).empty());
    EXPECT_TRUE(scene->Selected(kTextShapeType).empty());
    doc->Undo();
    ASSERT_EQ(scene->Objects(kTextShapeType), std::vector<CDesignObject*>{note});
    EXPECT_EQ(note->GetText(), "客廳");
}

// Enter typed in the text field is OK, as in any desktop dialog.
TEST_F(ShapeDialogsGuiTest, EnterInTheTextDialogTakesTheText) {
    auto* note = Add<C2DTextShape>(kTextShapeType);
    ASSERT_TRUE(note->SetText("客廳"));
    doc->SetEditMode(780);
    CScopedDialogRunner<TextInputRequest> runner([&](TextInputRequest& request) {
        CTextInputDlg dialog(*request.note, plan.window);
        return RunModal(dialog, [&] {
                   Type(dialog, CNoteStyleRules::kTextEditId, "臥室");
                   // The text edit needs the focus before the simulated key is sent, and draining
                   // lets the focus change settle.
                   dialog.FindWindow(CNoteStyleRules::kTextEditId)->SetFocus();
                   DrainEvents();
                   // The simulator sends a real key through the platform, so the dialog's own
                   // Enter handling closes it rather than a synthetic event.
                   wxUIActionSimulator keys;
                   keys.Char(WXK_RETURN);
                   // Events are pumped until the dialog leaves its modal state. The deadline stops
                   // the test from hanging if Enter never closes it.
                   const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
                   while (dialog.IsModal() && std::chrono::steady_clock::now() < deadline) {
                       DrainEvents();
                   }
               }) == wxID_OK;
    });
    ASSERT_TRUE(plan.view->RunPlanCommand(kModifyNoteCommand));
    EXPECT_EQ(note->GetText(), "臥室");
}

// A radio sets the fill at once; a double click on the sample opens the
// hatch picker, whose double click on a sample takes it and closes.
TEST_F(ShapeDialogsGuiTest, TheFillDialogAppliesRadiosAndTheHatchPickedAtOnce) {
    auto* wall = Add<CWallObject>(kWallObjectType);
    auto* floor = Add<CFloorObject>(kFloorObjectType);
    // Edit mode 210 with a wall and a floor selected opens the fill dialog for both.
    doc->SetEditMode(210);
    int picked = -1;
    CScopedDialogRunner<CHatchPickerRules> picker([&](CHatchPickerRules& rules) {
        CHatchPickerDlg dialog(rules, plan.window);
        const int result = RunModal(dialog, [&] {
            // The picker's first child is the window that draws the samples and takes the clicks.
            wxWindow* samples = dialog.GetChildren().GetFirst()->GetData();
            const draw::Rect& sample = CHatchPickerRules::kSamples[5];
            wxMouseEvent event(wxEVT_LEFT_DCLICK);
            event.SetEventObject(samples);
            // Hits sample 5 three pixels inside its rectangle, so the picker chooses index 5.
            event.m_x = sample.left + 3;
            event.m_y = sample.top + 3;
            samples->GetEventHandler()->ProcessEvent(event);
        });
        // Reads the choice after the picker has closed, once the double click has ended it.
        picked = rules.GetChosen();
        return result == wxID_OK;
    });
    CScopedDialogRunner<CSurfaceFillRules> runner([&](CSurfaceFillRules& rules) {
        CSurfaceFillDlg dialog(rules, plan.window);
        RunModal(dialog, [&] {
            auto& colour = ControlOf<wxRadioButton>(dialog, CSurfaceFillRules::kColourFillId);
            // SetValue raises no event, so the radio event is sent by hand.
            colour.SetValue(true);
            wxCommandEvent event(wxEVT_RADIOBUTTON, colour.GetId());
            event.SetEventObject(&colour);
            colour.GetEventHandler()->ProcessEvent(event);
            // The fill mode changes on both objects while the dialog is still open.
            EXPECT_EQ(wall->GetFillMode(), 1);
            EXPECT_EQ(floor->GetFillMode(), 1);
            // A double click on the sample opens the hatch picker, which the picker runner
            // answers.
            Mouse(dialog, CSurfaceFillRules::kPatternSampleId, wxEVT_LEFT_DCLICK);
        });
        // The dialog is refused, yet the fill and hatch already applied stay, and the design
        // counts as modified.
        return false;
    });
    ASSERT_TRUE(plan.view->RunPlanCommand(kModifyShapeCommand));
    EXPECT_EQ(picked, 5);
    EXPECT_EQ(wall->GetHatchStyle(), 5);
    EXPECT_EQ(floor->GetHatchStyle(), 5);
    EXPECT_EQ(doc->GetDesignModified(), 1);
    // Unlike the line test, the edit mode is left as it was.
    EXPECT_EQ(doc->GetEditMode(), 210);
}

// A double click in a selection state opens the selection's dialog; in
// edit mode 0 it opens nothing.
TEST_F(ShapeDialogsGuiTest, ADoubleClickOpensTheDialogOfTheSelection) {
    auto* line = Add<C2DLineShape>(kLineShapeType);
    line->SetPoints({10, 20}, {300, 40});
    int opened = 0;
    CScopedDialogRunner<CLineEditRules> runner([&](CLineEditRules& rules) {
        ++opened;
        EXPECT_TRUE(rules.HasShape());
        // Declines the dialog, so only the count of openings matters here.
        return false;
    });
    // Sends a left double click at (200,200) with the left button down straight to the plan view's
    // handler.
    auto doubleClick = [&] {
        wxMouseEvent event(wxEVT_LEFT_DCLICK);
        event.SetPosition(wxPoint(200, 200));
        event.SetEventObject(plan.view);
        event.m_leftDown = true;
        plan.view->GetEventHandler()->ProcessEvent(event);
    };
    // In edit mode 0 a double click opens no dialog. In mode 710, with the line selected, it opens
    // the line dialog once.
    doc->SetEditMode(0);
    doubleClick();
    EXPECT_EQ(opened, 0);
    doc->SetEditMode(710);
    doubleClick();
    EXPECT_EQ(opened, 1);
}

}  // namespace
