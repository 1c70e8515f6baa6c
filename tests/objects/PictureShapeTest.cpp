/*
 * Tests the plan picture shapes: the model, light, DXF and photo icons, which are drawn from a DXF
 * symbol, and the image shape, which is drawn from a bitmap. A test document supplies the draw
 * origin, plan colours, icon folder and missing-file list. The fixture points the program folder
 * and document services at a temporary folder for each test and restores both afterwards. The
 * symbol tests trace how the source symbol is scaled to the shape's size, centred on its position,
 * flipped from plan y to drawing y and turned, which gives the placed symbol that drawing and hit
 * tests use. The record tests check byte layouts and round trips, relocation of moved files by
 * name, and refusal of cut or oversized records.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ShapeRecordBytes.h"
#include "foundation/ApplicationValues.h"
#include "foundation/BinaryWriter.h"
#include "foundation/GeometryMath.h"
#include "foundation/Prompt.h"
#include "objects/2DDxfIconShape.h"
#include "objects/2DImageShape.h"
#include "objects/2DLightIconShape.h"
#include "objects/2DModelIconShape.h"
#include "objects/2DPhotoIconShape.h"
#include "objects/DocumentServices.h"
#include "objects/ObjectTypeCodes.h"
#include "platform/draw/RecordingDrawContext.h"
#include "platform/fs/StoredPath.h"
#include "platform/image/Image.h"
#include "support/TempFolder.h"

namespace {

// Extents run from -10 to 10 and from -5 to 5, so 20 by 10. There is one LINE from corner to
// corner and one POINT at (5, 0). Lines end in CRLF here and in plain LF in the headerless copy,
// so both line endings are read.
const char* const kSymbolDxf =
    "0\r\nSECTION\r\n2\r\nHEADER\r\n9\r\n$EXTMIN\r\n10\r\n-10\r\n20\r\n-5\r\n"
    "9\r\n$EXTMAX\r\n10\r\n10\r\n20\r\n5\r\n0\r\nENDSEC\r\n"
    "0\r\nSECTION\r\n2\r\nENTITIES\r\n"
    "0\r\nLINE\r\n10\r\n-10\r\n20\r\n-5\r\n11\r\n10\r\n21\r\n5\r\n"
    "0\r\nPOINT\r\n10\r\n5\r\n20\r\n0\r\n"
    "0\r\nENDSEC\r\n0\r\nEOF\r\n";

// The same drawing with no HEADER: its extents stay 0 by 0.
const char* const kHeaderlessDxf =
    "0\nSECTION\n2\nENTITIES\n0\nLINE\n10\n-10\n20\n-5\n11\n10\n21\n5\n0\nENDSEC\n0\nEOF\n";

// Document services whose answers the tests can set and inspect.
class CTestDocument : public IDocumentServices {
public:
    PlanDrawOrigin GetPlanDrawOrigin(const draw::DrawContext& /*dc*/) const override {
        return origin;
    }
    bool Get2DViewFullDrawFlag() const override { return fullDraw; }
    // The setting's value goes into the blue channel, so each kind of shape expects a different
    // colour.
    draw::COLORREF GetPlanColor(PlanColorSetting setting) const override {
        return draw::Rgb(10, 20, static_cast<uint8_t>(setting));
    }
    std::string Get2DIconFolder() const override { return iconFolder; }
    // Records each path a shape reports as missing, so tests can compare the list exactly.
    void AddMissingFile(std::string_view path) override { missing.emplace_back(path); }

    PlanDrawOrigin origin{0, 0, 100};
    bool fullDraw = true;
    std::string iconFolder;
    std::vector<std::string> missing;
};

class PictureShapeTest : public ::testing::Test {
protected:
    // Creates program/2DIcon in the temporary folder and saves the previous program folder and
    // services before replacing them, so TearDown can put them back.
    void SetUp() override {
        const std::filesystem::path program = m_folder.Path() / "program";
        std::filesystem::create_directories(program / "2DIcon");
        m_previousFolder = GetProgramFolder();
        SetProgramFolder(program);
        m_document.iconFolder = (program / "2DIcon").string();
        m_previousServices = SetDocumentServices(&m_document);
    }
    // Restores in the reverse order of SetUp.
    void TearDown() override {
        SetDocumentServices(m_previousServices);
        SetProgramFolder(m_previousFolder);
    }

