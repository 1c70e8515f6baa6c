#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "document/DocumentFixture.h"
#include "foundation/Result.h"
#include "library/CatalogSchema.h"
#include "library/ModelDatabase.h"
#include "objects/CatalogDatabase.h"
#include "objects/WallObject.h"
#include "plan2d/faceedit/openings/DocumentFaceOpeningModels.h"
#include "platform/db/SqliteDatabase.h"

namespace {

using Sizes = std::vector<std::string>;

// The face editor's fixed sizes from the program's catalogue factory, on a
// catalogue file in the program folder or without one.
class FaceOpeningSizesTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        planView.frame.wallBar = {{1002, "280"}, {1003, "0"}, {1004, "15"}};
        wall = scene->AddWallFromOutline({{0, 0}, {0, 400}, {400, 400}, {400, 0}});
        ASSERT_NE(wall, nullptr);
    }
    void TearDown() override {
        SetCatalogDatabaseFactory({});
        SceneTest::TearDown();
    }

    // The program's factory: a catalogue that its user opens.
    static void InstallCatalogueFactory() {
        SetCatalogDatabaseFactory([] { return std::make_unique<CModelDatabase>(); });
    }

    // "RIr6.db" in the program folder with these sizes, in this order.
    void WriteCatalogue(const Sizes& sizes) {
        pdb::CSqliteDatabase catalogue;
        ASSERT_TRUE(
            catalogue.Open(PathOf("RIr6.db").string(), pdb::CSqliteDatabase::OpenMode::kCreate));
        ASSERT_TRUE(catalogue.Execute(kCatalogSchemaSql)) << catalogue.GetErrorText();
        for (const std::string& size : sizes) {
            ASSERT_TRUE(
                catalogue.ExecuteWithValues("insert into DoorWindowData values(?, NULL)", {size}));
        }
    }

    CDocumentFaceOpeningModels Openings() { return CDocumentFaceOpeningModels(*doc, *wall, {}); }

    CWallObject* wall = nullptr;
};

const Sizes kBuiltIn = {"120x210", "150x150", "70x195", "400x400"};

// Limits are the face's width and height truncated; a size must be below
// both.
const struct {
    int width;
    int height;
    Sizes sizes;
} kLimitCases[] = {
    {140, 250, {"120x210", "70x195"}},
    {120, 250, {"70x195"}},
    {140, 210, {"70x195"}},
    {401, 401, {"120x210", "150x150", "70x195", "400x400"}},
    {70, 1000, {}},
};

TEST_F(FaceOpeningSizesTest, TheCatalogueOffersItsSizesStrictlyBelowTheFace) {
    WriteCatalogue({"120x210", "150x150", "70x195", "400x400"});
    InstallCatalogueFactory();
    CDocumentFaceOpeningModels openings = Openings();
    ASSERT_TRUE(openings.IsCatalogueOpen());
    for (const auto& c : kLimitCases) {
        EXPECT_EQ(openings.GetDoorWindowSizes(c.width, c.height), c.sizes)
            << c.width << " x " << c.height;
    }
    EXPECT_TRUE(messages.empty());
}

// "120x210", the text a custom 119.6 x 210.4 makes, is held already: a
// negative answer, and the sizes stay as they were.
TEST_F(FaceOpeningSizesTest, AStoredSizeIsRefusedAndANewOneOfferedUntilDeleted) {
    WriteCatalogue({"120x210"});
    InstallCatalogueFactory();
    CDocumentFaceOpeningModels openings = Openings();
    ASSERT_TRUE(openings.IsCatalogueOpen());
    EXPECT_LT(openings.AddDoorWindowSize("120x210"), 0);
    EXPECT_EQ(openings.AddDoorWindowSize("90x200"), 0);
    EXPECT_EQ(openings.GetDoorWindowSizes(400, 280), (Sizes{"120x210", "90x200"}));
    EXPECT_EQ(openings.DeleteDoorWindowSize("120x210"), 0);
    EXPECT_EQ(openings.GetDoorWindowSizes(400, 280), Sizes{"90x200"});
    EXPECT_TRUE(messages.empty());
}

// Without a catalogue file, or without a catalogue at all, the built-in
// sizes serve and nothing can be stored.
TEST_F(FaceOpeningSizesTest, WithoutACatalogueTheBuiltInSizesServe) {
    for (const bool factory : {true, false}) {
        SCOPED_TRACE(factory ? "no catalogue file" : "no catalogue");
        SetCatalogDatabaseFactory({});
        if (factory) {
            InstallCatalogueFactory();
        }
        CDocumentFaceOpeningModels openings = Openings();
        EXPECT_FALSE(openings.IsCatalogueOpen());
        for (const auto& c : kLimitCases) {
            EXPECT_EQ(openings.GetDoorWindowSizes(c.width, c.height), c.sizes)
                << c.width << " x " << c.height;
        }
        EXPECT_GT(openings.AddDoorWindowSize("90x200"), 0);
        EXPECT_GT(openings.DeleteDoorWindowSize("120x210"), 0);
        EXPECT_EQ(openings.GetDoorWindowSizes(1000, 1000), kBuiltIn);
    }
}

}  // namespace
