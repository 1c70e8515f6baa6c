/*
 * Wraps one SQLite connection behind calls that return a bool and keep the failure text, prefixed
 * with the file's path, in the connection. Open checks the path, opens the file and reads the
 * schema once. Execute, Query and ExecuteWithValues then run text through sqlite3_exec or through
 * a statement compiled by Prepare. Every failure goes through Fail, which also records whether
 * SQLite refused a row for a unique or primary key. Query hands out rows as one CSqliteRow, whose
 * column names are fixed when it is built and whose values are replaced for each row;
 * CSqliteStatement, a friend, reuses Prepare and Fail.
 */
#include "platform/db/SqliteDatabase.h"

#include <sqlite3.h>

#include <filesystem>
#include <memory>
#include <utility>

#include "platform/text/AsciiCase.h"

namespace pdb {

namespace {

// Milliseconds a statement waits on a lock held by another connection before SQLite gives up with
// a busy error.
constexpr int kBusyTimeoutMs = 5000;

// Lets a unique_ptr finalize a compiled statement on every return path of Query and
// ExecuteWithValues, early failures included.
struct StatementDeleter {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using StatementPtr = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

}  // namespace

// Values start as empty optionals, one per name, so any index below the name count is valid.
// m_names is declared first, so its size is ready when m_values is built.
CSqliteRow::CSqliteRow(std::vector<std::string> columnNames)
    : m_names(std::move(columnNames)), m_values(m_names.size()) {}

// A linear search that returns the first match, so with duplicate names (two columns called id in
// a join) the leftmost wins. The pointer refers into the row and shows the next row's value once
// the row is refilled.
const std::optional<std::string>* CSqliteRow::Find(std::string_view columnName) const {
    for (std::size_t i = 0; i < m_names.size(); ++i) {
        if (text::EqualsIgnoreAsciiCase(m_names[i], columnName)) {
            return &m_values[i];
        }
    }
    return nullptr;
}

// There is no bounds check: column must be below the name count given to the constructor.
void CSqliteRow::SetValue(int column, std::optional<std::string> value) {
    m_values[column] = std::move(value);
}

CSqliteDatabase::~CSqliteDatabase() {
    Close();
}

bool CSqliteDatabase::Open(const std::string& path, OpenMode mode) {
    Close();
    m_error.clear();
    // Kept before any check so that every later Fail message can name the file.
    m_path = path;
    // A device or FIFO in the catalogue's place would hang or feed SQLite
    // without end.
    std::error_code ec;
    // The error_code overload does not throw. A missing path falls through either way to SQLite,
    // which creates it in kCreate mode or fails in kExisting mode.
    const auto status = std::filesystem::status(path, ec);
    if (!ec && std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
        m_error = "「" + path + "」不是一般檔案，無法開啟資料庫。";
        return false;
    }
    // The connection is always read-write; kExisting differs only in leaving out
    // SQLITE_OPEN_CREATE, so a missing file fails to open.
    int flags = SQLITE_OPEN_READWRITE;
    if (mode == OpenMode::kCreate) {
        flags |= SQLITE_OPEN_CREATE;
    }
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(path.c_str(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        // sqlite3_open_v2 can leave db null when it cannot allocate a handle; then only the result
        // code has a text.
        m_error = "「" + path + "」：" + (db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
        // A handle is often returned even when the open fails and must still be closed;
        // sqlite3_close accepts null.
        sqlite3_close(db);
        return false;
    }
    m_db = db;
    sqlite3_busy_timeout(m_db, kBusyTimeoutMs);
    // SQLite reads the file lazily: touch the schema now so that a file that
    // is no database fails here rather than at the first statement.
    if (!Execute("select count(*) from sqlite_master")) {
        // Close clears the handle so IsOpen turns false; the schema error is put back last so it
        // is what GetErrorText shows.
        const std::string error = m_error;
        Close();
        m_error = error;
        return false;
    }
    return true;
}

void CSqliteDatabase::Close() {
    if (m_db != nullptr) {
        // The _v2 form defers the real close until outstanding statements, such as a live
        // CSqliteStatement, are finalized, rather than failing while they exist.
        sqlite3_close_v2(m_db);
        m_db = nullptr;
    }
}

// Always returns false, so callers can write return Fail(...). Each failure overwrites
// m_uniqueConflict; the default code 0 matches neither constraint code.
bool CSqliteDatabase::Fail(std::string_view what, int code) {
    m_error = "「" + m_path + "」：" + std::string(what);
    m_uniqueConflict = code == SQLITE_CONSTRAINT_UNIQUE || code == SQLITE_CONSTRAINT_PRIMARYKEY;
    return false;
}

bool CSqliteDatabase::Prepare(std::string_view sql, sqlite3_stmt** statement) {
    *statement = nullptr;
    if (m_db == nullptr) {
        return Fail("資料庫沒有開啟。");
    }
    // Passing the byte length lets sql be a view that is not NUL-terminated.
    if (sqlite3_prepare_v2(m_db, sql.data(), static_cast<int>(sql.size()), statement, nullptr) !=
        SQLITE_OK) {
        return Fail(sqlite3_errmsg(m_db));
    }
    return true;
}

bool CSqliteDatabase::Execute(std::string_view sql) {
    if (m_db == nullptr) {
        return Fail("資料庫沒有開啟。");
    }
    // sqlite3_exec needs a NUL-terminated text, which a string_view does not promise. It runs the
    // statements one after another and stops at the first that fails.
    const std::string text(sql);
    char* message = nullptr;
    if (sqlite3_exec(m_db, text.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
        // A message from sqlite3_exec is allocated by SQLite and released with sqlite3_free; the
        // connection's message is the fallback when none was given.
        const std::string error = message != nullptr ? message : sqlite3_errmsg(m_db);
        sqlite3_free(message);
        return Fail(error, sqlite3_extended_errcode(m_db));
    }
    return true;
}

bool CSqliteDatabase::Query(std::string_view sql,
                            const std::function<bool(const CSqliteRow&)>& onRow) {
    sqlite3_stmt* raw = nullptr;
    if (!Prepare(sql, &raw)) {
        return false;
    }
    StatementPtr statement(raw);
    if (statement == nullptr) {
        return true;  // only white space or a comment
    }
    // Names are read once before stepping, since one compiled statement yields the same columns
    // for every row.
    const int columns = sqlite3_column_count(statement.get());
    std::vector<std::string> names;
    names.reserve(columns);
    for (int i = 0; i < columns; ++i) {
        const char* name = sqlite3_column_name(statement.get(), i);
        names.emplace_back(name != nullptr ? name : "");
    }
    // One row object is refilled at each step, so onRow must copy any value it keeps beyond its
    // own call.
    CSqliteRow row(std::move(names));
    for (;;) {
        const int rc = sqlite3_step(statement.get());
        if (rc == SQLITE_DONE) {
            return true;
        }
        if (rc != SQLITE_ROW) {
            return Fail(sqlite3_errmsg(m_db));
        }
        for (int i = 0; i < columns; ++i) {
            // NULL is tested first so that it stays apart from an empty text, which would also
            // arrive as an empty string.
            if (sqlite3_column_type(statement.get(), i) == SQLITE_NULL) {
                row.SetValue(i, std::nullopt);
                continue;
            }
            // Non-text values come back in SQLite's text conversion. The byte count is read after
            // the text call, and it keeps values with embedded zero bytes whole.
            const auto* value =
                reinterpret_cast<const char*>(sqlite3_column_text(statement.get(), i));
            const int length = sqlite3_column_bytes(statement.get(), i);
            row.SetValue(
                i, std::string(value != nullptr ? value : "", static_cast<std::size_t>(length)));
        }
        // Stopping early counts as success; StatementPtr finalizes the statement on return.
        if (!onRow(row)) {
            return true;
        }
    }
}

bool CSqliteDatabase::ExecuteWithValues(std::string_view sql,
                                        const std::vector<std::optional<std::string>>& values) {
    sqlite3_stmt* raw = nullptr;
    if (!Prepare(sql, &raw)) {
        return false;
    }
    StatementPtr statement(raw);
    // Unlike in Query, text with nothing to run is an error here, because values were meant to be
    // bound.
    if (statement == nullptr) {
        return Fail("沒有可執行的 SQL 指令。");
    }
    // The counts must match exactly: insert into t values(?, ?) given three values fails before
    // anything is bound.
    if (sqlite3_bind_parameter_count(statement.get()) != static_cast<int>(values.size())) {
        return Fail("SQL 指令的參數個數與給定的值不符。");
    }
    for (std::size_t i = 0; i < values.size(); ++i) {
        // SQLite numbers parameters from 1.
        const int index = static_cast<int>(i) + 1;
        const int rc =
            values[i] ? sqlite3_bind_text(statement.get(), index, values[i]->data(),
                                          static_cast<int>(values[i]->size()), SQLITE_TRANSIENT)
                      : sqlite3_bind_null(statement.get(), index);
        if (rc != SQLITE_OK) {
            return Fail(sqlite3_errmsg(m_db));
        }
    }
    // Rows a statement returns are stepped through and dropped until SQLite reports done or an
    // error.
    int rc = SQLITE_ROW;
    while (rc == SQLITE_ROW) {
        rc = sqlite3_step(statement.get());
    }
    // The extended code lets an insert refused by a unique index or primary key set
    // IsUniqueConflict.
    return rc == SQLITE_DONE || Fail(sqlite3_errmsg(m_db), sqlite3_extended_errcode(m_db));
}

// Doubles each single quote and changes nothing else: it's becomes it''s. The enclosing quotes are
// left to the caller.
std::string DoubleSingleQuotes(std::string_view text) {
    std::string doubled;
    doubled.reserve(text.size());
    for (const char c : text) {
        doubled += c;
        if (c == '\'') {
            doubled += '\'';
        }
    }
    return doubled;
}

}  // namespace pdb
