/*
 * Links the library's catalog entries to a SQLite catalog file. Opening imports a Jet .mdb file of
 * the same name when the SQLite file is absent. The Sync methods read an entry's row by key or
 * insert one built from the entry; rates are written by file name, and lists are sorted by rate.
 * Cost lookups open the file when needed and close it again unless held. Prepared statements are
 * cached by their SQL text until Close. Any failed statement goes to ReportFailure, which shows a
 * message and closes, so later calls find m_bOpen cleared and return early. CScanTransaction wraps
 * a scan in a single begin and commit.
 */
#include "library/ModelDatabase.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <memory>
#include <optional>
#include <utility>

#include "foundation/ApplicationValues.h"
#include "foundation/PathUtils.h"
#include "foundation/Prompt.h"
#include "foundation/TextFormat.h"
#include "library/CatalogQueries.h"
#include "library/ModelCatalogEntry.h"
#include "library/PictureCatalogEntry.h"
#include "library/TextureCatalogEntry.h"
#include "objects/LibraryCatalog.h"
#include "platform/db/JetImport.h"
#include "platform/db/SqliteDatabase.h"
#include "platform/db/SqliteStatement.h"

namespace {

constexpr const char* kConnectErrorFormat = "Connect Database error!\r\nmessage:%s";
constexpr const char* kStatementErrorFormat = "Database error!\r\nmessage:%s";
// A model's row key drops the file name's extension and its dot.
constexpr std::size_t kModelExtensionLength = 4;

// A missing column and a NULL value both give an empty string.
std::string TextOf(const pdb::CSqliteRow& row, std::string_view column) {
    const std::optional<std::string>* value = row.Find(column);
    return value != nullptr && value->has_value() ? **value : std::string();
}

// Text columns reach an entry or a cost item only when they hold a value.
void CopyTextIfSet(const pdb::CSqliteRow& row, std::string_view column, std::string& out) {
    const std::optional<std::string>* value = row.Find(column);
    if (value != nullptr && value->has_value()) {
        out = **value;
    }
}

// from_chars leaves 0 when the text is empty or does not start with a number, and stops at the
// first character it cannot use: "12.5abc" reads as 12.5, and "3.7" read as an int gives 3.
// Leading spaces or a '+' also give 0.
template <typename Number>
Number NumberOf(const pdb::CSqliteRow& row, std::string_view column) {
    Number number = 0;
    const std::string text = TextOf(row, column);
    std::from_chars(text.data(), text.data() + text.size(), number);
    return number;
}

float FloatOf(const pdb::CSqliteRow& row, std::string_view column) {
    return NumberOf<float>(row, column);
}

int IntOf(const pdb::CSqliteRow& row, std::string_view column) {
    return NumberOf<int>(row, column);
}

// Wraps the text, with its single quotes doubled as DoubleSingleQuotes returns them, so that it
// stands as one SQL string literal in the statement text.
std::string Quoted(std::string_view text) {
    return "'" + pdb::DoubleSingleQuotes(text) + "'";
}

// A size or price from a damaged file may be NaN or infinite, which no
// number column should hold: it is stored as 0. The number goes in as the
// text "%f" makes of it, and the insert casts it to real, so that SQLite
// reads the very digits a number in the statement's text would have had.
std::optional<std::string> StoredNumber(double value) {
    // For example, 12.5 is stored as "12.500000" and NaN as "0.000000".
    return FormatString("%f", std::isfinite(value) ? value : 0.0);
}

// The inserts of a new row; Rate (and a picture's reserved columns) start
// at 0.
constexpr const char* kInsertModelRow =
    "insert into QVXModels values(?,?,cast(? as real),cast(? as real),cast(? as real),"
    "cast(? as real),?,?, 0,?)";
constexpr const char* kInsertTextureRow =
    "insert into Maps values(?,?,cast(? as real),cast(? as real),cast(? as real),?,?,0,?)";
constexpr const char* kInsertPictureRow =
    "insert into TMaps values(?,?,cast(? as real),cast(? as real),cast(? as real),?,?,0,0,0,?)";

// An exchange sort, highest rate first. The return is max(count - 1, 0) on either path, and 0 when
// the database is closed, in which case the list is left as it is. Equal rates can change order:
// [1a,1b,2] becomes [2,1b,1a].
template <typename Entry>
int SortByRate(bool open, CatalogEntryList& list) {
    if (!open) {
        return 0;
    }
    const int count = static_cast<int>(list.size());
    const auto rate = [&](int index) { return static_cast<const Entry*>(list[index].get())->rate; };
    // The exchanges move nothing in a list already highest first, as a
    // freshly scanned folder's of unrated entries is: its n^2 / 2 comparisons
    // are skipped.
    const auto higher = [](const std::shared_ptr<void>& a, const std::shared_ptr<void>& b) {
        return static_cast<const Entry*>(a.get())->rate > static_cast<const Entry*>(b.get())->rate;
    };
    if (std::is_sorted(list.begin(), list.end(), higher)) {
        return std::max(count - 1, 0);
    }
    int i = 0;
    for (; i < count - 1; ++i) {
        for (int j = i + 1; j < count; ++j) {
            if (rate(i) < rate(j)) {
                std::swap(list[i], list[j]);
            }
        }
    }
    return i;
}

}  // namespace