    // Creates the parent folders, writes the bytes as they are and returns the full path, which
    // the tests then hand to the loaders.
    std::string WriteFile(const std::filesystem::path& relative, const RecordBytes& bytes) {
        const std::filesystem::path path = m_folder.Path() / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        return path.string();
    }
    std::string WriteText(const std::filesystem::path& relative, const std::string& text) {
        return WriteFile(relative, RecordBytes(text.begin(), text.end()));
    }
    // Writes a width by height BMP of a newly created picture; value() throws if encoding failed.
    std::string WriteBmp(const std::filesystem::path& relative, int width, int height) {
        image::CImage picture;
        EXPECT_TRUE(picture.Create(width, height));
        return WriteFile(relative, picture.Encode(image::ImageFormat::Bmp).value());
    }

    CTestDocument m_document;

private:
    TempFolder m_folder;
    std::string m_previousFolder;
    IDocumentServices* m_previousServices = nullptr;
};

// Compares points and lines in order; a size mismatch stops this helper before indexing.
void ExpectSameSymbol(const CDxfSymbol& a, const CDxfSymbol& b) {
    ASSERT_EQ(a.GetPoints().size(), b.GetPoints().size());
    for (std::size_t i = 0; i < a.GetPoints().size(); ++i) {
        EXPECT_EQ(a.GetPoints()[i], b.GetPoints()[i]);
    }
    ASSERT_EQ(a.GetLines().size(), b.GetLines().size());
    for (std::size_t i = 0; i < a.GetLines().size(); ++i) {
        EXPECT_EQ(a.GetLines()[i].start, b.GetLines()[i].start);
        EXPECT_EQ(a.GetLines()[i].end, b.GetLines()[i].end);
    }
}

// Fails on any NaN or infinite coordinate in the placed symbol.
void ExpectFinite(const CDxfSymbol& symbol) {
    for (const CVector2D& p : symbol.GetPoints()) {
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
    }
    for (const CDxfSymbol::Line& line : symbol.GetLines()) {
        EXPECT_TRUE(std::isfinite(line.start.x) && std::isfinite(line.start.y));
        EXPECT_TRUE(std::isfinite(line.end.x) && std::isfinite(line.end.y));
    }
}

// Kinds 1 to 5 map to the five shape classes. The image shape's colour is 0 rather than a document
// plan colour.
TEST_F(PictureShapeTest, KindsTakeTheirTypeAndColourSetting) {
    struct Case {
        std::unique_ptr<C2DPictureShape> shape;
        int type;
        int32_t kind;
        draw::COLORREF color;
    };
    Case cases[] = {
        {std::make_unique<C2DModelIconShape>(), kModelIconShapeType, 1,
         m_document.GetPlanColor(PlanColorSetting::Furniture)},
        {std::make_unique<C2DLightIconShape>(), kLightIconShapeType, 2,
         m_document.GetPlanColor(PlanColorSetting::Light)},
        {std::make_unique<C2DDxfIconShape>(), kDxfIconShapeType, 3,
         m_document.GetPlanColor(PlanColorSetting::Dxf)},
        {std::make_unique<C2DImageShape>(), kImageShapeType, 4, 0},
        {std::make_unique<C2DPhotoIconShape>(), kPhotoIconShapeType, 5,
         m_document.GetPlanColor(PlanColorSetting::Photo)},
    };
    CDesignObject owner;
    for (Case& c : cases) {
        EXPECT_EQ(c.shape->GetType(), c.type);
        EXPECT_EQ(c.shape->GetKind(), c.kind);
        EXPECT_EQ(c.shape->GetColor(), c.color) << c.kind;
        c.shape->SetOwnerObject(&owner);
        // Only the model, light and photo icons keep an owner; the others still return null after
        // SetOwnerObject.
        const bool ownedKind = c.kind == 1 || c.kind == 2 || c.kind == 5;
        EXPECT_EQ(c.shape->GetOwnerObject(), ownedKind ? &owner : nullptr) << c.kind;
        EXPECT_EQ(c.shape->Clone()->GetType(), c.type);
        if (ownedKind) {
            // A writer on a null FILE is enough, because these kinds return E_NOTIMPL from Write.
            CBinaryWriter writer(static_cast<FILE*>(nullptr));
            EXPECT_EQ(c.shape->Write(writer), E_NOTIMPL);
        }
    }
}

