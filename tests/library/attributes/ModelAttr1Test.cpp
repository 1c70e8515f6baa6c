/*
 * Tests for CModelAttr1, the page that sizes, places and turns one object, run on chairs, a table
 * and a photo placed through the library placing fixture. Each test opens the page on an object
 * with OpenOn, fills in the page's Texts() or spins a field, and then checks the object's size,
 * position, angles, plan icon and the document's undo history. PageHoldingSheets is installed as
 * the document's attribute sheets so that undo, redo and object removal reach the open page. Each
 * test that installs it sets the document's sheets back to null before the local goes out of
 * scope.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "document/AttributeSheetLink.h"
#include "library/LibraryBrowserTree.h"
#include "library/ModelAttr1.h"
#include "library/placing/LibraryPlacing.h"
#include "library/placing/PlacingFixture.h"
#include "objects/2DPictureShape.h"
#include "objects/HistoryRecord.h"
#include "objects/PhotoObject.h"

namespace {

using placing_test::PlacingTest;
using ModelField = CModelAttr1::Field;

// The trailing sizes are width x depth x height as the page shows them, and the size assertions
// below start from them.
constexpr const char* kModelAttr1Chair = "扶手椅.qvx";  // 100 x 60 x 80
constexpr const char* kTable = "餐桌.qvx";              // 150 x 90 x 75

// The attribute sheet as the model sees it: the page it holds lets go of
// an object that leaves.
class PageHoldingSheets : public IAttributeSheets {
public:
    // Holds the page by reference, so the page must outlive this sheet; each test declares the
    // page in the fixture and the sheet as a local.
    explicit PageHoldingSheets(CModelAttr1& page) : m_page(page) {}
    void OpenPropertySheet(C3DObject&, int) override {}
    void CloseSheet() override { m_page.SetObject(nullptr, nullptr); }
    // Only the object the page is bound to counts, so `closed` stays at 0 when some other object
    // leaves.
    void ObjectLeaving(const CDesignObject* object) override {
        if (object == m_page.GetObject()) {
            ++closed;
            CloseSheet();
        }
    }
    // Reloads the page's texts from its object on each refresh, which is how undo and redo show up
    // on the page; with no object bound it only counts.
    void RefreshAttributePages() override {
        ++refreshes;
        if (m_page.GetObject() != nullptr) {
            m_page.LoadFromObject();
        }
    }

    int closed = 0;
    int refreshes = 0;

private:
    CModelAttr1& m_page;
};

class ModelAttr1Test : public PlacingTest {
protected:
    // Drops the model with its drop point at (x, -300, 0); a failed placement is reported, but the
    // null is still dereferenced, so the caller's test crashes rather than carrying on.
    C3DObject& PlaceModel(const char* file, float x) {
        ModelCatalogEntry entry = ModelEntry(file);
        LibraryPlacingOptions options;
        C3DObject* placed = PlaceModelEntry(*doc, entry, Drop(x, -300.0f, 0.0f, 0), options).placed;
        EXPECT_NE(placed, nullptr);
        return *placed;
    }

    // The page opened on the object, as the sheet opens it.
    void OpenOn(C3DObject& object) {
        // Binds the page before Open so that Open can read the object's values into the texts.
        page.SetObject(doc.get(), &object);
        page.Open();
    }

    // Used after scaling by zero-sized extents, where a division by a zero size would leave inf or
    // NaN in the world matrix.
    static void ExpectFiniteMatrix(const C3DObject& object) {
        const gfx::Matrix& world = object.GetWorldMatrix();
        for (const auto& row : world.m) {
            for (const float value : row) {
                EXPECT_TRUE(std::isfinite(value));
            }
        }
    }

    CModelAttr1 page;
};

struct ProportionCase {
    const char* name;
    std::string width;
    std::string depth;
    std::string height;
    std::array<float, 3> expected;  // width, depth, height
};

TEST_F(ModelAttr1Test, KeepingProportionsTheFirstEditedSizeDrivesTheOthers) {
    // From 100 x 60 x 80, widening to 150 scales by 1.5 and gives 90 and 120. Setting the depth to
    // 30 halves everything to 50 x 30 x 40, as does setting the height to 40. When width and depth
    // both change, the width wins. Width 101 scales by 1.01 and gives 60.6 and 80.8.
    const ProportionCase cases[] = {
        {"width", "150.0", "60.0", "80.0", {150.0f, 90.0f, 120.0f}},
        {"depth", "100.0", "30.0", "80.0", {50.0f, 30.0f, 40.0f}},
        {"height only", "100.0", "60.0", "40.0", {50.0f, 30.0f, 40.0f}},
        {"width before depth", "150.0", "10.0", "80.0", {150.0f, 90.0f, 120.0f}},
        {"rounded to a tenth", "101.0", "60.0", "80.0", {101.0f, 60.6f, 80.8f}},
    };
    for (const ProportionCase& test : cases) {
        SCOPED_TRACE(test.name);
        // A fresh chair for each case, so no case starts from the sizes the one before it left
        // behind.
        C3DObject& chair = PlaceModel(kModelAttr1Chair, 500.0f);
        OpenOn(chair);
        page.SetProportional(true);
        page.Texts().width = test.width;
        page.Texts().depth = test.depth;
        page.Texts().height = test.height;
        ASSERT_TRUE(page.Apply());
        EXPECT_NEAR(chair.GetRealSize()[0], test.expected[0], 1e-3);
        EXPECT_NEAR(chair.GetRealSize()[1], test.expected[1], 1e-3);
        EXPECT_NEAR(chair.GetRealSize()[2], test.expected[2], 1e-3);
        // The page shows the sizes it derived.
        EXPECT_NEAR(ReadPageNumber(page.Texts().depth), test.expected[1], 1e-3);
    }
}

// With a zero extent the scale factor from that size has no finite value, so the other sizes are
// expected to stay as they were.
TEST_F(ModelAttr1Test, KeepingProportionsOnAFlatModelLeavesTheOtherSizesFinite) {
    C3DObject& rug = PlaceModel(kModelAttr1Chair, 500.0f);
    // A model without height: its mesh is flat.
    rug.SetThickness(2, 0.0f);
    rug.UpdateWorldMatrix();
    OpenOn(rug);
    page.SetProportional(true);
    // Height is the only size typed, and the flat mesh has no height to scale from, so width and
    // depth must stay at 100 and 60.
    page.Texts().height = "5.0";
    ASSERT_TRUE(page.Apply());
    EXPECT_FLOAT_EQ(rug.GetRealSize()[0], 100.0f);
    EXPECT_FLOAT_EQ(rug.GetRealSize()[1], 60.0f);
    ExpectFiniteMatrix(rug);

    // A model of no width scaled from its width drives nothing either.
    rug.SetThickness(0, 0.0f);
    rug.UpdateWorldMatrix();
    // Reloads the texts after the thickness change so the width typed next is the only edited
    // size.
    page.LoadFromObject();
    page.Texts().width = "50.0";
    ASSERT_TRUE(page.Apply());
    EXPECT_FLOAT_EQ(rug.GetRealSize()[1], 60.0f);
    EXPECT_EQ(page.Texts().depth, "60.0");
    ExpectFiniteMatrix(rug);
}

TEST_F(ModelAttr1Test, ASizeOfNothingBringsBackTheLastAcceptedOne) {
    C3DObject& chair = PlaceModel(kModelAttr1Chair, 500.0f);
    OpenOn(chair);
    page.Texts().width = "120.0";
    ASSERT_TRUE(page.Apply());
    // Zero, empty, non-numeric, NaN, negative and a tiny positive width are each turned back to
    // the last width applied, and Apply still reports success.
    for (const char* typed : {"0", "", "abc", "nan", "-5", "0.00001"}) {
        SCOPED_TRACE(typed);
        page.Texts().width = typed;
        ASSERT_TRUE(page.Apply());
        EXPECT_EQ(page.Texts().width, "120.0");
        EXPECT_FLOAT_EQ(chair.GetRealSize()[0], 120.0f);
    }
}

TEST_F(ModelAttr1Test, PlacesPlanAxesAndTurnsAsThePageShowsThem) {
    C3DObject& chair = PlaceModel(kModelAttr1Chair, 500.0f);
    OpenOn(chair);
    // The page's plan y maps to the object's -z and its z maps to the object's y, as the three
    // position checks show; 90 degrees of heading is stored as pi/2 radians.
    page.Texts().x = "200.0";
    page.Texts().y = "300.0";
    page.Texts().z = "15.0";
    page.Texts().heading = "90.0";
    // An empty elevation is shown back as "0", and an empty price leaves the object's price at 0.
    page.Texts().elevation = "";
    page.Texts().price = "";
    ASSERT_TRUE(page.Apply());
    EXPECT_FLOAT_EQ(chair.GetPosition().x, 200.0f);
    EXPECT_FLOAT_EQ(chair.GetPosition().z, -300.0f);
    EXPECT_FLOAT_EQ(chair.GetPosition().y, 15.0f);
    EXPECT_NEAR(chair.GetHeading(), std::numbers::pi / 2, 1e-5);
    EXPECT_EQ(page.Texts().elevation, "0");
    EXPECT_EQ(chair.GetPrice(), 0.0f);
    // The plan symbol follows, sized to the footprint.
    page.Texts().width = "120.4";
    page.Texts().depth = "70.6";
    ASSERT_TRUE(page.Apply());
    ASSERT_NE(chair.GetPlanIcon(), nullptr);
    EXPECT_EQ(chair.GetPlanIcon()->GetWidth(), 120);
    EXPECT_EQ(chair.GetPlanIcon()->GetHeight(), 71);
}

TEST_F(ModelAttr1Test, RightAnglesAndAngleSpinsWrapAsDegrees) {
    C3DObject& chair = PlaceModel(kModelAttr1Chair, 500.0f);
    OpenOn(chair);
    // With apply-at-once off, RightAngles and Spin change only the texts; the last checks confirm
    // the chair's roll and heading stay 0.
    page.SetApplyAtOnce(false);
    const std::pair<const char*, const char*> corrections[] = {
        {"44.9", "0"}, {"45", "90"}, {"-45", "-90"}, {"135", "180"}, {"300", "270"}};
    for (const auto& [typed, shown] : corrections) {
        page.Texts().heading = typed;
        page.RightAngles();
        EXPECT_EQ(page.Texts().heading, shown) << typed;
    }
    page.Texts().roll = "0.0";
    // The spin wraps within 0 to 360, so 0 minus 1 shows 359.0 and one more click back shows 0.0.
    ASSERT_TRUE(page.Spin(ModelField::Roll, -1));
    EXPECT_EQ(page.Texts().roll, "359.0");
    ASSERT_TRUE(page.Spin(ModelField::Roll, 1));
    EXPECT_EQ(page.Texts().roll, "0.0");
    // Off, nothing reached the object.
    EXPECT_EQ(chair.GetRoll(), 0.0f);
    EXPECT_EQ(chair.GetHeading(), 0.0f);
}

TEST_F(ModelAttr1Test, LockedSurfacesRefusePlaceAndTurnSpinsButNotSizeSpins) {
    C3DObject& chair = PlaceModel(kModelAttr1Chair, 500.0f);
    C3DObject& table = PlaceModel(kTable, 900.0f);
    OpenOn(chair);
    // The selection holds a wall (the table stands in for it: only the
    // selection is asked) while walls are locked.
    scene->ClearSelection();
    scene->Selected(kWallObjectType).push_back(&table);
    ASSERT_NE(doc->Settings().wallLock, 0);
    // Position and turn spins are each refused while walls are locked, and each refusal adds one
    // message, so the message count equals the number of fields.
    const ModelField refused[] = {ModelField::X, ModelField::Y, ModelField::Z, ModelField::Heading,
                                  ModelField::Roll};
    for (const ModelField field : refused) {
        EXPECT_FALSE(page.Spin(field, 1));
    }
    EXPECT_EQ(messages.size(), std::size(refused));
    EXPECT_EQ(messages.front(), "天花板/牆/地板移動鎖定中, 不可移動或轉動");
    // Still the x the chair was placed at, 550 for a drop at 500, so no refused spin moved it.
    EXPECT_FLOAT_EQ(chair.GetPosition().x, 550.0f);
    // A size spin adds 1 to the width, 100 to 101, despite the lock.
    ASSERT_TRUE(page.Spin(ModelField::Width, 1));
    EXPECT_FLOAT_EQ(chair.GetRealSize()[0], 101.0f);

    doc->Settings().wallLock = 0;
    ASSERT_TRUE(page.Spin(ModelField::X, 1));
    // With the lock cleared, the x spin moves the chair one unit, 550 to 551.
    EXPECT_FLOAT_EQ(chair.GetPosition().x, 551.0f);
    // Clears the table back out of the wall selection so later fixture teardown sees no stray
    // wall.
    scene->Selected(kWallObjectType).clear();
}

TEST_F(ModelAttr1Test, AnEditWithAnotherObjectSelectedIsUndoneOnItsOwn) {
    C3DObject& chair = PlaceModel(kModelAttr1Chair, 500.0f);
    C3DObject& table = PlaceModel(kTable, 900.0f);
    OpenOn(chair);
    // The user picks the table in a view while the chair's page is open.
    scene->ClearSelection();
    scene->SelectObject(kModelObjectType, &table);
    // Counts the steps so far; both placements are already in this history list.
    const std::size_t steps = doc->HistoryList(0).size();

    page.Texts().width = "140.0";
    ASSERT_TRUE(page.Apply());
    ASSERT_EQ(doc->HistoryList(0).size(), steps + 1);
    // The new step records the chair the page is bound to, not the table that is selected, so undo
    // changes only the chair.
    EXPECT_EQ(doc->HistoryList(0).back()->object, &chair);

    doc->Undo();
    EXPECT_FLOAT_EQ(chair.GetRealSize()[0], 100.0f);
    EXPECT_FLOAT_EQ(table.GetRealSize()[0], 150.0f);
    // Both placements are still there to undo.
    EXPECT_EQ(doc->HistoryList(0).size(), steps);
}

// The spins of one size join into one step; "還原" is a step of its own
// and so are the spins after it, each undone and redone by itself.
TEST_F(ModelAttr1Test, RestoreIsAStepOfItsOwnBetweenTheSpins) {
    C3DObject& chair = PlaceModel(kModelAttr1Chair, 500.0f);
    OpenOn(chair);
    const std::size_t steps = doc->HistoryList(0).size();
    // Three width clicks join into one step (100 to 103); the restore is a second step back to 100
    // and the height click a third (80 to 81).
    for (int click = 0; click < 3; ++click) {
        ASSERT_TRUE(page.Spin(ModelField::Width, 1));
    }
    page.Restore();
    ASSERT_TRUE(page.Spin(ModelField::Height, 1));
    using Size = std::array<float, 3>;  // width, depth, height
    const Size opened = {100.0f, 60.0f, 80.0f};
    const Size grown = {103.0f, 60.0f, 80.0f};
    const Size raised = {100.0f, 60.0f, 81.0f};
    ASSERT_EQ(chair.GetRealSize(), raised);

    // Undo walks back through the three steps: the height click, the restore, then the width
    // clicks. After that the history is at its starting size again. Redo replays them in the
    // opposite order.
    for (const Size& expected : {opened, grown, opened}) {
        doc->Undo();
        EXPECT_EQ(chair.GetRealSize(), expected);
    }
    EXPECT_EQ(doc->HistoryList(0).size(), steps);
    for (const Size& expected : {grown, opened, raised}) {
        doc->Redo();
        EXPECT_EQ(chair.GetRealSize(), expected);
    }
}

TEST_F(ModelAttr1Test, UndoAndRedoShowTheObjectOnTheOpenPage) {
    C3DObject& chair = PlaceModel(kModelAttr1Chair, 500.0f);
    OpenOn(chair);
    PageHoldingSheets sheets(page);
    // Installed after Apply, so the counter only sees the two refreshes from the undo and the
    // redo.
    doc->SetAttributeSheets(&sheets);
    page.Texts().width = "130.0";
    ASSERT_TRUE(page.Apply());
    doc->Undo();
    EXPECT_EQ(page.Texts().width, "100.0");
    doc->Redo();
    EXPECT_EQ(page.Texts().width, "130.0");
    EXPECT_EQ(sheets.refreshes, 2);
    doc->SetAttributeSheets(nullptr);
}

TEST_F(ModelAttr1Test, TheSheetLetsGoOfAnObjectThatLeavesTheScene) {
    struct Leaving {
        const char* name;
        std::function<void(CHousDoc&, CDesignScene&, C3DObject&)> leave;
    };
    // Each way removes the chair from the scene and must go through ObjectLeaving, so the sheet
    // closes exactly once and the page drops its object.
    const Leaving ways[] = {
        {"undo of its placing", [](CHousDoc& d, CDesignScene&, C3DObject&) { d.Undo(); }},
        {"deletion",
         [](CHousDoc&, CDesignScene& s, C3DObject& object) {
             s.ClearSelection();
             s.SelectObject(kModelObjectType, &object);
             s.DeleteSelectedObjects(true, true, kModelObjectType);
         }},
        {"one object deleted",
         [](CHousDoc&, CDesignScene& s, C3DObject& object) {
             s.DeleteObjectWithUndo(kModelObjectType, &object);
         }},
        {"a cleared scene", [](CHousDoc&, CDesignScene& s, C3DObject&) { s.ClearScene(); }},
    };
    for (const Leaving& way : ways) {
        SCOPED_TRACE(way.name);
        C3DObject& chair = PlaceModel(kModelAttr1Chair, 500.0f);
        OpenOn(chair);
        PageHoldingSheets sheets(page);
        doc->SetAttributeSheets(&sheets);
        way.leave(*doc, *scene, chair);
        EXPECT_EQ(sheets.closed, 1);
        EXPECT_EQ(page.GetObject(), nullptr);
        // Whatever frees the object now, the page no longer reaches it.
        doc->ClearHistoryList(0);
        doc->ClearHistoryList(1);
        EXPECT_FALSE(page.Apply());
        EXPECT_FALSE(page.Spin(ModelField::Width, 1));
        doc->SetAttributeSheets(nullptr);
    }
}

TEST_F(ModelAttr1Test, APhotoKeepsItsThicknessAndItsHeightFollowsItsWidth) {
    const PictureCatalogEntry poster = PictureEntry("海報/poster.bmp", 800, 600);
    LibraryPlacingOptions options;
    // The photo is dropped at (500, -300, 0); its thickness stays 0.05 and the page greys out
    // depth but keeps facing and move axis editable.
    CPhotoObject* photo = PlacePhotoEntry(*doc, poster, Drop(500.0f, -300.0f, 0.0f, 1), options);
    ASSERT_NE(photo, nullptr);
    OpenOn(*photo);
    EXPECT_FLOAT_EQ(photo->GetRealSize()[1], 0.05f);
    EXPECT_FLOAT_EQ(photo->GetExtent()[1], 0.05f);
    EXPECT_FALSE(page.IsDepthEditable());
    EXPECT_TRUE(page.IsFacingEditable());
    EXPECT_TRUE(page.IsMoveAxisEditable());

    page.SetProportional(true);
    page.Texts().width = "200.0";
    // Height follows width at the picture's 800 x 600 aspect, so a width of 200 gives a height of
    // 150.
    ASSERT_TRUE(page.Apply());
    EXPECT_NEAR(photo->GetRealSize()[2], 150.0f, 1e-3);
    ASSERT_NE(photo->GetPlanIcon(), nullptr);
    EXPECT_EQ(photo->GetPlanIcon()->GetWidth(), 200);
    EXPECT_EQ(photo->GetPlanIcon()->GetHeight(), 200);
    // "預設" takes the picture's own pixels, once they are known.
    page.DefaultSize();
    EXPECT_FLOAT_EQ(photo->GetRealSize()[0], 200.0f);
    photo->SetPixelSize(640, 480);
    page.DefaultSize();
    EXPECT_FLOAT_EQ(photo->GetRealSize()[0], 640.0f);
    EXPECT_FLOAT_EQ(photo->GetRealSize()[2], 480.0f);

    // Replacing the photo's picture by another photo closes its sheet.
    PageHoldingSheets sheets(page);
    doc->SetAttributeSheets(&sheets);
    scene->ClearSelection();
    scene->SelectObject(kPhotoObjectType, photo);
    options.mode = kBrowserModeReplace;
    // Replace mode swaps the selected photo for a new one, which closes the sheet bound to the old
    // photo, so Apply afterwards has nothing to act on.
    ASSERT_NE(PlacePhotoEntry(*doc, PictureEntry("海報/other.bmp", 400, 300), {}, options),
              nullptr);
    EXPECT_EQ(sheets.closed, 1);
    EXPECT_FALSE(page.Apply());
    doc->SetAttributeSheets(nullptr);
}

}  // namespace
