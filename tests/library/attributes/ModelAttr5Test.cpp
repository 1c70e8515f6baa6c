/*
 * Tests for the CModelAttr5 shadow page and for DescribeObject. The page fills two row lists of
 * light names, the other lights from the scene and the shadow lights from the object, and moves
 * rows between them by index, writing the object's ShadowLights. RelistingSheets lets a registered
 * sheet host refill the lists when the document reports a change to chosen shadow lights. Further
 * tests check the shadow depth text against its range and its hand-off to the 3D view's shadow
 * colour, the receiver flag with undo, and the kind, point count and area text DescribeObject
 * reports.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "EffectsPagesFixture.h"
#include "document/AttributeSheetLink.h"
#include "foundation/ThousandsFormat.h"
#include "library/ModelAttr5.h"
#include "library/ModelAttr6.h"
#include "platform/gfx/Mesh.h"

namespace {

using attributes_test::EffectsPagesTest;
using Rows = std::vector<std::string>;

// Keeps one CModelAttr5 per test; OpenOn binds the page to an object and then opens it.
class ModelAttr5Test : public EffectsPagesTest {
protected:
    void OpenOn(C3DObject& object) {
        page.SetObject(doc.get(), &object);
        page.Open();
    }

    CModelAttr5 page;
};

TEST_F(ModelAttr5Test, ADesignWithoutLightsShowsEmptyListsAndMovesNothing) {
    ASSERT_TRUE(scene->Objects(kLightObjectType).empty());
    const std::size_t steps = doc->HistoryList(0).size();
    OpenOn(*chair);
    EXPECT_TRUE(page.GetOtherRows().empty());
    EXPECT_TRUE(page.GetShadowRows().empty());
    // Row 0 does not exist in an empty list, so the move has nothing to take.
    page.MoveToShadowLights({0});
    EXPECT_TRUE(chair->GetShadowLights().empty());
    // Opening commits an empty snapshot: no step.
    EXPECT_EQ(doc->HistoryList(0).size(), steps);
}

TEST_F(ModelAttr5Test, SelectedRowsMoveInListOrderAndAGoneLightDrops) {
    // Lights already in the scene fill the first rows, so the three new lights sit at rows first,
    // first+1 and first+2.
    const std::size_t before = scene->Objects(kLightObjectType).size();
    CLightObject* a = AddLight(0.0f);
    CLightObject* b = AddLight(100.0f);
    CLightObject* c = AddLight(200.0f);
    // Emptying the chair's shadow lights puts every light in the other list.
    chair->ShadowLights().clear();
    OpenOn(*chair);
    const Rows all = page.GetOtherRows();
    ASSERT_EQ(all.size(), before + 3);
    const int first = static_cast<int>(before);

    // The rows are given in reverse, yet a is attached before c, so moves follow list order, not
    // the order of the given indices.
    page.MoveToShadowLights({first + 2, first});
    EXPECT_EQ(chair->GetShadowLights(), (std::vector<C3DObject*>{a, c}));
    EXPECT_EQ(page.GetShadowRows(), (Rows{a->FormatLightName(), c->FormatLightName()}));
    EXPECT_EQ(page.GetOtherRows().back(), b->FormatLightName());

    // Row 0 of the shadow list is a; it goes back to the end of the other list.
    page.MoveToOtherLights({0});
    EXPECT_EQ(chair->GetShadowLights(), (std::vector<C3DObject*>{c}));
    EXPECT_EQ(page.GetOtherRows().back(), a->FormatLightName());

    // A light deleted from the scene leaves the object with the refresh.
    page.MoveToShadowLights({first});
    // RemoveObject takes c out of the scene's list, and the test deletes it itself after the
    // refresh has dropped it from the chair.
    scene->RemoveObject(kLightObjectType, c);
    page.FillLightLists();
    for (const C3DObject* light : chair->GetShadowLights()) {
        EXPECT_NE(light, c);
    }
    delete c;
}

// The page's left list was filled before the lamp was deleted. Moving the
// lamp's row with another attaches the other light only, and the lamp
// leaves the list.
TEST_F(ModelAttr5Test, ALightDeletedWhileListedIsNeverAttached) {
    CLightObject* lamp = AddLight(0.0f);
    CLightObject* kept = AddLight(100.0f);
    chair->ShadowLights().clear();
    OpenOn(*chair);
    const Rows shown = page.GetOtherRows();
    // Returns the row of the light's formatted name, or the list size when the name is absent,
    // which the two ASSERTs rule out.
    const auto rowOf = [&shown](const CLightObject* light) {
        return static_cast<int>(std::find(shown.begin(), shown.end(), light->FormatLightName()) -
                                shown.begin());
    };
    ASSERT_LT(rowOf(lamp), static_cast<int>(shown.size()));
    ASSERT_LT(rowOf(kept), static_cast<int>(shown.size()));
    const int lampRow = rowOf(lamp);
    const std::string lampName = lamp->FormatLightName();

    scene->SelectObject(kLightObjectType, lamp);
    ASSERT_EQ(scene->DeleteSelectedObjects(true, true, kLightObjectType), 1);
    // No sheet host is registered, so the page's list still shows the lamp and lampRow still
    // indexes it.
    page.MoveToShadowLights({lampRow, rowOf(kept)});
    EXPECT_EQ(chair->GetShadowLights(), std::vector<C3DObject*>{kept});
    const Rows others = page.GetOtherRows();
    EXPECT_EQ(std::count(others.begin(), others.end(), lampName), 0);
    // Both given rows leave the other list: the lamp is dropped and kept is attached, so the list
    // shrinks by two.
    EXPECT_EQ(others.size(), shown.size() - 2);
}

// The open sheet as the main frame keeps it: the shadow page lists the
// lights again when told.
class RelistingSheets : public IAttributeSheets {
public:
    explicit RelistingSheets(CModelAttr5& page) : m_page(page) {}
    void OpenPropertySheet(C3DObject&, int) override {}
    void CloseSheet() override {}
    void ObjectLeaving(const CDesignObject*) override {}
    void RefreshAttributePages() override {}
    void ShadowLightsChosen() override { m_page.FillLightLists(); }

private:
    CModelAttr5& m_page;
};

// A light deleted while the page is open leaves its list at once.
TEST_F(ModelAttr5Test, TheOpenPageListFollowsADeletion) {
    CLightObject* lamp = AddLight(0.0f);
    AddLight(100.0f);
    chair->ShadowLights().clear();
    OpenOn(*chair);
    RelistingSheets sheets(page);
    // The host is registered before the deletion so the deletion can reach the page, and it is
    // cleared at the end because it is a local.
    doc->SetAttributeSheets(&sheets);
    const Rows before = page.GetOtherRows();
    const std::string lampName = lamp->FormatLightName();

    scene->SelectObject(kLightObjectType, lamp);
    ASSERT_EQ(scene->DeleteSelectedObjects(true, true, kLightObjectType), 1);
    const Rows after = page.GetOtherRows();
    EXPECT_EQ(after.size(), before.size() - 1);
    EXPECT_EQ(std::count(after.begin(), after.end(), lampName), 0);
    doc->SetAttributeSheets(nullptr);
}

TEST_F(ModelAttr5Test, TheDepthIsCheckedAndGoesWithTheColourToTheView) {
    OpenOn(*chair);
    // The page opens with a depth of 0.40.
    EXPECT_EQ(page.DepthText(), "0.40");
    struct Case {
        const char* typed;
        bool accepted;
        const char* shown;
        float depth;
    };
    // The cases run in order: 0.25 is taken; 1.5 and -0.01 are refused and leave the text and the
    // view at 0.25; "nan" is accepted as typed, while the view's depth becomes 0.
    const std::vector<Case> cases = {
        {"0.25", true, "0.25", 0.25f},
        {"1.5", false, "0.25", 0.25f},
        {"-0.01", false, "0.25", 0.25f},
        {"nan", true, "nan", 0.0f},
    };
    for (const Case& c : cases) {
        // Cleared on each case so the expectation sees only that case's message.
        messages.clear();
        page.DepthText() = c.typed;
        EXPECT_EQ(page.CommitDepth(), c.accepted) << c.typed;
        EXPECT_EQ(page.DepthText(), c.shown) << c.typed;
        EXPECT_FLOAT_EQ(view3D.shadowColour[3], c.depth) << c.typed;
        EXPECT_EQ(messages, c.accepted ? Rows{} : Rows{"陰影深度範圍 (0..1)！"}) << c.typed;
    }
    // The receiver flag reaches the object only through Apply, and one Undo resets it to 0.
    page.SetReceiver(true);
    ASSERT_TRUE(page.Apply());
    EXPECT_EQ(chair->GetShadowReceiver(), 1);
    doc->Undo();
    EXPECT_EQ(chair->GetShadowReceiver(), 0);
}

TEST_F(ModelAttr5Test, TheInformationPageCountsAndMeasures) {
    const ObjectInformation chairInfo = DescribeObject(*chair);
    EXPECT_EQ(chairInfo.kind, "傢俱");
    EXPECT_FALSE(chairInfo.hasArea);
    // The point count is the mesh's vertex count, formatted with FormatThousands.
    const long points = static_cast<long>(chair->GetMesh()->GetNumVertices());
    EXPECT_EQ(chairInfo.points, FormatThousands(points));

    // A 300 by 400 outline covers 120000 square units, and the area text is expected to start with
    // 12.0, then give a second figure after the unit.
    CFloorObject* floor = scene->AddFloorFromOutline({{0, 0}, {300, 0}, {300, -400}, {0, -400}});
    ASSERT_NE(floor, nullptr);
    const ObjectInformation floorInfo = DescribeObject(*floor);
    EXPECT_EQ(floorInfo.kind, "地板");
    EXPECT_TRUE(floorInfo.hasArea);
    EXPECT_EQ(floorInfo.area.rfind("共12.0", 0), 0u) << floorInfo.area;
    EXPECT_NE(floorInfo.area.find("平方公尺, 3.6"), std::string::npos) << floorInfo.area;

    CWallObject* wall = AddWall();
    ASSERT_NE(wall, nullptr);
    // Walls report no area.
    EXPECT_FALSE(DescribeObject(*wall).hasArea);
    EXPECT_EQ(DescribeObject(*wall).kind, "牆");
}

}  // namespace