// Worked example: a size of 40 by 20 scales by 2, so the line start (-10, -5) becomes (-20, -10).
// Flipping y gives (-20, 10), and the centre at drawing (100, 200) gives (80, 210). The end (10,
// 5) becomes (120, 190) the same way.
TEST_F(PictureShapeTest, SymbolIsFittedCentredFlippedAndTurned) {
    C2DModelIconShape icon;
    icon.LoadSymbolFile(WriteText("program/2DIcon/bed.dxf", kSymbolDxf));
    icon.SetPosition(100, -200);
    icon.SetSize(40, 20);  // twice the 20 x 10 extents
    const auto& line = icon.GetPlacedSymbol().GetLines().at(0);
    EXPECT_EQ(line.start, CVector2D(80.0, 210.0));
    EXPECT_EQ(line.end, CVector2D(120.0, 190.0));

    // A quarter turn counter-clockwise on the plan.
    icon.SetAngle(kPi / 2);
    // The plan offset (-20, -10) turned a quarter counter-clockwise is (10, -20). Flipped, that is
    // (10, 20), which gives (110, 220). The point (5, 0) scales to (10, 0), turns to (0, 10) and
    // lands at (100, 190).
    const auto& turned = icon.GetPlacedSymbol().GetLines().at(0);
    EXPECT_NEAR(turned.start.x, 110.0, 1e-9);
    EXPECT_NEAR(turned.start.y, 220.0, 1e-9);
    EXPECT_EQ(icon.GetPlacedSymbol().GetPoints().at(0), CVector2D(100.0, 190.0));
}

// The icon is moved first, then placed; both paths must yield the same placed symbol.
TEST_F(PictureShapeTest, MovingTranslatesWhileResizingTurningAndMirroringRender) {
    C2DLightIconShape icon;
    icon.LoadSymbolFile(WriteText("program/2DIcon/L1.dxf", kSymbolDxf));
    icon.SetSize(20, 10);
    icon.SetPosition(0, 0);
    // Translations accumulate on the placed symbol; a render starts again
    // from the source, so both must agree.
    icon.MoveBy(5.5f, -2.0f);
    icon.SetPosition(30, -40);
    const CDxfSymbol moved = icon.GetPlacedSymbol();
    icon.RenderSymbol();
    ExpectSameSymbol(moved, icon.GetPlacedSymbol());
    // GetPosition reports drawing coordinates, so plan y -40 reads back as 40.
    EXPECT_EQ(icon.GetPosition(), CVector2D(30.0, 40.0));

    // MirrorSymbol(1) mirrors x about the centre: the start at drawing (20, 45) becomes (40, 45).
    // Mirroring twice restores the symbol, and the source symbol is never changed.
    icon.MirrorSymbol(1);
    EXPECT_EQ(icon.GetPlacedSymbol().GetLines().at(0).start, CVector2D(40.0, 45.0));
    icon.MirrorSymbol(1);
    ExpectSameSymbol(moved, icon.GetPlacedSymbol());
    EXPECT_EQ(icon.GetSourceSymbol().GetLines().at(0).start, CVector2D(-10.0, -5.0));
}

// With zero extents the scale factor stays 1 instead of dividing by zero. So the size of 50 by 50
// has no effect, and only the half turn and the position apply.
TEST_F(PictureShapeTest, SymbolWithoutExtentsKeepsItsSizeInsteadOfBecomingNaN) {
    C2DDxfIconShape icon;
    icon.LoadSymbolFromMemory(
        std::span(reinterpret_cast<const uint8_t*>(kHeaderlessDxf), std::strlen(kHeaderlessDxf)));
    ASSERT_EQ(icon.GetSourceSymbol().GetWidth(), 0.0);
    icon.SetPosition(100, -100);
    icon.SetSize(50, 50);
    icon.SetAngle(kPi);
    ExpectFinite(icon.GetPlacedSymbol());
    const auto& line = icon.GetPlacedSymbol().GetLines().at(0);
    // Start (-10, -5) turned by pi gives (10, 5). Flipped, that is (10, -5), and adding the
    // drawing centre (100, 100) gives (110, 95).
    EXPECT_NEAR(line.start.x, 110.0, 1e-9);
    EXPECT_NEAR(line.start.y, 95.0, 1e-9);
}

