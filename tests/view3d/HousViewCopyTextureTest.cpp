/*
 * Tests copying the look of a wall face in the shown 3D view. It covers dragging a face's texture,
 * mapping and colours onto another face, spreading a picked texture over a wall's faces, handing a
 * dragged texture to a tile pattern editor, and copying split lines between wall faces. The
 * fixture gives face 5 of the source wall a written BMP, a tiled and rotated mapping and its own
 * diffuse colour. It then sets the copy-texture mode and clears the modified flag, so each test
 * can tell what a drag changed. Undo is checked to take each change back in one step.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "document/ActiveDocumentServices.h"
#include "document/EditMode.h"
#include "document/HousDoc.h"
#include "document/TilePatternLink.h"
#include "foundation/ActiveDocument.h"
#include "foundation/WallFaceItem.h"
#include "objects/ObjectTypeCodes.h"
#include "objects/TestWall.h"
#include "objects/TextureMappingRecord.h"
#include "view3d/ShownViewFixture.h"
#include "view3d/SmallBmp.h"

namespace {

// This is the material index of the side facing the camera; the walls have six materials, 0 to 5.
constexpr int kCopyFacingSide = 5;

using test_images::SmallBmp;

// Two walls side by side in front of the camera; the left one's facing
// side carries a wood texture with its own mapping and colours.
class HousViewCopyTextureTest : public ShownViewTest {
protected:
    // The source spans x -180 to -20 and the target 20 to 180, both 20 deep from z 0, which leaves
    // a gap between them at x 0.
    void SetUp() override {
        ShownViewTest::SetUp();
        // The objects record their material changes with the active design,
        // as in the program.
        SetActiveHousDocAccessor([this] { return &m_doc; });
        // The previous services are kept so that TearDown can put them back.
        m_previousServices = SetDocumentServices(&m_services);
        m_source = AddBox(kWallObjectType, {-180, -50, 0}, {-20, 50, 20});
        m_target = AddBox(kWallObjectType, {20, -50, 0}, {180, 50, 20});
        m_texturePath = (m_programFolder.Path() / "wood.bmp").string();
        const std::vector<uint8_t> image = SmallBmp();
        std::ofstream(m_texturePath, std::ios::binary)
            .write(reinterpret_cast<const char*>(image.data()),
                   static_cast<std::streamsize>(image.size()));
        m_source->ApplyTextureFile(kWallObjectType, kCopyFacingSide, m_texturePath, image.data(),
                                   static_cast<uint32_t>(image.size()), nullptr);
        m_mapping.tileWidth = 50.0f;
        m_mapping.tileHeight = 40.0f;
        m_mapping.rotation = 90.0f;
        // The colour is read back from face 5's material after the mapping, so only its diffuse
        // changes when it is set again.
        m_source->ApplyTextureMapping(kCopyFacingSide, m_mapping, false);
        m_colors = m_source->GetMaterial(kCopyFacingSide);
        m_colors.diffuse = {0.5f, 0.25f, 0.75f, 1.0f};
        m_source->SetMaterial(kCopyFacingSide, m_colors);
        // The frame is drawn before the mode is set, and the modified flag is cleared last, after
        // all the setup changes above.
        m_view->RepaintNow();
        m_doc.SetEditMode(EditMode::kCopyTexture);
        m_doc.SetDesignModified(0);
    }

    // The services and the accessor are undone in the reverse order of SetUp, before the base
    // fixture tears down the view.
    void TearDown() override {
        SetDocumentServices(m_previousServices);
        SetActiveHousDocAccessor({});
        ShownViewTest::TearDown();
    }

    // A face counts as copied only with the same file name, a loaded texture, the source's tile
    // width and rotation, and the blue (0.75) of the copied diffuse.
    [[nodiscard]] bool HasCopy(const C3DObject& object, int material) const {
        std::string name;
        object.GetTextureName(material, name);
        return name == m_texturePath && object.GetTexture(material) != nullptr &&
               object.GetMappingRecord(material).tileWidth == m_mapping.tileWidth &&
               object.GetMappingRecord(material).rotation == m_mapping.rotation &&
               object.GetMaterial(material).diffuse.b == m_colors.diffuse.b;
    }

    // -100 is the middle of the source's x span (-180 to -20) and 100 the middle of the target's
    // (20 to 180); y 0 and z 0 put each point on the near face.
    [[nodiscard]] wxPoint SourcePoint() const { return WindowPoint(-100, 0, 0); }
    [[nodiscard]] wxPoint TargetPoint() const { return WindowPoint(100, 0, 0); }

    CActiveDocumentServices m_services;
    IDocumentServices* m_previousServices = nullptr;
    CTest3DObject* m_source = nullptr;
    CTest3DObject* m_target = nullptr;
    std::string m_texturePath;
    TextureMappingRecord m_mapping;
    gfx::Material m_colors;
};

// A tile pattern editor over the whole screen: it notes the texture the
// document holds as dragged when a release is handed to it.
class TileEditorOverAll : public ITilePatternLink {
public:
    // The document is held by reference, and the test unlinks the editor from the document before
    // the editor goes out of scope.
    explicit TileEditorOverAll(CHousDoc& doc) : m_doc(doc) {}
    bool IsEditorAt(int /*screenX*/, int /*screenY*/) const override { return true; }
    // Records what the document's placement holds at the moment of release. A null pending image
    // leaves bytes empty, and a null mapping leaves tileWidth at 0.
    void RelayLeftUp(int /*screenX*/, int /*screenY*/) override {
        const LibraryPlacement& placement = m_doc.GetPlacement();
        ++relayed;
        dragged = placement.textureDrag != 0;
        bytes =
            placement.pendingTextureImage ? *placement.pendingTextureImage : std::vector<uint8_t>{};
        tileWidth = placement.pendingMapping ? placement.pendingMapping->tileWidth : 0.0f;
    }

    int relayed = 0;
    bool dragged = false;
    std::vector<uint8_t> bytes;
    float tileWidth = 0.0f;