CModelDatabase::CModelDatabase() = default;

CModelDatabase::~CModelDatabase() {
    // The destructor closes the connection, releasing the cached statements with it.
    Close();
}

int CModelDatabase::Open(const std::string& path) {
    // Closing first means a reopen drops the previous connection's statements and transaction
    // flag.
    Close();
    m_connection = std::make_unique<pdb::CSqliteDatabase>();
    std::string error;
    // With the error_code overloads, a filesystem error counts as "does not exist" instead of
    // throwing.
    std::error_code ec;
    // For example, "Lib.db" gives "Lib.mdb". An import happens only when the two paths differ, the
    // SQLite file is absent and the .mdb file exists. After a failure here or in Open below,
    // m_bOpen stays 0.
    const std::string jetPath = ChangePathExtension(path, "mdb");
    if (jetPath != path && !std::filesystem::exists(path, ec) &&
        std::filesystem::exists(jetPath, ec) && !pdb::ImportJetDatabase(jetPath, path, error)) {
        ShowMessage(FormatString(kConnectErrorFormat, error.c_str()), PromptButtons::Ok,
                    PromptIcon::Error);
        return 0;
    }
    if (!m_connection->Open(path)) {
        ShowMessage(FormatString(kConnectErrorFormat, m_connection->GetErrorText().c_str()),
                    PromptButtons::Ok, PromptIcon::Error);
        return 0;
    }
    m_bOpen = 1;
    return 1;
}

void CModelDatabase::Close() {
    if (m_bOpen) {
        // The cached statements belong to this connection, so they are released before it closes.
        m_statements.clear();
        m_connection->Close();
        m_bOpen = 0;
        m_inScanTransaction = false;
    }
}

void CModelDatabase::ReportFailure() {
    // The error text is read before the other overload closes the connection.
    ReportFailure(m_connection->GetErrorText());
}

void CModelDatabase::ReportFailure(const std::string& reason) {
    ShowMessage(FormatString(kStatementErrorFormat, reason.c_str()), PromptButtons::Ok,
                PromptIcon::Error);
    // The rows a scan wrote before the failure stay, as they would have one
    // statement at a time; closing would roll them back.
    if (m_inScanTransaction) {
        m_inScanTransaction = false;
        m_connection->Execute("commit");
    }
    Close();
}

