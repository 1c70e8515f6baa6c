/*
 * Exercises CModelDatabase against the catalogue CatalogFixture prepares: opening, failure reports
 * in m_messages, row keys from file paths, cost look-ups, rate writes, rate sorts and the Sync
 * calls that insert or read back rows. Tests seed the QVXModels, Maps and TMaps tables with Sql
 * and check them with Rows, whose strings join columns with '|' and show NULL as <null>. Look-ups
 * run on a database that was never opened: they connect and disconnect by themselves unless
 * HoldForCostLookups keeps one connection for a series of them.
 */
#include "library/ModelDatabase.h"

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CatalogFixture.h"
#include "library/ModelCatalogEntry.h"
#include "library/PictureCatalogEntry.h"
#include "library/TextureCatalogEntry.h"

namespace {

// Prefix of every connection failure message; tests match only the prefix, then search the rest
// for the file name or the cause.
constexpr const char* kConnectError = "Connect Database error!\r\nmessage:";

using ModelDatabaseTest = CatalogFixture;

// Open returns 0 for a missing file, stays closed and posts exactly one message, which names the
// file it tried.
TEST_F(ModelDatabaseTest, OpenFailureTellsTheUserAndLeavesItClosed) {
    CModelDatabase database;
    EXPECT_FALSE(database.IsOpen());
    EXPECT_EQ(database.Open(PathOf("missing.db")), 0);
    EXPECT_FALSE(database.IsOpen());
    ASSERT_EQ(m_messages.size(), 1u);
    EXPECT_TRUE(m_messages[0].starts_with(kConnectError)) << m_messages[0];
    EXPECT_NE(m_messages[0].find("missing.db"), std::string::npos);

    // Nothing is written through a closed database.
    database.SetModelRate("Chair", 5);
    // Still one message: the rate write on the closed database is dropped without a second report.
    EXPECT_EQ(m_messages.size(), 1u);
}

TEST_F(ModelDatabaseTest, OpenAndCloseTheCatalogue) {
    CModelDatabase database;
    EXPECT_EQ(database.Open(CatalogPath()), 1);
    EXPECT_TRUE(database.IsOpen());
    database.Close();
    EXPECT_FALSE(database.IsOpen());
    EXPECT_TRUE(m_messages.empty());
}

// A 2048-byte file of 'x' with the .mdb extension sits beside the requested .db, so Open takes it
// for a catalogue to import; the import fails, the message carries the Jet complaint after the
// connection prefix, and no .db file is left behind.
TEST_F(ModelDatabaseTest, JetCatalogThatCannotBeImportedIsReported) {
    WriteFile(PathOf("jet/RIr6.mdb"), std::string(2048, 'x'));
    CModelDatabase database;
    EXPECT_EQ(database.Open(PathOf("jet/RIr6.db")), 0);
    ASSERT_EQ(m_messages.size(), 1u);
    EXPECT_TRUE(m_messages[0].starts_with(kConnectError));
    EXPECT_NE(m_messages[0].find("不是 Jet 資料庫"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(PathOf("jet/RIr6.db")));
}

// The model key drops the last four characters of the file name, whatever they are, so "abcde"
// gives "a" and ".qvx" an empty key; the file key is the whole name after the last slash of either
// kind, keeping the extension's case and ignoring dots in folder names.
TEST_F(ModelDatabaseTest, RowKeysFollowTheFileName) {
    struct Case {
        std::string path;
        std::string modelKey;
        std::string fileKey;
    };
    const Case cases[] = {
        {"/lib/SModel/Chair.qvx", "Chair", "Chair.qvx"},
        {"Z:\\lib\\STexture\\Oak.JPG", "Oak", "Oak.JPG"},
        {"/lib/a.b/O'Neil.qvx", "O'Neil", "O'Neil.qvx"},
        {"/lib/.qvx", "", ".qvx"},
        {"/lib/abcde", "a", "abcde"},
        {"Sofa.qvx", "Sofa", "Sofa.qvx"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CModelDatabase::GetModelRowKey(c.path), c.modelKey) << c.path;
        EXPECT_EQ(CModelDatabase::GetFileRowKey(c.path), c.fileKey) << c.path;
    }
}

// A look-up on an unopened database opens the catalogue, returns 1 and closes again; only serial
// number, vendor and description come from the row, so the caller's name and unit price survive.
TEST_F(ModelDatabaseTest, ModelLookupFillsCatalogueTextsOnly) {
    Sql("insert into QVXModels values('O''Neil','Sofa',200,90,80,999,'soft','S-1',4,'Acme')");
    CostItemRecord item;
    item.name = "my sofa";
    item.unitPrice = 12.5f;

    CModelDatabase database;
    EXPECT_EQ(database.LookupModelCostInfo("O'Neil", item), 1);
    EXPECT_FALSE(database.IsOpen());
    EXPECT_EQ(item.serialNumber, "S-1");
    EXPECT_EQ(item.vendor, "Acme");
    EXPECT_EQ(item.description, "soft");
    EXPECT_EQ(item.name, "my sofa");
    EXPECT_EQ(item.unitPrice, 12.5f);
    EXPECT_TRUE(m_messages.empty());
}

TEST_F(ModelDatabaseTest, HeldLookupsShareOneConnectionAndReportAFailureOnce) {
    Sql("insert into QVXModels values('Sofa','Sofa',200,90,80,999,'soft','S-1',4,'Acme')");
    CModelDatabase database;
    // While held, the first look-up opens the connection and the next reuses it; releasing the
    // hold closes it.
    database.HoldForCostLookups(true);
    CostItemRecord item;
    EXPECT_EQ(database.LookupModelCostInfo("Sofa", item), 1);
    EXPECT_TRUE(database.IsOpen());
    EXPECT_EQ(database.LookupModelCostInfo("Sofa", item), 1);
    EXPECT_EQ(item.serialNumber, "S-1");
    database.HoldForCostLookups(false);
    EXPECT_FALSE(database.IsOpen());

    // A catalogue that cannot be read is told once while held, not once a
    // look-up.
    Sql("drop table QVXModels");
    database.HoldForCostLookups(true);
    EXPECT_EQ(database.LookupModelCostInfo("Sofa", item), 0);
    EXPECT_EQ(database.LookupModelCostInfo("Sofa", item), 0);
    EXPECT_EQ(m_messages.size(), 1u);
    database.HoldForCostLookups(false);
    // Without the hold each failing look-up reports again, raising the count to two.
    EXPECT_EQ(database.LookupModelCostInfo("Sofa", item), 0);
    EXPECT_EQ(m_messages.size(), 2u);
}

// The row is stored as Photo.JPG and found through photo.jpg.
TEST_F(ModelDatabaseTest, LookupKeysCompareIgnoringCaseAsTheCatalogueAlwaysDid) {
    Sql("insert into TMaps values('Photo.JPG','P',10,20,30,'d','S-2',0,0,0,'V')");
    CostItemRecord item;
    EXPECT_EQ(CModelDatabase().LookupPictureCostInfo("photo.jpg", item), 1);
    EXPECT_EQ(item.serialNumber, "S-2");
    EXPECT_EQ(item.vendor, "V");
    EXPECT_EQ(item.description, "d");
}

// NULL vendor and description are skipped rather than copied as empty text, so the values the
// caller set remain.
TEST_F(ModelDatabaseTest, NullTextsAndMissingRowsLeaveTheItemAsItWas) {
    Sql("insert into QVXModels values('Bare','Bare',0,0,0,0,NULL,'S-3',0,NULL)");
    CostItemRecord item;
    item.vendor = "kept vendor";
    item.description = "kept text";
    EXPECT_EQ(CModelDatabase().LookupModelCostInfo("Bare", item), 1);
    EXPECT_EQ(item.serialNumber, "S-3");
    EXPECT_EQ(item.vendor, "kept vendor");
    EXPECT_EQ(item.description, "kept text");

    CostItemRecord untouched;
    untouched.name = "x";
    // A key with no row still returns 1; only failing to reach the catalogue returns 0. The item
    // keeps every default, count 1 and unit price 0 included.
    EXPECT_EQ(CModelDatabase().LookupModelCostInfo("Nothing", untouched), 1);
    EXPECT_EQ(untouched.name, "x");
    EXPECT_EQ(untouched.count, 1);
    EXPECT_TRUE(untouched.serialNumber.empty());
    EXPECT_TRUE(untouched.vendor.empty());
    EXPECT_TRUE(untouched.description.empty());
    EXPECT_EQ(untouched.unitPrice, 0.0f);
}

// Traced through this row: 30.5 and 60 become the tile width and height, 120.25 the unit price,
// then description, serial number and vendor follow, while the 2 fills no checked field.
TEST_F(ModelDatabaseTest, TextureLookupFillsTheTileFields) {
    Sql("insert into Maps values('Oak.jpg','Oak floor',30.5,60,120.25,'oiled','T-9',2,'Woods')");
    CostItemRecord item;
    EXPECT_EQ(CModelDatabase().LookupTextureCostInfo("Oak.jpg", item), 1);
    EXPECT_EQ(item.name, "Oak floor");
    EXPECT_EQ(item.tileWidth, 30.5f);
    EXPECT_EQ(item.tileHeight, 60.0f);
    EXPECT_EQ(item.serialNumber, "T-9");
    EXPECT_EQ(item.unitPrice, 120.25f);
    EXPECT_EQ(item.vendor, "Woods");
    EXPECT_EQ(item.description, "oiled");
}

// With the program folder pointing elsewhere the catalogue is not found: the look-up returns 0,
// posts one connection message and leaves the item alone.
TEST_F(ModelDatabaseTest, LookupWithoutCatalogueReportsOnceAndReturnsZero) {
    SetProgramFolder(PathOf("elsewhere"));
    CostItemRecord item;
    item.vendor = "kept";
    EXPECT_EQ(CModelDatabase().LookupModelCostInfo("Chair", item), 0);
    EXPECT_EQ(item.vendor, "kept");
    ASSERT_EQ(m_messages.size(), 1u);
    EXPECT_TRUE(m_messages[0].starts_with(kConnectError));
}

// Each Set*Rate writes only the Rate column of its own table's row; keys holding a quote are
// matched, and the two reserved TMaps columns keep their 0.
TEST_F(ModelDatabaseTest, RatesAreWrittenToTheRowOfTheirTable) {
    Sql("insert into QVXModels values('Chair','Chair',0,0,0,0,NULL,NULL,0,NULL)");
    Sql("insert into Maps values('Oak.jpg','Oak',0,0,0,NULL,NULL,0,NULL)");
    Sql("insert into TMaps values('It''s.bmp','P',0,0,0,NULL,NULL,0,0,0,NULL)");
    CModelDatabase database;
    ASSERT_EQ(database.Open(CatalogPath()), 1);
    database.SetModelRate("Chair", 5);
    database.SetTextureRate("Oak.jpg", 2);
    database.SetPictureRate("It's.bmp", 3);
    EXPECT_EQ(Rows("select Rate from QVXModels"), std::vector<std::string>{"5"});
    EXPECT_EQ(Rows("select Rate from Maps"), std::vector<std::string>{"2"});
    EXPECT_EQ(Rows("select Rate, Reserved1, Reserved2 from TMaps"),
              std::vector<std::string>{"3|0|0"});
}

// List elements are type-erased shared_ptr<void>, so this fills a ModelCatalogEntry and hands it
// back in that form for SortModelsByRate to cast.
std::shared_ptr<void> ModelEntry(const std::string& name, int rate) {
    auto entry = std::make_shared<ModelCatalogEntry>();
    entry->name = name;
    entry->rate = rate;
    return entry;
}

std::string Names(const CatalogEntryList& list) {
    std::string names;
    for (const auto& entry : list) {
        names += static_cast<const ModelCatalogEntry*>(entry.get())->name;
    }
    return names;
}

// Expected orders follow an exchange comparing each position with every later one and swapping
// when the later rate is higher, with n - 1 passes for n entries. For KLMN rated 0, 3, 3, 5: pass
// one gives NKML, pass two NMKL, pass three NMLK, so the two 3s end reversed.
TEST_F(ModelDatabaseTest, SortExchangesPairsHighestRateFirst) {
    struct Case {
        std::string names;
        std::vector<int> rates;
        std::string sorted;
        int outerLoops;
    };
    const Case cases[] = {
        {"", {}, "", 0},
        {"K", {4}, "K", 0},
        {"KL", {1, 2}, "LK", 1},
        // The exchange sequence, not a stable sort, orders equal rates.
        {"KLMN", {0, 3, 3, 5}, "NMLK", 3},
        {"ABC", {2, 2, 2}, "ABC", 2},
        {"DCBA", {5, 3, 3, 1}, "DCBA", 3},
        {"ABCD", {1, 3, 2, 3}, "BDCA", 3},
    };
    CModelDatabase database;
    ASSERT_EQ(database.Open(CatalogPath()), 1);
    for (const Case& c : cases) {
        CatalogEntryList list;
        for (std::size_t i = 0; i < c.rates.size(); ++i) {
            list.push_back(ModelEntry(std::string(1, c.names[i]), c.rates[i]));
        }
        EXPECT_EQ(database.SortModelsByRate(list), c.outerLoops) << c.names;
        EXPECT_EQ(Names(list), c.sorted) << c.names;
    }
}

// Each kind's sort reads its own entry type; a default entry ranks below one given a rate, so one
// pass brings the rated entry first.
TEST_F(ModelDatabaseTest, SortOfEachKindUsesItsEntryType) {
    CModelDatabase database;
    ASSERT_EQ(database.Open(CatalogPath()), 1);
    auto low = std::make_shared<PictureCatalogEntry>();
    auto high = std::make_shared<PictureCatalogEntry>();
    high->rate = 5;
    CatalogEntryList pictures{low, high};
    EXPECT_EQ(database.SortPicturesByRate(pictures), 1);
    EXPECT_EQ(pictures[0], high);

    auto plain = std::make_shared<TextureCatalogEntry>();
    auto liked = std::make_shared<TextureCatalogEntry>();
    liked->rate = 1;
    CatalogEntryList textures{plain, liked};
    EXPECT_EQ(database.SortTexturesByRate(textures), 1);
    EXPECT_EQ(textures[0], liked);
}

// Without an open database the sort returns 0 and keeps the order, even though L outranks K.
TEST_F(ModelDatabaseTest, SortWithoutDatabaseKeepsTheListAndReturnsZero) {
    CModelDatabase database;
    CatalogEntryList list{ModelEntry("K", 0), ModelEntry("L", 5)};
    EXPECT_EQ(database.SortModelsByRate(list), 0);
    EXPECT_EQ(Names(list), "KL");
}

// A path not yet in QVXModels inserts a row keyed by the model key, with the entry's sizes and
// price, empty texts as NULL and Rate 0 whatever the entry's rate.
TEST_F(ModelDatabaseTest, SyncInsertsANewEntryWithNullTextsAndRateZero) {
    CModelDatabase database;
    ASSERT_EQ(database.Open(CatalogPath()), 1);
    ModelCatalogEntry entry;
    entry.filePath = "/lib/SModel/O'Neil.qvx";
    entry.width = 12.5f;
    entry.price = 99.0f;
    entry.rate = 4;
    database.SyncModelEntry(entry);
    EXPECT_EQ(Rows("select * from QVXModels"),
              std::vector<std::string>{"O'Neil||12.5|0.0|0.0|99.0|<null>|<null>|0|<null>"});

    // Read back into a fresh entry: the NULL texts come back empty.
    ModelCatalogEntry again;
    again.filePath = entry.filePath;
    again.description = "from the file";
    again.rate = 2;
    // The row now exists, so this call reads it into the entry instead of inserting: sizes and
    // price come back, the NULL description replaces the entry's with empty text, and the stored
    // rate 0 replaces 2; the row count stays one.
    database.SyncModelEntry(again);
    EXPECT_EQ(again.width, 12.5f);
    EXPECT_EQ(again.price, 99.0f);
    EXPECT_TRUE(again.description.empty());
    EXPECT_EQ(again.rate, 0);
    EXPECT_EQ(Rows("select count(*) from QVXModels"), std::vector<std::string>{"1"});
}

// NaN and infinity are written as 0.0 and the database stays open, so they cause no statement
// failure.
TEST_F(ModelDatabaseTest, NonFiniteSizesFromADamagedFileAreStoredAsZero) {
    CModelDatabase database;
    ASSERT_EQ(database.Open(CatalogPath()), 1);
    ModelCatalogEntry entry;
    entry.filePath = "/lib/SModel/broken.qvx";
    entry.width = std::numeric_limits<float>::quiet_NaN();
    entry.price = std::numeric_limits<float>::infinity();
    database.SyncModelEntry(entry);
    EXPECT_TRUE(database.IsOpen());
    EXPECT_EQ(Rows("select Width, Price from QVXModels"), std::vector<std::string>{"0.0|0.0"});
}

TEST_F(ModelDatabaseTest, StoredSizesOfTexturesAndPicturesReadBackByTheirRules) {
    Sql("insert into Maps values('Oak.jpg','Oak',0,45,7,NULL,'T-1',3,NULL)");
    Sql("insert into TMaps values('Pic.jpg','Pic',0,45,7,NULL,'P-1',2,0,0,'V')");
    CModelDatabase database;
    ASSERT_EQ(database.Open(CatalogPath()), 1);

    // A texture row without a width keeps the file's.
    TextureCatalogEntry texture;
    texture.filePath = "/lib/STexture/Oak.jpg";
    texture.width = 64;
    texture.height = 32;
    texture.description = "file text";
    database.SyncTextureEntry(texture);
    EXPECT_EQ(texture.width, 64.0);
    EXPECT_EQ(texture.height, 45.0);
    EXPECT_EQ(texture.price, 7.0);
    // Unlike a picture's, a texture's NULL description overwrites the entry's with empty text.
    EXPECT_TRUE(texture.description.empty());
    EXPECT_EQ(texture.serialNumber, "T-1");
    EXPECT_EQ(texture.rate, 3);

    // A picture row's sizes always apply; its NULL description keeps the
    // entry's.
    PictureCatalogEntry picture;
    picture.filePath = "/lib/STPicture/Pic.jpg";
    picture.width = 64;
    picture.description = "file text";
    database.SyncPictureEntry(picture);
    EXPECT_EQ(picture.width, 0.0);
    EXPECT_EQ(picture.height, 45.0);
    EXPECT_EQ(picture.description, "file text");
    EXPECT_EQ(picture.vendor, "V");
    EXPECT_EQ(picture.rate, 2);
}

// A new TMaps row is keyed by the whole file name and holds Rate and both spare columns at 0
// before the vendor; the empty description and serial number go in as NULL.
TEST_F(ModelDatabaseTest, NewPictureRowFillsTheSpareColumnsWithZero) {
    CModelDatabase database;
    ASSERT_EQ(database.Open(CatalogPath()), 1);
    PictureCatalogEntry picture;
    picture.filePath = "/lib/STPicture/Pic.jpg";
    picture.name = "New Texture";
    picture.width = 1.5;
    picture.vendor = "V";
    database.SyncPictureEntry(picture);
    EXPECT_EQ(Rows("select * from TMaps"),
              std::vector<std::string>{"Pic.jpg|New Texture|1.5|0.0|0.0|<null>|<null>|0|0|0|V"});
}

// Keys differing only in ASCII letter case find the existing row and the Han key matches exactly;
// each match reads the stored name into the entry, while a miss inserts a fourth row and keeps
// "from file".
TEST_F(ModelDatabaseTest, RowKeysMatchIgnoringAsciiCaseOnly) {
    Sql("insert into QVXModels values('Chair','ascii',0,0,0,0,NULL,NULL,0,NULL)");
    Sql("insert into QVXModels values('Äpfel','latin',0,0,0,0,NULL,NULL,0,NULL)");
    Sql("insert into QVXModels values('椅子','han',0,0,0,0,NULL,NULL,0,NULL)");
    struct Case {
        std::string path;
        std::string name;
    };
    const Case cases[] = {
        {"/lib/CHAIR.qvx", "ascii"},
        {"/lib/chair.QVX", "ascii"},
        {"/lib/椅子.qvx", "han"},
        // Letters beyond ASCII compare exactly: a new row.
        {"/lib/äpfel.qvx", "from file"},
    };
    CModelDatabase database;
    ASSERT_EQ(database.Open(CatalogPath()), 1);
    for (const Case& c : cases) {
        ModelCatalogEntry entry;
        entry.filePath = c.path;
        entry.name = "from file";
        database.SyncModelEntry(entry);
        EXPECT_EQ(entry.name, c.name) << c.path;
    }
    EXPECT_EQ(Rows("select count(*) from QVXModels"), std::vector<std::string>{"4"});
}

// Stored values come back rounded to float: model entries hold floats, texture and picture entries
// hold doubles carrying the float's value, so 0.2f widened differs from 0.2.
TEST_F(ModelDatabaseTest, StoredNumbersAreReadAsSinglePrecision) {
    Sql("insert into QVXModels values('M','M',0.1,0.2,0.3,1234.56,NULL,NULL,0,NULL)");
    Sql("insert into Maps values('T.bmp','T',0.1,0.2,1234.56,NULL,NULL,0,NULL)");
    Sql("insert into TMaps values('P.bmp','P',0.1,0.2,1234.56,NULL,NULL,0,0,0,NULL)");
    CModelDatabase database;
    ASSERT_EQ(database.Open(CatalogPath()), 1);
    ModelCatalogEntry model;
    model.filePath = "/lib/M.qvx";
    TextureCatalogEntry texture;
    texture.filePath = "/lib/T.bmp";
    PictureCatalogEntry picture;
    picture.filePath = "/lib/P.bmp";
    database.SyncModelEntry(model);
    database.SyncTextureEntry(texture);
    database.SyncPictureEntry(picture);
    EXPECT_EQ(model.width, 0.1f);
    EXPECT_EQ(model.price, 1234.56f);
    // The double entries hold the float's value, not the stored double.
    EXPECT_EQ(texture.width, static_cast<double>(0.1f));
    EXPECT_EQ(texture.price, static_cast<double>(1234.56f));
    EXPECT_EQ(picture.height, static_cast<double>(0.2f));
    EXPECT_NE(picture.height, 0.2);
}

// With QVXModels dropped, the first Sync fails, posts one database error carrying the engine's own
// message and closes the database; the second Sync and the rate write then find it closed and post
// nothing.
TEST_F(ModelDatabaseTest, FailingStatementIsReportedOnceAndClosesTheDatabase) {
    Sql("drop table QVXModels");
    CModelDatabase database;
    ASSERT_EQ(database.Open(CatalogPath()), 1);
    ModelCatalogEntry entry;
    entry.filePath = "/lib/Chair.qvx";
    database.SyncModelEntry(entry);
    database.SyncModelEntry(entry);
    database.SetModelRate("Chair", 1);
    ASSERT_EQ(m_messages.size(), 1u);
    EXPECT_TRUE(m_messages[0].starts_with("Database error!\r\nmessage:")) << m_messages[0];
    EXPECT_NE(m_messages[0].find("no such table: QVXModels"), std::string::npos);
    EXPECT_FALSE(database.IsOpen());
}

}  // namespace