private:
    CHousDoc& m_doc;
};

TEST_F(HousViewCopyTextureTest, ADragCopiesTheFaceTextureOntoTheFaceItEndsOn) {
    Drag(SourcePoint(), TargetPoint());

    EXPECT_TRUE(HasCopy(*m_target, kCopyFacingSide));
    // Faces 0 to 4 of the target keep no texture; only the face the drag ended on changes.
    for (int material = 0; material < kCopyFacingSide; ++material) {
        EXPECT_EQ(m_target->GetTexture(material), nullptr) << material;
    }
    EXPECT_EQ(m_doc.GetDesignModified(), 1);
    // The copy ends with the release and leaves nothing selected.
    EXPECT_FALSE(m_view->IsTextureCopyPending());
    EXPECT_TRUE(m_doc.GetCopiedSurface().texturePath.empty());
    EXPECT_EQ(SelectedCount(), 0u);
    EXPECT_TRUE(m_messages.empty());

    // One undo step takes the copy back.
    m_doc.Undo();
    std::string name;
    m_target->GetTextureName(kCopyFacingSide, name);
    // After undo, face 5 of the target has no name, no texture and a zero tile width again.
    EXPECT_EQ(name, "");
    EXPECT_EQ(m_target->GetTexture(kCopyFacingSide), nullptr);
    EXPECT_EQ(m_target->GetMappingRecord(kCopyFacingSide).tileWidth, 0.0f);
}

TEST_F(HousViewCopyTextureTest, CtrlCoversEveryFaceAndShiftKeepsTopAndBottom) {
    struct Case {
        bool control;
        bool shift;
        int firstCovered;
    };
    // Control covers faces 0 to 5; Shift covers faces 2 to 5 and leaves faces 0 and 1 as they
    // were.
    for (const Case c : {Case{true, false, 0}, Case{false, true, 2}}) {
        // Each round starts from a target with no texture on any face, so the first case cannot
        // make the second pass.
        for (int material = 0; material < 6; ++material) {
            m_target->SetMaterialTexture(kWallObjectType, material, C3DObject::kNoTextureName,
                                         nullptr);
        }
        // The mode is set again so the second drag starts in copy mode like the first.
        m_doc.SetEditMode(EditMode::kCopyTexture);
        Drag(SourcePoint(), TargetPoint(), c.control, c.shift);
        for (int material = 0; material < 6; ++material) {
            EXPECT_EQ(HasCopy(*m_target, material), material >= c.firstCovered)
                << c.firstCovered << " " << material;
        }
    }
}