TEST_F(PictureShapeTest, GeometryRecordsAndDragsUsePlanPoints) {
    C2DPhotoIconShape icon;
    icon.LoadSymbolFile(WriteText("program/2DIcon/100-1.dxf", kSymbolDxf));
    icon.SetSize(20, 10);
    icon.SetPosition(10.4, -20.6);
    // The geometry record holds the rounded plan position, (10, -21). The bounding box collapses
    // to the rounded drawing point (10, 21).
    std::unique_ptr<ShapeGeometryRecord> record = icon.CopyGeometry();
    EXPECT_EQ(record->values, (std::array<int32_t, 8>{10, -21, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(icon.GetBoundingBox(), (CIntBoundingBox2D{0, 10, 21, 10, 21}));

    icon.SavePosition();
    // The offset applies to the saved position rather than accumulating: (10.4, -20.6) plus (0.6,
    // -0.4) in plan gives (11, -21), that is drawing (11, 21).
    icon.MoveFromSavedPosition(0.0f, 0.0f);
    EXPECT_EQ(icon.GetPosition(), CVector2D(10.4, 20.6));
    icon.MoveFromSavedPosition(0.6f, -0.4f);
    EXPECT_EQ(icon.GetPosition(), CVector2D(11.0, 21.0));

    // Restoring takes the position stored in the record. RenderSymbol then rebuilds from the
    // source: (-10, -5) flipped is (-10, 5), and adding (10, 21) gives (0, 26).
    icon.RestoreGeometry(*record);
    EXPECT_EQ(icon.GetPosition(), CVector2D(10.0, 21.0));
    icon.RenderSymbol();
    EXPECT_EQ(icon.GetPlacedSymbol().GetLines().at(0).start, CVector2D(0.0, 26.0));
}

// HitTestPoint takes drawing coordinates and a tolerance, while HitTestRect takes plan
// coordinates. The first rectangle lies below the line, which is at y 102.5 for x 95, so it
// misses.
TEST_F(PictureShapeTest, HitTestsGoThroughThePlacedSymbol) {
    C2DDxfIconShape icon;
    icon.LoadSymbolFile(WriteText("program/2DIcon/s.dxf", kSymbolDxf));
    icon.SetSize(20, 10);
    icon.SetPosition(100, -100);  // drawing (100, 100); the line runs (90, 105)-(110, 95)
    EXPECT_EQ(icon.HitTestPoint({100, 100}, 1), 1);
    EXPECT_EQ(icon.HitTestPoint({100, 110}, 1), 0);
    EXPECT_EQ(icon.HitTestPoint({105, 99}, 0), 1);  // the point entity at (105, 100)
    // Selection rectangles come in plan coordinates.
    EXPECT_EQ(icon.HitTestRect(CRect2D(95, -95, 96, -90)), 0);
    EXPECT_EQ(icon.HitTestRect(CRect2D(95, -90, 105, -110)), 1);
    // The same box given in drawing coordinates lies on the other side of the plan axis and
    // misses.
    EXPECT_EQ(icon.HitTestRect(CRect2D(95, 90, 105, 110)), 0);
}

// Origin (50, 60) shifts the output: the point at (105, 100) lands at (55, 40), and the line
// becomes (40, 45)-(60, 35).
TEST_F(PictureShapeTest, SelectedPictureIsRedOnScreenAndKeepsTheMixMode) {
    C2DDxfIconShape icon;
    icon.LoadSymbolFile(WriteText("program/2DIcon/s.dxf", kSymbolDxf));
    icon.SetSize(20, 10);
    icon.SetPosition(100, -100);
    icon.SetColor(draw::Rgb(0, 128, 0));
    icon.SetSelected(1);
    m_document.origin = {50, 60, 100};
    for (bool printing : {false, true}) {
        draw::RecordingDrawContext dc({400, 400}, 96, printing);
        dc.SetROP2(draw::R2_XORPEN);
        // Draw receives R2_COPYPEN, yet the recorded line keeps the context's XOR mode.
        icon.Draw(dc, draw::R2_COPYPEN);
        // A selected shape is red on screen but keeps its own colour when printing.
        const draw::COLORREF expected = printing ? draw::Rgb(0, 128, 0) : draw::Rgb(255, 0, 0);
        // Exactly two records come out, the point first and then the line.
        ASSERT_EQ(dc.Records().size(), 2u);
        const draw::DrawRecord& pixel = dc.Records()[0];
        EXPECT_EQ(pixel.points[0], (draw::Point{55, 40}));
        EXPECT_EQ(pixel.color, expected);
        const draw::DrawRecord& line = dc.Records()[1];
        EXPECT_EQ(line.points, (std::vector<draw::Point>{{40, 45}, {60, 35}}));
        EXPECT_EQ(line.state.pen.color, expected);
        EXPECT_EQ(line.state.rop2, draw::R2_XORPEN);
    }
}

// The record stores an initial byte, the all-floors flag, the colour, the angle, the level height,
// the height, the width, x, plan y and the stored path. The selection is not stored.
TEST_F(PictureShapeTest, DxfIconRecordRoundTripsByteForByte) {
    const std::string path = WriteText("program/2DIcon/chairs/chair.dxf", kSymbolDxf);
    C2DDxfIconShape icon;
    icon.LoadSymbolFileAndRender(path);
    icon.SetOnAllFloors(1);
    icon.SetColor(0x00112233);
    icon.SetLevelHeight(250.5);
    icon.SetSize(40, 30);
    icon.SetAngle(kPi / 2);
    icon.SetPosition(12, -34);
    icon.SetSelected(1);

    const RecordBytes expected = CRecordBytes()
                                     .Byte(0)
                                     .Int(1)
                                     .Int(0x00112233)
                                     .Double(kPi / 2)
                                     .Double(250.5)
                                     .Int(30)  // height before width
                                     .Int(40)
                                     .Int(12)
                                     .Int(-34)
                                     .String(pfs::ToStoredPath(path))
                                     .Get();
    EXPECT_EQ(WriteShapeRecord(icon), expected);

    C2DDxfIconShape read;
    EXPECT_EQ(ReadShapeRecord(read, expected).result, S_OK);
    EXPECT_EQ(read.IsSelected(), 0);
    EXPECT_EQ(read.GetSourcePath(), path);
    EXPECT_EQ(read.GetWidth(), 40);
    EXPECT_EQ(read.GetHeight(), 30);
    // The plan y of -34 reads back as drawing 34.
    EXPECT_EQ(read.GetPosition(), CVector2D(12.0, 34.0));
    ExpectSameSymbol(read.GetPlacedSymbol(), icon.GetPlacedSymbol());
    EXPECT_EQ(WriteShapeRecord(read), expected);
    // The file was found where the record names it, so nothing is reported missing.
    EXPECT_TRUE(m_document.missing.empty());
}

// Height 10 and width 20 come before position (5, 5) and the path.
TEST_F(PictureShapeTest, DxfIconIsFoundAgainByNameOrKeptAsMissing) {
    const std::string moved = WriteText("program/2DIcon/sofas/Sofa.DXF", kSymbolDxf);
    const CRecordBytes fields =
        CRecordBytes().Byte(0).Int(0).Int(0).Double(0).Double(0).Int(10).Int(20).Int(5).Int(5);
    auto record = [&](const std::string& stored) {
        return CRecordBytes(fields).String(stored).Get();
    };

    C2DDxfIconShape found;
    // The stored path names another folder, and the name differs only in case. The file is found
    // under sofas in the icon folder.
    EXPECT_EQ(ReadShapeRecord(found, record("C:\\Program\\2DIcon\\sofa.dxf")).result, S_OK);
    EXPECT_EQ(found.GetSourcePath(), moved);
    EXPECT_EQ(found.GetPlacedSymbol().GetLines().size(), 1u);

    C2DDxfIconShape missing;
    const RecordBytes gone = record("C:\\Program\\2DIcon\\gone.dxf");
    // An icon whose file cannot be found still reads as S_OK. Its path goes to the missing list
    // and its placed symbol stays empty, so nothing can be hit.
    EXPECT_EQ(ReadShapeRecord(missing, gone).result, S_OK);
    EXPECT_EQ(m_document.missing, std::vector<std::string>{"C:\\Program\\2DIcon\\gone.dxf"});
    EXPECT_TRUE(missing.GetPlacedSymbol().GetLines().empty());
    EXPECT_EQ(missing.HitTestPoint({5, -5}, 100), 0);
    // Saved again under the name the design gave.
    EXPECT_EQ(WriteShapeRecord(missing), gone);

    C2DDxfIconShape empty;
    // An empty path fails with E_UNEXPECTED. The width of 20 before it has already been read.
    EXPECT_EQ(ReadShapeRecord(empty, record("")).result, E_UNEXPECTED);
    EXPECT_EQ(empty.GetWidth(), 20);
}

// The image record has no angle and no colour field, since neither 1.0 nor Rgb(1, 2, 3) appears in
// the expected bytes.
TEST_F(PictureShapeTest, ImageRecordRoundTripsByteForByte) {
    const std::string path = WriteBmp("pictures/plan.BMP", 3, 2);
    C2DImageShape picture;
    ASSERT_EQ(picture.LoadImageFile(path), S_OK);
    picture.SetNaturalSize(3, 2);
    picture.SetSize(30, 20);
    picture.SetPosition(-7, 8);
    picture.SetLevelHeight(-12.25);
    picture.SetOnAllFloors(1);
    picture.SetMoveLock(1);
    picture.SetColor(draw::Rgb(1, 2, 3));
    picture.SetAngle(1.0);

    const RecordBytes expected = CRecordBytes()
                                     .Byte(0)
                                     .Int(1)  // move lock
                                     .Int(0)
                                     .Int(1)
                                     .Int(0)
                                     .Double(-12.25)
                                     .Int(20)  // height before width
                                     .Int(30)
                                     .Int(2)
                                     .Int(3)
                                     .Int(-7)
                                     .Int(8)
                                     .String(pfs::ToStoredPath(path))
                                     .Get();
    EXPECT_EQ(WriteShapeRecord(picture), expected);

    C2DImageShape read;
    // Selection is cleared by reading, even when set beforehand.
    read.SetSelected(1);
    EXPECT_EQ(ReadShapeRecord(read, expected).result, S_OK);
    EXPECT_EQ(read.IsSelected(), 0);
    EXPECT_TRUE(read.HasImage());
    EXPECT_EQ(read.GetImage().GetSize(), (draw::Size{3, 2}));
    EXPECT_EQ(read.GetMoveLock(), 1);
    EXPECT_EQ(read.GetNaturalWidth(), 3);
    EXPECT_EQ(read.GetNaturalHeight(), 2);
    // Plan y 8 reads back as drawing -8.
    EXPECT_EQ(read.GetPosition(), CVector2D(-7.0, -8.0));
    EXPECT_EQ(WriteShapeRecord(read), expected);

    std::unique_ptr<CDesignObject> clone = read.Clone();
    EXPECT_EQ(WriteShapeRecord(*clone), expected);
    // Clone also carries the decoded image.
    EXPECT_TRUE(dynamic_cast<C2DImageShape&>(*clone).HasImage());
}

// Every prefix shorter than the whole record must fail, for both kinds.
TEST_F(PictureShapeTest, DamagedRecordsAreRefused) {
    const std::string path = WriteBmp("pictures/p.bmp", 2, 2);
    C2DImageShape picture;
    ASSERT_EQ(picture.LoadImageFile(path), S_OK);
    const RecordBytes image = WriteShapeRecord(picture);
    C2DDxfIconShape icon;
    icon.LoadSymbolFileAndRender(WriteText("program/2DIcon/s.dxf", kSymbolDxf));
    const RecordBytes symbol = WriteShapeRecord(icon);

    // Every cut short of the whole record fails; none crashes.
    for (std::size_t n = 0; n < image.size(); ++n) {
        C2DImageShape read;
        EXPECT_TRUE(
            FAILED(ReadShapeRecord(read, RecordBytes(image.begin(), image.begin() + n)).result))
            << n;
    }
    for (std::size_t n = 0; n < symbol.size(); ++n) {
        C2DDxfIconShape read;
        EXPECT_TRUE(
            FAILED(ReadShapeRecord(read, RecordBytes(symbol.begin(), symbol.begin() + n)).result))
            << n;
    }

    // A path length far beyond the file.
    RecordBytes hostile(image.begin(), image.begin() + 49);
    const RecordBytes length = CRecordBytes().Int(0x7FFFFFF0).Get();
    hostile.insert(hostile.end(), length.begin(), length.end());
    hostile.push_back('x');
    C2DImageShape read;
    EXPECT_EQ(ReadShapeRecord(read, hostile).result, E_FAIL);
}

// The fields end with height, width, natural height and natural width of 4 each, then position (0,
// 0).
TEST_F(PictureShapeTest, MissingPictureComesFromTheFallbackFolderOrIsKeptAsMissing) {
    const std::string fallback = WriteBmp("program/2dmap/der6era/Hall.bmp", 4, 4);
    const CRecordBytes fields = CRecordBytes()
                                    .Byte(0)
                                    .Int(0)
                                    .Int(0)
                                    .Int(0)
                                    .Int(0)
                                    .Double(0)
                                    .Int(4)
                                    .Int(4)
                                    .Int(4)
                                    .Int(4)
                                    .Int(0)
                                    .Int(0);
    auto record = [&](const std::string& stored) {
        return CRecordBytes(fields).String(stored).Get();
    };
    std::vector<std::string> messages;
    // Captures every prompt's text and answers Ok, so tests can require that no message was shown.
    CScopedPromptHandlers prompts([&](const MessageRequest& request) {
        messages.push_back(request.text);
        return PromptAnswer::Ok;
    });

    C2DImageShape moved;
    // A picture missing at its stored path is found by file name in program/2dmap/der6era, with no
    // prompt.
    EXPECT_EQ(ReadShapeRecord(moved, record("D:\\old\\Hall.bmp")).result, S_OK);
    EXPECT_EQ(moved.GetSourcePath(), fallback);
    EXPECT_TRUE(moved.HasImage());
    EXPECT_TRUE(messages.empty());

    // Kept where it stood, drawn as its outline and saved under the name the
    // design gave; the missing-file list tells the user, no message of its own.
    C2DImageShape gone;
    gone.SetSelected(1);
    const RecordBytes goneRecord = record("D:\\old\\gone.bmp");
    // Not found anywhere: the result is S_FALSE and the shape keeps its 4 by 4 outline, so (2, 2)
    // still hits.
    EXPECT_EQ(ReadShapeRecord(gone, goneRecord).result, S_FALSE);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(m_document.missing, std::vector<std::string>{"D:\\old\\gone.bmp"});
    EXPECT_FALSE(gone.HasImage());
    EXPECT_EQ(gone.IsSelected(), 0);
    EXPECT_EQ(gone.HitTestPoint({2, 2}, 0), 1);
    EXPECT_EQ(WriteShapeRecord(gone), goneRecord);
}

TEST_F(PictureShapeTest, PictureThatCannotBeDecodedFails) {
    std::vector<std::string> messages;
    CScopedPromptHandlers prompts([&](const MessageRequest& request) {
        messages.push_back(request.text);
        return PromptAnswer::Ok;
    });
    C2DImageShape picture;
    ASSERT_EQ(picture.LoadImageFile(WriteBmp("pictures/good.bmp", 2, 2)), S_OK);

    const std::string broken = WriteText("pictures/broken.png", "not a picture at all");
    // An undecodable file with a known extension fails with E_FAIL and drops the earlier image,
    // with no prompt.
    EXPECT_EQ(picture.LoadImageFile(broken), E_FAIL);
    EXPECT_FALSE(picture.HasImage());
    EXPECT_TRUE(messages.empty());

    // An unknown extension is refused with a message.
    EXPECT_EQ(picture.LoadImageFile(WriteText("pictures/notes.txt", "text")), E_FAIL);
    EXPECT_EQ(messages, std::vector<std::string>{"Not supported file format!"});

    // Read from a design: the shape is kept without a picture and the file is
    // listed with the missing ones.
    picture.SetSize(2, 2);
    // A failed load still keeps the path, so the record written next names the broken file.
    picture.LoadImageFile(broken);
    const RecordBytes record = WriteShapeRecord(picture);
    C2DImageShape read;
    // Reading a record whose picture will not decode gives S_FALSE and lists the stored path as
    // missing.
    EXPECT_EQ(ReadShapeRecord(read, record).result, S_FALSE);
    EXPECT_FALSE(read.HasImage());
    EXPECT_EQ(m_document.missing, std::vector<std::string>{pfs::ToStoredPath(broken)});
}

TEST_F(PictureShapeTest, PictureOfAnUnreadKindKeepsItsPathThroughSaveAndReload) {
    std::vector<std::string> messages;
    CScopedPromptHandlers prompts([&](const MessageRequest& request) {
        messages.push_back(request.text);
        return PromptAnswer::Ok;
    });
    const std::string path = WriteText("pictures/plan.xyz", "a kind of picture not read here");
    C2DImageShape picture;
    // The load fails but GetSourcePath still returns the file.
    EXPECT_EQ(picture.LoadImageFile(path), E_FAIL);
    EXPECT_EQ(picture.GetSourcePath(), path);
    picture.SetSize(30, 20);
    const RecordBytes saved = WriteShapeRecord(picture);

    // Read and saved again, the design still names the picture's file.
    C2DImageShape reloaded;
    EXPECT_EQ(ReadShapeRecord(reloaded, saved).result, S_FALSE);
    EXPECT_FALSE(reloaded.HasImage());
    EXPECT_EQ(reloaded.GetSourcePath(), path);
    EXPECT_EQ(WriteShapeRecord(reloaded), saved);
    EXPECT_EQ(m_document.missing, std::vector<std::string>{pfs::ToStoredPath(path)});
    // One message comes from LoadImageFile and one from reading the record back.
    EXPECT_EQ(messages, std::vector<std::string>(2, "Not supported file format!"));
}

// Drawing (100, -50) is (100, 50), and with origin (10, 20) the top left falls at device (90, 30).
TEST_F(PictureShapeTest, PictureDrawsStretchedOrAsOutline) {
    C2DImageShape picture;
    ASSERT_EQ(picture.LoadImageFile(WriteBmp("pictures/p.bmp", 4, 3)), S_OK);
    picture.SetPosition(100, -50);
    m_document.origin = {10, 20, 100};

    struct Case {
        const char* name;
        int32_t width, height;
        int selected;
        bool printing;
        bool fullDraw;
        std::vector<draw::Point> image;  // destination corners, none when not drawn
        draw::COLORREF outline;          // CLR_INVALID when no outline
    };
    const draw::COLORREF red = draw::Rgb(255, 0, 0);
    const draw::COLORREF black = 0;
    const Case cases[] = {
        {"natural size is a pixel smaller",
         4,
         3,
         0,
         false,
         true,
         {{90, 30}, {93, 32}},
         draw::CLR_INVALID},
        {"other size exactly", 8, 6, 0, false, true, {{90, 30}, {98, 36}}, draw::CLR_INVALID},
        {"selected adds a red outline", 8, 6, 1, false, true, {{90, 30}, {98, 36}}, red},
        {"selected on paper", 8, 6, 1, true, true, {{90, 30}, {98, 36}}, black},
        {"scrolling draws the outline only", 8, 6, 0, false, false, {}, black},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Records come in this order: the stretched image when drawn, then four outline lines.
        picture.SetSize(c.width, c.height);
        picture.SetSelected(c.selected);
        m_document.fullDraw = c.fullDraw;
        draw::RecordingDrawContext dc({400, 400}, 96, c.printing);
        picture.Draw(dc, draw::R2_COPYPEN);

        std::size_t next = 0;
        const auto& records = dc.Records();
        if (!c.image.empty()) {
            ASSERT_GT(records.size(), next);
            EXPECT_EQ(records[next].op, draw::DrawOp::StretchDIBits);
            EXPECT_EQ(records[next].points, c.image);
            ++next;
        }
        if (c.outline == draw::CLR_INVALID) {
            EXPECT_EQ(records.size(), next);
            continue;
        }
        // The outline's top edge runs (90, 30)-(98, 30) and its third line runs back along the
        // bottom; only the first line's pen colour is checked.
        ASSERT_EQ(records.size(), next + 4);
        EXPECT_EQ(records[next].points, (std::vector<draw::Point>{{90, 30}, {98, 30}}));
        EXPECT_EQ(records[next + 2].points, (std::vector<draw::Point>{{98, 36}, {90, 36}}));
        EXPECT_EQ(records[next].state.pen.color, c.outline);
    }
    // Full drawing is switched back on after the last case turned it off.
    m_document.fullDraw = true;

    picture.SetSize(8, 6);
    struct Hit {
        POINT point;
        int hit;
    };
    // Only points inside (100, 50)-(108, 56) hit, with the right and bottom edges excluded, even
    // with a tolerance of 50.
    for (const Hit& h : {Hit{{100, 50}, 1}, Hit{{107, 55}, 1}, Hit{{108, 55}, 0}, Hit{{100, 56}, 0},
                         Hit{{99, 50}, 0}}) {
        EXPECT_EQ(picture.HitTestPoint(h.point, 50), h.hit) << h.point.x << "," << h.point.y;
    }
}

}  // namespace