CModelDatabase::CScanTransaction::CScanTransaction(CModelDatabase& database)
    : m_database(database) {
    // On a closed database, or inside a scan that has already begun, nothing is started and
    // m_began stays false, so only the outermost object commits.
    if (!m_database.m_bOpen || m_database.m_inScanTransaction) {
        return;
    }
    if (!m_database.m_connection->Execute("begin")) {
        m_database.ReportFailure();
        return;
    }
    m_began = true;
    m_database.m_inScanTransaction = true;
}

CModelDatabase::CScanTransaction::~CScanTransaction() {
    // If ReportFailure has already committed and cleared the flag, the destructor does nothing.
    if (!m_began || !m_database.m_inScanTransaction) {
        return;
    }
    m_database.m_inScanTransaction = false;
    if (m_database.m_bOpen && !m_database.m_connection->Execute("commit")) {
        m_database.ReportFailure();
    }
}

pdb::CSqliteStatement* CModelDatabase::CachedStatement(std::string_view sql) {
    const auto kept = m_statements.find(sql);
    if (kept != m_statements.end()) {
        return kept->second.get();
    }
    auto statement = std::make_unique<pdb::CSqliteStatement>();
    // A statement that fails to prepare is not cached, so the next call with the same SQL prepares
    // it again; the caller reports the failure.
    if (!statement->Prepare(*m_connection, sql)) {
        return nullptr;
    }
    return m_statements.emplace(std::string(sql), std::move(statement)).first->second.get();
}

bool CModelDatabase::ReadFirstRow(const char* selectSql, std::string_view key,
                                  const RowHandler& onRow, bool* found) {
    bool any = false;
    pdb::CSqliteStatement* select = CachedStatement(selectSql);
    const bool ran =
        select != nullptr && select->Run({std::string(key)}, [&](const pdb::CSqliteRow& row) {
            onRow(row);
            any = true;
            // Returning false stops the run after the first row.
            return false;
        });
    // A failure is reported, which closes the database, and *found is then left untouched.
    if (!ran) {
        ReportFailure();
        return false;
    }
    if (found != nullptr) {
        *found = any;
    }
    return true;
}

bool CModelDatabase::RunStatement(const std::string& sql) {
    if (!m_connection->Execute(sql)) {
        ReportFailure();
        return false;
    }
    return true;
}

bool CModelDatabase::RunStatement(const std::string& sql, const StatementValues& values) {
    pdb::CSqliteStatement* statement = CachedStatement(sql);
    if (statement == nullptr || !statement->Run(values)) {
        ReportFailure();
        return false;
    }
    return true;
}

// For example, "sofa.xyz" gives "sofa"; a name of four characters or fewer gives an empty key.
std::string CModelDatabase::GetModelRowKey(std::string_view path) {
    std::string name = GetPathFileName(path);
    if (name.size() <= kModelExtensionLength) {
        return std::string();
    }
    name.resize(name.size() - kModelExtensionLength);
    return name;
}

// Textures and pictures are keyed by the whole file name, extension included.
std::string CModelDatabase::GetFileRowKey(std::string_view path) {
    return GetPathFileName(path);
}

void CModelDatabase::SyncModelEntry(ModelCatalogEntry& entry) {
    if (!m_bOpen) {
        return;
    }
    const std::string key = GetModelRowKey(entry.filePath);
    bool found = false;
    // A row is inserted only when the read succeeded and found nothing; a failed read has closed
    // the database and inserts nothing.
    if (ReadFirstRow(
            kSelectModelRow, key, [&](const pdb::CSqliteRow& row) { ReadModelRow(row, entry); },
            &found) &&
        !found) {
        InsertModelRow(key, entry);
    }
}

void CModelDatabase::SyncTextureEntry(TextureCatalogEntry& entry) {
    if (!m_bOpen) {
        return;
    }
    const std::string key = GetFileRowKey(entry.filePath);
    bool found = false;
    if (ReadFirstRow(
            kSelectTextureRow, key, [&](const pdb::CSqliteRow& row) { ReadTextureRow(row, entry); },
            &found) &&
        !found) {
        InsertTextureRow(key, entry);
    }
}