TEST_F(HousViewCopyTextureTest, ReleasingOverTheSourceFaceOrLeavingTheModeCopiesNothing) {
    // Releasing on the face the drag began on paints nothing and leaves the modified flag at 0.
    Drag(SourcePoint(), SourcePoint());
    EXPECT_FALSE(HasCopy(*m_target, kCopyFacingSide));
    EXPECT_EQ(m_doc.GetDesignModified(), 0);

    // The right button leaves the mode and drops the copy taken.
    Mouse(wxEVT_LEFT_DOWN, SourcePoint(), true);
    EXPECT_TRUE(m_view->IsTextureCopyPending());
    Mouse(wxEVT_RIGHT_DOWN, SourcePoint(), true);
    EXPECT_EQ(m_doc.GetEditMode(), EditMode::kNone);
    EXPECT_FALSE(m_view->IsTextureCopyPending());
    // The release over the target after the mode was left copies nothing.
    Mouse(wxEVT_LEFT_UP, TargetPoint(), false);
    EXPECT_FALSE(HasCopy(*m_target, kCopyFacingSide));
}

// Split lines taken from face 3 of a square wall.
class HousViewSplitLinesTest : public ShownViewTest {
protected:
    // The copied surface holds three horizontal lines at 80, 150 and 250 and one vertical line at
    // 50, all taken from face 3 of m_wall, the source. Both walls are 200 high.
    void SetUp() override {
        ShownViewTest::SetUp();
        ASSERT_EQ(m_wall.Build(CTestWall::Square(100), 200.0f), 1);
        ASSERT_EQ(m_other.Build(CTestWall::Square(100), 200.0f), 1);
        CopiedSurface& copied = m_doc.GetCopiedSurface();
        copied.splitLines = {Line(WallFaceItem::kHorizontalSplitLine, 80.0f),
                             Line(WallFaceItem::kHorizontalSplitLine, 150.0f),
                             Line(WallFaceItem::kVerticalSplitLine, 50.0f),
                             Line(WallFaceItem::kHorizontalSplitLine, 250.0f)};
        copied.sourceObject = &m_wall;
        copied.sourceIndex = 3;
    }

    // Both corners sit at height at, so firstCorner.y identifies the line; every line is set on
    // face 3.
    static std::shared_ptr<WallFaceItem> Line(int kind, float at) {
        auto item = std::make_shared<WallFaceItem>(3, 0, kind);
        item->firstCorner = {at, at};
        item->secondCorner = {at + 10.0f, at};
        return item;
    }

    CTestWall m_wall;
    CTestWall m_other;
};

TEST_F(HousViewSplitLinesTest, OnlyHorizontalLinesBelowTheTopGoToAnotherSideFace) {
    // Parts 0 and 1 are not side faces, and part 3 is the source face itself, so none of them gets
    // lines.
    for (const int part : {0, 1, 3}) {
        EXPECT_TRUE(m_view->GetPastableSplitLines(m_wall, part).empty()) << part;
    }
    // Face 4 gets only the horizontal lines at 80 and 150. The line at 250 is above the 200-high
    // wall and the vertical line is left out. Each pasted line starts unapplied.
    const std::vector<WallFaceItem> pasted = m_view->GetPastableSplitLines(m_wall, 4);
    ASSERT_EQ(pasted.size(), 2u);
    EXPECT_EQ(pasted[0].face, 4);
    EXPECT_EQ(pasted[0].firstCorner.y, 80.0f);
    EXPECT_EQ(pasted[1].firstCorner.y, 150.0f);
    EXPECT_EQ(pasted[0].applied, 0);

    // Face 3 of another wall is not the source face; a line it already has
    // at the same height is not pasted twice.
    auto existing = std::make_unique<WallFaceItem>(3, 0, WallFaceItem::kHorizontalSplitLine);
    existing->firstCorner = {0.0f, 150.0f};
    m_other.AddFaceItem(std::move(existing));
    // On face 3 of m_other the line at 150 is already there, which leaves only 80.
    const std::vector<WallFaceItem> onOther = m_view->GetPastableSplitLines(m_other, 3);
    ASSERT_EQ(onOther.size(), 1u);
    EXPECT_EQ(onOther[0].firstCorner.y, 80.0f);
}

