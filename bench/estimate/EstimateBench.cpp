// The XML estimate of 5,000 pieces of furniture and 200 walls with two
// textured faces each, catalogue look-ups included, against what no
// estimate can avoid: the same catalogue rows read through one prepared
// statement each, and the same lines formatted. The ratio should stay at
// most 2.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "Interleaved.h"
#include "ScopedProgramFolder.h"
#include "document/DesignScene.h"
#include "document/HousDoc.h"
#include "foundation/TextFormat.h"
#include "library/CatalogQueries.h"
#include "library/CatalogSchema.h"
#include "library/ModelDatabase.h"
#include "objects/CatalogDatabase.h"
#include "objects/LibraryCatalog.h"
#include "objects/ModelObject.h"
#include "objects/ObjectTypeCodes.h"
#include "objects/WallObject.h"
#include "output/CostEstimateBuilders.h"
#include "output/CostEstimateXmlLines.h"
#include "platform/db/SqliteDatabase.h"
#include "platform/db/SqliteStatement.h"

namespace {

// The baseline loops this many times too, and the final check needs each line vector to hold at
// least this many lines.
constexpr int kFurniture = 5000;
constexpr int kWalls = 200;
constexpr int kTexturedFaces = 2;
constexpr CostEstimateDate kDate{2026, 1, 1};

// The key is zero-padded to four digits, so 7 gives "model0007" and 4999 gives "model4999". The
// same key names the scene's model file and the catalogue row, and the baseline query looks it up
// again.
std::string ModelKey(int i) {
    return FormatString("model%04d", i);
}

bool WriteCatalogue(const std::string& path) {
    pdb::CSqliteDatabase database;
    // The FileName indexes are made before any row exists. Every insert then runs inside the one
    // transaction opened here. The first statement that fails returns false, and the caller skips
    // the benchmark.
    if (!database.Open(path, pdb::CSqliteDatabase::OpenMode::kCreate) ||
        !database.Execute(kCatalogSchemaSql) ||
        !database.Execute("create index QVXModelsFileName on QVXModels (FileName);"
                          "create index MapsFileName on Maps (FileName);") ||
        !database.Execute("begin")) {
        return false;
    }
    // Each row's key is ModelKey(i) and its serial is "S-" plus i. For i = 42 that gives
    // "model0042" and "S-42".
    for (int i = 0; i < kFurniture; ++i) {
        if (!database.Execute("insert into QVXModels values('" + ModelKey(i) +
                              "','椅',50,50,90,1200,'實木椅','S-" + std::to_string(i) +
                              "',0,'木工坊')")) {
            return false;
        }
    }
    // One texture row serves every textured wall face. The commit runs only if that insert
    // succeeds.
    return database.Execute(
               "insert into Maps values('tile.jpg','磁磚',30,30,12.5,'亮面','T-1',0,"
               "'磁磚行')") &&
           database.Execute("commit");
}

void FillScene(CDesignScene& scene) {
    for (int i = 0; i < kFurniture; ++i) {
        auto model = std::make_unique<CModelObject>();
        // Every tenth piece repeats, so that merging has work to do.
        model->SetName(FormatString("椅%d", i % 10 == 0 ? 0 : i));
        model->SetPrice(1200.0f);
        // For i = 42 this gives "/library/SModel/model0042.qvx", whose stem matches the catalogue
        // key written for the same i.
        model->SetFilePath("/library/SModel/" + ModelKey(i) + ".qvx");
        // release() keeps the object alive for the scene's list; the unique_ptr only guards it
        // until this push.
        scene.Objects(kModelObjectType).push_back(model.release());
    }
    for (int i = 0; i < kWalls; ++i) {
        auto wall = std::make_unique<CWallObject>();
        wall->SetNumber(i + 1);
        wall->SetOutline({{0.0, 0.0}, {0.0, 300.0}, {15.0, 300.0}, {15.0, 0.0}});
        wall->BuildMesh(1, 280.0f);
        // With kTexturedFaces = 2, parts 2 and 3 get the tile texture, so the 200 walls need 400
        // texture look-ups.
        for (int part = 2; part < 2 + kTexturedFaces; ++part) {
            wall->TextureNames()[part] = "/library/STexture/tile.jpg";
        }
        scene.Objects(kWallObjectType).push_back(wall.release());
    }
}

// The rows the estimate needs, read through one prepared statement per
// table, and the same lines formatted from them.
std::size_t ReadRowsAndFormat(const std::string& path, std::vector<std::string>& lines) {
    pdb::CSqliteDatabase database;
    pdb::CSqliteStatement models;
    pdb::CSqliteStatement textures;
    // If the open or either prepare fails, the result is 0. That falls below kFurniture, so the
    // caller's check reports it.
    if (!database.Open(path) || !models.Prepare(database, kSelectModelRow) ||
        !textures.Prepare(database, kSelectTextureRow)) {
        return 0;
    }
    lines.clear();
    // The formatter appends to lines, which was cleared first so that repeated rounds do not grow
    // it.
    CCostEstimateXmlLines out(lines, kDate);
    out.Head();
    out.SectionHeader({'A', "傢俱類"});
    // Gives an empty string both when the row lacks the column and when its value is SQL NULL.
    auto text = [](const pdb::CSqliteRow& row, const char* column) {
        const std::optional<std::string>* value = row.Find(column);
        return value != nullptr && *value ? **value : std::string();
    };
    for (int i = 0; i < kFurniture; ++i) {
        CostItemRecord item;
        item.name = FormatString("椅%d", i);
        item.unitPrice = 1200.0f;
        // Each run binds the model key and copies three text columns into the item.
        models.Run({ModelKey(i)}, [&](const pdb::CSqliteRow& row) {
            item.serialNumber = text(row, "SerialNo");
            item.vendor = text(row, "Vender");
            item.description = text(row, "Description");
            return false;
        });
        // The vendor and the serial are joined into one string for the code argument, the same as
        // in the texture lines.
        out.FurnitureItem(i + 1, item.name, item.vendor + item.serialNumber, item);
    }
    out.Subtotal(0.0);
    out.SectionHeader({'B', "牆面類"});
    for (int k = 1; k <= kWalls; ++k) {
        // Each wall gets one object line, numbered 1 to 200, followed by a tile line for each of
        // its two textured faces.
        out.ObjectLine({'B', "牆面類"}, k, "牆");
        for (int m = 1; m <= kTexturedFaces; ++m) {
            CostItemRecord item;
            // The same key is bound every time, so this statement runs 400 times for one row.
            textures.Run({std::string("tile.jpg")}, [&](const pdb::CSqliteRow& row) {
                item.name = text(row, "Name");
                item.serialNumber = text(row, "SerialNo");
                item.vendor = text(row, "Vender");
                item.description = text(row, "Description");
                return false;
            });
            out.TileLine({'B', "牆面類"}, k, m, item.name, item.vendor + item.serialNumber, item);
        }
    }
    out.Subtotal(0.0);
    out.Total(0.0);
    return lines.size();
}

void BM_XmlEstimateOverRowReads(benchmark::State& state) {
    ScopedProgramFolder folder;
    // Clears any catalogue path set earlier, then asks for the path under this run's program
    // folder, where the catalogue is written.
    CLibraryCatalog::SetCatalogFilePath({});
    const std::string catalogue = CLibraryCatalog::GetCatalogFilePath(folder.Path());
    if (!WriteCatalogue(catalogue)) {
        state.SkipWithError("the catalogue could not be written");
        // This return comes before the factory is installed, so there is nothing to reset.
        return;
    }
    SetCatalogDatabaseFactory([] { return std::make_unique<CModelDatabase>(); });
    CHousDoc doc;
    CDesignScene scene;
    scene.SetDocument(&doc);
    FillScene(scene);
    std::vector<std::string> estimate;
    std::vector<std::string> baseline;
    // Both closures reuse their vectors across rounds, so capacity is not reallocated each time.
    const bench::InterleavedTimes times = bench::RunInterleaved(
        state,
        [&] {
            benchmark::DoNotOptimize(
                BuildCostEstimateLines(CostEstimateForm::Xml, &scene, kDate, estimate));
        },
        [&] { benchmark::DoNotOptimize(ReadRowsAndFormat(catalogue, baseline)); });
    // The check runs after timing and does not return, so the ratio is still reported.
    if (estimate.size() < kFurniture || baseline.size() < kFurniture) {
        state.SkipWithError("an estimate lacks its lines");
    }
    bench::ReportRatio("XML estimate of 5,000 pieces", times.Report(state, "estimate", "rows"),
                       bench::AtMost(2.0));
    // Removes the factory installed above, so no later code gets this database type.
    SetCatalogDatabaseFactory({});
}

BENCHMARK(BM_XmlEstimateOverRowReads)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