void CModelDatabase::SyncPictureEntry(PictureCatalogEntry& entry) {
    if (!m_bOpen) {
        return;
    }
    const std::string key = GetFileRowKey(entry.filePath);
    bool found = false;
    if (ReadFirstRow(
            kSelectPictureRow, key, [&](const pdb::CSqliteRow& row) { ReadPictureRow(row, entry); },
            &found) &&
        !found) {
        InsertPictureRow(key, entry);
    }
}

// Name is never NULL, however empty.
void CModelDatabase::InsertModelRow(const std::string& key, const ModelCatalogEntry& entry) {
    RunStatement(kInsertModelRow, {key, entry.name, StoredNumber(entry.width),
                                   StoredNumber(entry.depth), StoredNumber(entry.height),
                                   StoredNumber(entry.price), TextOrNull(entry.description),
                                   TextOrNull(entry.serialNumber), TextOrNull(entry.vendor)});
}

void CModelDatabase::InsertTextureRow(const std::string& key, const TextureCatalogEntry& entry) {
    RunStatement(kInsertTextureRow,
                 {key, entry.name, StoredNumber(entry.width), StoredNumber(entry.height),
                  StoredNumber(entry.price), TextOrNull(entry.description),
                  TextOrNull(entry.serialNumber), TextOrNull(entry.vendor)});
}

void CModelDatabase::InsertPictureRow(const std::string& key, const PictureCatalogEntry& entry) {
    RunStatement(kInsertPictureRow,
                 {key, entry.name, StoredNumber(entry.width), StoredNumber(entry.height),
                  StoredNumber(entry.price), TextOrNull(entry.description),
                  TextOrNull(entry.serialNumber), TextOrNull(entry.vendor)});
}

// Every field is overwritten, and a missing or NULL column gives an empty string or 0.
void CModelDatabase::ReadModelRow(const pdb::CSqliteRow& row, ModelCatalogEntry& entry) {
    entry.name = TextOf(row, "Name");
    entry.width = FloatOf(row, "Width");
    entry.depth = FloatOf(row, "Depth");
    entry.height = FloatOf(row, "Height");
    entry.price = FloatOf(row, "Price");
    entry.description = TextOf(row, "Description");
    entry.serialNumber = TextOf(row, "SerialNo");
    entry.rate = IntOf(row, "Rate");
    entry.vendor = TextOf(row, "Vender");
}

void CModelDatabase::ReadTextureRow(const pdb::CSqliteRow& row, TextureCatalogEntry& entry) {
    entry.name = TextOf(row, "Name");
    // A texture without a stored size keeps the one its file gave.
    if (const float width = FloatOf(row, "Width"); width > 0) {
        entry.width = width;
    }
    if (const float height = FloatOf(row, "Height"); height > 0) {
        entry.height = height;
    }
    entry.price = FloatOf(row, "Price");
    entry.description = TextOf(row, "Description");
    entry.serialNumber = TextOf(row, "SerialNo");
    entry.vendor = TextOf(row, "Vender");
    entry.rate = IntOf(row, "Rate");
}

void CModelDatabase::ReadPictureRow(const pdb::CSqliteRow& row, PictureCatalogEntry& entry) {
    entry.name = TextOf(row, "Name");
    entry.width = FloatOf(row, "Width");
    entry.height = FloatOf(row, "Height");
    entry.price = FloatOf(row, "Price");
    // Unlike models and textures, a picture keeps its own description when the row's is NULL.
    CopyTextIfSet(row, "Description", entry.description);
    entry.serialNumber = TextOf(row, "SerialNo");
    entry.vendor = TextOf(row, "Vender");
    entry.rate = IntOf(row, "Rate");
}

// The name is quoted into the statement text rather than bound, and the rate goes in through %d;
// when no row has this file name, nothing changes.
void CModelDatabase::SetModelRate(const std::string& name, int rate) {
    if (m_bOpen) {
        RunStatement(FormatString("update QVXModels set Rate=%d where FileName=%s", rate,
                                  Quoted(name).c_str()));
    }
}

