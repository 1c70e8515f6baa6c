/*
 * Checks the array copy in the document and edit layer, without windows.
 * CMainFrameEditCommands::OnArrayCopy pastes one copy of the selection through the view, then runs
 * CArrayCopyRules through a CScopedDialogRunner whose callback stands in for the person. The rules
 * read offset and count texts and preview by moving the selection from its saved places. On OK
 * they leave the copies as one undo step; on Cancel the pasted copy is deleted again. PastingView
 * passes the view's paste and delete calls on to the scene, so these run for real, and the
 * remaining cases test the rules directly: which checks InitDialog enables, and how texts are
 * parsed, limited and stepped.
 */
#include <gtest/gtest.h>

#include <locale.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "document/CopyBuffer.h"
#include "document/DocumentFixture.h"
#include "foundation/DialogSeam.h"
#include "objects/2DLineShape.h"
#include "objects/ObjectTypeCodes.h"
#include "objects/Test3DObject.h"
#include "shell/dialogs/ArrayCopyRules.h"
#include "shell/mainframe/MainFrameEditCommands.h"

namespace {

using Offset = CArrayCopyRules::Offset;

// A 3D view whose pastes and deletions are the scene's own.
class PastingView : public Fake3DView {
public:
    // With offsetByCount the paste moves x and z by 20 per paste count; in the first test a chair
    // at x 100 is pasted at 120. The last argument, a place, is ignored.
    void PasteCopyBuffer(const CCopyBuffer& buffer, bool offsetByCount, bool withUndo,
                         int pasteCount, const std::optional<CVector2D>&) override {
        const float offset = offsetByCount ? 20.0f * static_cast<float>(pasteCount) : 0.0f;
        scene->PasteCopyBuffer(buffer, offset, offset, withUndo);
    }
    // With separators the deletion is wrapped in one undo group, so it undoes in one step; the
    // selection lists are pruned afterwards in either case.
    void DeleteSelectedObjects(bool withSeparators, bool noConfirm) override {
        if (withSeparators) {
            doc->BeginUndoGroup();
        }
        scene->DeleteSelectionByType(noConfirm);
        if (withSeparators) {
            doc->EndUndoGroup();
        }
        scene->PruneSelectionLists();
    }

    CHousDoc* doc = nullptr;
};

class ArrayCopyTest : public SceneTest {
protected:
    // Wires the view to the scene, document and copy buffer and attaches it to the document, so
    // the edit commands' pastes and deletions land in this scene.
    void SetUp() override {
        SceneTest::SetUp();
        view.scene = scene.get();
        view.doc = doc.get();
        view.copyBuffer = &doc->GetCopyBuffer();
        doc->Attach3DView(&view);
        edit.SetDocument(doc.get());
    }

    // The scene owns it; its source showed the flags given.
    CTest3DObject* AddSolid(int type, const gfx::Vector3& position, int shadow = 0,
                            int mirror = 0) {
        // The flags are set on the source before Clone, so the solid carries whatever Clone takes
        // of them; the source itself is destroyed on return.
        CTest3DObject source(type);
        source.MakeBox({-20, 0, -20}, {20, 80, 20}, 1);
        source.SetShadow(shadow);
        source.SetMirrorImages(mirror);
        auto* solid = static_cast<CTest3DObject*>(source.Clone().release());
        solid->SetPosition(position.x, position.y, position.z);
        scene->AddObjectIfAbsent(type, solid);
        return solid;
    }

    C2DLineShape* AddLine(POINT start, POINT end, double level) {
        auto* line = new C2DLineShape();
        line->SetPoints(start, end);
        line->SetLevelHeight(level);
        scene->AddObjectIfAbsent(kLineShapeType, line);
        return line;
    }

    static std::vector<float> PlaceOf(const C3DObject& solid) {
        const gfx::Vector3 position = solid.GetPosition();
        return {position.x, position.y, position.z};
    }

    // The x of each model, in the order the scene lists them.
    std::vector<float> ModelXs() {
        std::vector<float> xs;
        for (CDesignObject* model : scene->Objects(kModelObjectType)) {
            xs.push_back(static_cast<C3DObject*>(model)->GetPosition().x);
        }
        return xs;
    }