TEST_F(HousViewSplitLinesTest, ADragTakesTheSplitLinesOfThePickedWallFace) {
    // The split lines on faces 2 to 5 sit at 20, 30, 40 and 50, so the copied line's height shows
    // which face was picked.
    auto* wall = new CTestWall;
    ASSERT_EQ(wall->Build(CTestWall::Square(100), 200.0f), 1);
    // Each side face has one split line, at ten times its face number.
    for (int face = 2; face < 6; ++face) {
        auto item = std::make_unique<WallFaceItem>(face, 0, WallFaceItem::kHorizontalSplitLine);
        item->firstCorner = {0.0f, 10.0f * static_cast<float>(face)};
        item->applied = 1;
        wall->AddFaceItem(std::move(item));
    }
    wall->UpdateWorldMatrix();
    m_view->GetScene()->AddObjectIfAbsent(kWallObjectType, wall);
    m_doc.SetEditMode(EditMode::kCopySplitLine);
    // Which side face this point picks is left open; sourceIndex is checked instead.
    const wxPoint onWall = WindowPoint(50, 100, -50);

    Mouse(wxEVT_LEFT_DOWN, onWall, true);
    const CopiedSurface& copied = m_doc.GetCopiedSurface();
    EXPECT_EQ(copied.splitCopyActive, 1);
    EXPECT_EQ(copied.sourceObject, wall);
    ASSERT_EQ(copied.splitLines.size(), 1u);
    EXPECT_GE(copied.sourceIndex, 2);
    EXPECT_EQ(copied.splitLines[0]->firstCorner.y, 10.0f * static_cast<float>(copied.sourceIndex));
    // The copy starts unapplied even though the wall's own line is applied.
    EXPECT_EQ(copied.splitLines[0]->applied, 0);

    // Let go over the same face: nothing to paste, and the copy ends.
    EXPECT_TRUE(m_view->GetPastableSplitLines(*wall, copied.sourceIndex).empty());
    Mouse(wxEVT_LEFT_UP, onWall, false);
    EXPECT_EQ(copied.splitCopyActive, 0);
    EXPECT_TRUE(copied.splitLines.empty());
    // The wall keeps all four of its own lines after the release.
    EXPECT_EQ(wall->GetFaceItems().size(), 4u);
}

}  // namespace

// The side faces (or all faces) take the picked face's one texture and
// mapping; one undo step gives every face its own state back.
TEST_F(HousViewCopyTextureTest, PickedTextureGoesOverTheFacesSharingOneTexture) {
    // First 2 spreads face 5's texture object over side faces 2 to 4, and first 0 spreads it over
    // faces 0 to 4. The undo between rounds lets the second round start from untextured faces.
    for (const int first : {2, 0}) {
        SCOPED_TRACE(first);
        const wxPoint source = SourcePoint();
        ASSERT_EQ(m_view->PickAndSelect(source.x, source.y, 0).object, m_source);
        gfx::Texture* texture = m_source->GetTexture(kCopyFacingSide);
        ASSERT_NE(texture, nullptr);

        m_view->ApplyPickedTextureToFaces(first);
        for (int material = 0; material < kCopyFacingSide; ++material) {
            const bool covered = material >= first;
            EXPECT_EQ(m_source->GetTexture(material) == texture, covered) << material;
            EXPECT_EQ(m_source->GetMappingRecord(material).rotation == m_mapping.rotation, covered)
                << material;
        }
        // One undo takes back the change on every face.
        m_doc.Undo();
        for (int material = 0; material < kCopyFacingSide; ++material) {
            EXPECT_EQ(m_source->GetTexture(material), nullptr) << material;
        }
        EXPECT_EQ(m_source->GetTexture(kCopyFacingSide), texture);
    }
}

// The editor takes every release, so the drag ends there instead of on the target face.
TEST_F(HousViewCopyTextureTest, AFaceTextureLetGoOverTheTileEditorGoesThereAsADraggedTexture) {
    TileEditorOverAll editor(m_doc);
    m_doc.SetTilePatternLink(&editor);
    Drag(SourcePoint(), TargetPoint());
    m_doc.SetTilePatternLink(nullptr);

    EXPECT_EQ(editor.relayed, 1);
    EXPECT_TRUE(editor.dragged);
    // The bytes handed over are those of the BMP written in SetUp, together with the tile width of
    // 50.
    EXPECT_EQ(editor.bytes, SmallBmp());
    EXPECT_EQ(editor.tileWidth, m_mapping.tileWidth);
    // Nothing is painted behind the editor, and the copy and the drag end.
    EXPECT_FALSE(HasCopy(*m_target, kCopyFacingSide));
    EXPECT_EQ(m_doc.GetDesignModified(), 0);
    EXPECT_FALSE(m_view->IsTextureCopyPending());
    EXPECT_EQ(m_doc.GetPlacement().textureDrag, 0);
    EXPECT_EQ(m_doc.GetPlacement().pendingTextureImage, nullptr);
}