void CModelDatabase::SetPictureRate(const std::string& name, int rate) {
    if (m_bOpen) {
        RunStatement(
            FormatString("update TMaps set Rate=%d where FileName=%s", rate, Quoted(name).c_str()));
    }
}

void CModelDatabase::SetTextureRate(const std::string& name, int rate) {
    if (m_bOpen) {
        RunStatement(
            FormatString("update Maps set Rate=%d where FileName=%s", rate, Quoted(name).c_str()));
    }
}

int CModelDatabase::SortModelsByRate(CatalogEntryList& list) {
    return SortByRate<ModelCatalogEntry>(IsOpen(), list);
}

int CModelDatabase::SortPicturesByRate(CatalogEntryList& list) {
    return SortByRate<PictureCatalogEntry>(IsOpen(), list);
}

int CModelDatabase::SortTexturesByRate(CatalogEntryList& list) {
    return SortByRate<TextureCatalogEntry>(IsOpen(), list);
}

int CModelDatabase::LookupCostInfo(const char* selectSql, std::string_view key,
                                   const RowHandler& copy) {
    if (m_lookupsFailed) {
        return 0;
    }
    // opened records whether this call opened the file, so that only such a call closes it again.
    const bool opened = !m_bOpen;
    if (opened && !Open(CLibraryCatalog::GetCatalogFilePath(GetProgramFolder()))) {
        // A failure is remembered only while lookups are held; after that, every lookup returns 0
        // untried until HoldForCostLookups resets it. Without a hold, each lookup retries and can
        // show its message again.
        m_lookupsFailed = m_holdForLookups;
        return 0;
    }
    // A key with no row still returns 1 and leaves the item untouched.
    if (!ReadFirstRow(selectSql, key, copy, nullptr)) {
        m_lookupsFailed = m_holdForLookups;
        return 0;
    }
    if (opened && !m_holdForLookups) {
        Close();
    }
    return 1;
}

void CModelDatabase::HoldForCostLookups(bool held) {
    m_holdForLookups = held;
    m_lookupsFailed = false;
    // Releasing the hold closes the database even when it was opened elsewhere.
    if (!held) {
        Close();
    }
}

int CModelDatabase::LookupModelCostInfo(const std::string& key, CostItemRecord& item) {
    return LookupCostInfo(kSelectModelRow, key, [&](const pdb::CSqliteRow& row) {
        CopyTextIfSet(row, "SerialNo", item.serialNumber);
        CopyTextIfSet(row, "Vender", item.vendor);
        CopyTextIfSet(row, "Description", item.description);
    });
}

int CModelDatabase::LookupPictureCostInfo(const std::string& key, CostItemRecord& item) {
    return LookupCostInfo(kSelectPictureRow, key, [&](const pdb::CSqliteRow& row) {
        CopyTextIfSet(row, "SerialNo", item.serialNumber);
        CopyTextIfSet(row, "Vender", item.vendor);
        CopyTextIfSet(row, "Description", item.description);
    });
}

int CModelDatabase::LookupTextureCostInfo(const std::string& fileName, CostItemRecord& item) {
    // Width, height and price are always overwritten, becoming 0 for NULL, while the text fields
    // change only when the row holds them.
    return LookupCostInfo(kSelectTextureRow, fileName, [&](const pdb::CSqliteRow& row) {
        CopyTextIfSet(row, "Name", item.name);
        item.tileWidth = FloatOf(row, "Width");
        item.tileHeight = FloatOf(row, "Height");
        CopyTextIfSet(row, "SerialNo", item.serialNumber);
        item.unitPrice = FloatOf(row, "Price");
        CopyTextIfSet(row, "Vender", item.vendor);
        CopyTextIfSet(row, "Description", item.description);
    });
}