    PastingView view;
    CMainFrameEditCommands edit;
};

// Right 100, forward 10 and count 3 on a chair at (100, 0, -50): copies at x 200, 300 and 400 and
// z -40, -30 and -20, after the earlier paste at 120.
TEST_F(ArrayCopyTest, CountThreeStandsOneTwoAndThreeOffsetsAwayAndUndoesInOneStep) {
    CTest3DObject* chair = AddSolid(kModelObjectType, {100.0f, 0.0f, -50.0f});
    scene->SelectObject(kModelObjectType, chair);
    // An earlier step that the array's undo must leave alone.
    edit.OnCopy();
    edit.PasteObjects(std::nullopt);
    ASSERT_EQ(ModelXs(), (std::vector<float>{100.0f, 120.0f}));
    scene->DeselectAll(kModelObjectType);
    scene->SelectObject(kModelObjectType, chair);

    // Stands in for the dialog: InitDialog, the texts as typed, then OnOK; returning true means
    // the dialog was accepted.
    CScopedDialogRunner<CArrayCopyRules> dialog([](CArrayCopyRules& rules) {
        rules.InitDialog();
        EXPECT_TRUE(rules.TakeOffsetText(Offset::Right, "100"));
        EXPECT_TRUE(rules.TakeOffsetText(Offset::Forward, "10"));
        EXPECT_TRUE(rules.TakeCopyCountText("3"));
        rules.OnOK();
        return true;
    });
    edit.OnArrayCopy();
    ASSERT_EQ(ModelXs(), (std::vector<float>{100.0f, 120.0f, 200.0f, 300.0f, 400.0f}));
    EXPECT_EQ(static_cast<C3DObject*>(scene->Objects(kModelObjectType)[4])->GetPosition().z,
              -20.0f);
    EXPECT_TRUE(messages.empty());

    // The first undo takes all three copies, the second the earlier paste.
    doc->Undo();
    EXPECT_EQ(ModelXs(), (std::vector<float>{100.0f, 120.0f}));
    doc->Undo();
    EXPECT_EQ(ModelXs(), std::vector<float>{100.0f});
}

// While the dialog is open the pasted copy already stands. MoveSelection previews it 100 to the
// right, and after OnCancel and false the copy is deleted without a question and the chair is back
// at x 100.
TEST_F(ArrayCopyTest, CancelTakesThePastedCopyAwayUnasked) {
    CTest3DObject* chair = AddSolid(kModelObjectType, {100.0f, 0.0f, -50.0f});
    scene->SelectObject(kModelObjectType, chair);
    int dialogs = 0;
    CScopedDialogRunner<CArrayCopyRules> dialog([&](CArrayCopyRules& rules) {
        ++dialogs;
        EXPECT_EQ(scene->Objects(kModelObjectType).size(), 2u) << "the copy stands while open";
        rules.InitDialog();
        EXPECT_TRUE(rules.TakeOffsetText(Offset::Right, "100"));
        rules.MoveSelection();
        rules.OnCancel();
        return false;
    });
    edit.OnArrayCopy();
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(scene->Objects(kModelObjectType), std::vector<CDesignObject*>{chair});
    EXPECT_EQ(chair->GetPosition().x, 100.0f);
    EXPECT_TRUE(messages.empty());
}

// A filled copy buffer is not enough: with nothing selected, OnArrayCopy neither runs the dialog
// nor pastes.
TEST_F(ArrayCopyTest, NothingSelectedOpensNoDialogEvenWithAnEarlierCopy) {
    CTest3DObject* chair = AddSolid(kModelObjectType, {0.0f, 0.0f, 0.0f});
    scene->SelectObject(kModelObjectType, chair);
    edit.OnCopy();
    scene->DeselectAll(kModelObjectType);
    int dialogs = 0;
    CScopedDialogRunner<CArrayCopyRules> dialog([&](CArrayCopyRules&) {
        ++dialogs;
        return false;
    });
    edit.OnArrayCopy();
    EXPECT_EQ(dialogs, 0);
    EXPECT_EQ(scene->Objects(kModelObjectType).size(), 1u);
}

// Each preview starts from the saved places, levels included: the plan's
// shapes do not climb a storey per preview.
TEST_F(ArrayCopyTest, PreviewsMoveFromTheSavedPlacesAndLevels) {
    CTest3DObject* model = AddSolid(kModelObjectType, {100.0f, 0.0f, -50.0f});
    CTest3DObject* wall = AddSolid(kWallObjectType, {0.0f, 0.0f, 0.0f});
    C2DLineShape* line = AddLine({0, 0}, {100, 0}, 280.0);
    scene->SelectObject(kModelObjectType, model);
    scene->SelectObject(kWallObjectType, wall);
    scene->SelectObject(kLineShapeType, line);
    CArrayCopyRules rules(*doc, *scene, {});
    rules.InitDialog();
    ASSERT_TRUE(rules.TakeOffsetText(Offset::Right, "10"));
    ASSERT_TRUE(rules.TakeOffsetText(Offset::Up, "50"));
    ASSERT_TRUE(rules.TakeOffsetText(Offset::Forward, "30"));
    // Offsets right 10, up 50 and forward 30. However many previews run, each lands one offset
    // from the saved place: model (110, 50, -20), wall (10, 50, 30), line level 330 and start (10,
    // -30).
    for (int preview = 0; preview < 3; ++preview) {
        rules.MoveSelection();
    }
    EXPECT_EQ(PlaceOf(*model), (std::vector<float>{110.0f, 50.0f, -20.0f}));
    EXPECT_EQ(PlaceOf(*wall), (std::vector<float>{10.0f, 50.0f, 30.0f}));
    EXPECT_DOUBLE_EQ(line->GetLevelHeight(), 330.0);
    // The plan's y runs against the world's z.
    EXPECT_EQ(line->GetStartPoint().x, 10);
    EXPECT_EQ(line->GetStartPoint().y, -30);
    ASSERT_FALSE(view.hints.empty());
    // The last hint sent to the view asks for a full refresh.
    EXPECT_EQ(view.hints.back(), kFullRefreshHint);

    // Back to no offset: the shapes, which ignore a move by nothing, come
    // back all the same.
    for (const Offset which : {Offset::Right, Offset::Up, Offset::Forward}) {
        ASSERT_TRUE(rules.TakeOffsetText(which, "0"));
    }
    // With all offsets at 0, the preview puts everything back at the saved places.
    rules.MoveSelection();
    EXPECT_EQ(line->GetStartPoint().x, 0);
    EXPECT_EQ(line->GetStartPoint().y, 0);
    EXPECT_DOUBLE_EQ(line->GetLevelHeight(), 280.0);
    EXPECT_EQ(PlaceOf(*model), (std::vector<float>{100.0f, 0.0f, -50.0f}));
    ASSERT_TRUE(rules.TakeOffsetText(Offset::Right, "10"));
    ASSERT_TRUE(rules.TakeOffsetText(Offset::Up, "50"));
    rules.MoveSelection();

    // Saved again, as OK does for each further copy.
    rules.SaveSelectionPositions();
    rules.MoveSelection();
    EXPECT_DOUBLE_EQ(line->GetLevelHeight(), 380.0);
    EXPECT_EQ(model->GetPosition().x, 120.0f);
}

TEST_F(ArrayCopyTest, ChecksFollowWhatTheCopiesShowedAndCopiesStartWithout) {
    struct Case {
        const char* name;
        int type;
        int shadow;
        int mirror;
        bool up;
        bool shadowCheck;
        bool mirrorCheck;
    };
    const Case cases[] = {
        {"plain model", kModelObjectType, 0, 0, true, false, false},
        {"model with shadow", kModelObjectType, 1, 0, true, true, false},
        {"text with mirror image", kText3DObjectType, 0, 1, true, false, true},
        {"photo with both", kPhotoObjectType, 1, 1, true, true, true},
        // Lights raise, but their flags do not count.
        {"light with both", kLightObjectType, 1, 1, true, false, false},
    };
    // Only the selection is cleared; earlier solids stay in the scene, so the rules see just this
    // one selected.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scene->ClearSelection();
        CTest3DObject* solid = AddSolid(c.type, {0.0f, 0.0f, 0.0f}, c.shadow, c.mirror);
        scene->SelectObject(c.type, solid);
        CArrayCopyRules rules(*doc, *scene, {});
        rules.InitDialog();
        EXPECT_EQ(rules.IsUpEnabled(), c.up);
        EXPECT_EQ(rules.IsCopyShadowEnabled(), c.shadowCheck);
        EXPECT_EQ(rules.IsCopyMirrorEnabled(), c.mirrorCheck);
    }

    // Only plan shapes: nothing to raise.
    scene->ClearSelection();
    scene->SelectObject(kLineShapeType, AddLine({0, 0}, {10, 0}, 0.0));
    CArrayCopyRules plan(*doc, *scene, {});
    plan.InitDialog();
    EXPECT_FALSE(plan.IsUpEnabled());

    scene->ClearSelection();
    CTest3DObject* model = AddSolid(kModelObjectType, {0.0f, 0.0f, 0.0f}, 1, 1);
    scene->SelectObject(kModelObjectType, model);
    CArrayCopyRules rules(*doc, *scene, {});
    // InitDialog clears the selected model's shadow and mirror flags, so the copies start without
    // them; the Set calls write the flags straight onto the model.
    rules.InitDialog();
    EXPECT_EQ(model->GetShadow(), 0);
    EXPECT_EQ(model->GetMirrorImages(), 0);
    rules.SetCopyShadow(true);
    rules.SetCopyMirror(true);
    EXPECT_EQ(model->GetShadow(), 1);
    EXPECT_EQ(model->GetMirrorImages(), 1);
    rules.SetCopyShadow(false);
    EXPECT_EQ(model->GetShadow(), 0);
}

TEST_F(ArrayCopyTest, TextsAreReadInTheCLocaleAndCountsOutside1To1000Refused) {
    CArrayCopyRules rules(*doc, *scene, {});
    struct CountCase {
        const char* text;
        bool taken;
        const char* message;
    };
    const CountCase counts[] = {
        {"0", false, "請輸入介於 1 和 1000 之間的整數。"},
        {"1001", false, "請輸入介於 1 和 1000 之間的整數。"},
        {"三", false, "請輸入整數。"},
        {"1000", true, nullptr},
    };
    for (const CountCase& c : counts) {
        SCOPED_TRACE(c.text);
        messages.clear();
        EXPECT_EQ(rules.TakeCopyCountText(c.text), c.taken);
        EXPECT_EQ(messages, c.message != nullptr ? std::vector<std::string>{c.message}
                                                 : std::vector<std::string>{});
    }
    EXPECT_EQ(rules.GetCopyCount(), 1000);

    // A German locale writes a decimal comma. If it cannot be made, the calls run in the current
    // locale; texts are taken and formatted with a point either way.
    locale_t german = newlocale(LC_ALL_MASK, "de_DE.UTF-8", locale_t{});
    locale_t previous = german != locale_t{} ? uselocale(german) : locale_t{};
    EXPECT_TRUE(rules.TakeOffsetText(Offset::Right, "12.5"));
    EXPECT_EQ(rules.GetOffsetText(Offset::Right), "12.5");
    EXPECT_EQ(CArrayCopyRules::StepOffsetText("12.5", 1), "13");
    if (german != locale_t{}) {
        uselocale(previous);
        freelocale(german);
    }
    EXPECT_EQ(rules.GetOffset(Offset::Right), 12.5f);
    messages.clear();
    // Past what a double holds is past the limit too, not nothing.
    for (const char* refused : {"40000", "up", "1e400", "-1e400"}) {
        EXPECT_FALSE(rules.TakeOffsetText(Offset::Up, refused)) << refused;
    }
    EXPECT_EQ(messages.size(), 4u);
    EXPECT_EQ(rules.GetOffset(Offset::Up), 0.0f);

    // Stepping stays inside the limits: 30000 up stays 30000, a count of 1 down stays 1, and 1000
    // up stays 1000.
    EXPECT_EQ(CArrayCopyRules::StepOffsetText("30000", 1), "30000");
    EXPECT_EQ(CArrayCopyRules::StepOffsetText("-7", -1), "-8");
    EXPECT_EQ(CArrayCopyRules::StepCopyCountText("1", -1), "1");
    EXPECT_EQ(CArrayCopyRules::StepCopyCountText("1000", 1), "1000");
    EXPECT_EQ(CArrayCopyRules::StepCopyCountText("3", 1), "4");
}

}  // namespace
