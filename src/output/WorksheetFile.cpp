/*
 * Keeps a table as an in-memory vector of row strings, each row being its cells quoted and joined
 * by a separator. The constructor picks text or workbook from the path's extension and calls Open.
 * AddHeaders, AddRow and DeleteSheet edit m_rows and commit unless BeginTransaction came first.
 * Commit writes the whole table, either as Big5 lines through AtomicFileWriter or as a workbook
 * through WriteWorkbookFile. SplitRow and JoinRow convert between row strings and cells, and
 * m_append records whether the table already holds content a header should be merged into.
 */
#include "output/WorksheetFile.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "foundation/TextFormat.h"
#include "output/WorkbookFile.h"
#include "platform/fs/AtomicFileWriter.h"
#include "platform/fs/RegularFile.h"
#include "platform/text/AsciiCase.h"
#include "platform/text/Cp950.h"

namespace {

constexpr std::string_view kWorkbookExtension = ".xlsx";
// Cells are joined by a text no estimate holds, so a comma or a full stop in a
// name stays inside its cell.
constexpr const char* kWorkbookSeparator = ",;.?";

const std::vector<std::string>& EstimateFieldNames() {
    static const std::vector<std::string> names = {"編號", "品名", "內容",     "數量",
                                                   "單位", "單價", "金額(元)", "備註"};
    return names;
}

bool IsWorkbookPath(const std::string& path) {
    // The suffix test ignores ASCII case, so "A.XLSX" counts; a path shorter than ".xlsx" never
    // does.
    return path.size() >= kWorkbookExtension.size() &&
           text::EqualsIgnoreAsciiCase(
               std::string_view(path).substr(path.size() - kWorkbookExtension.size()),
               kWorkbookExtension);
}

// Lines as a text-mode read gives them: a CR before the LF goes with it, a
// last line without an LF still counts.
std::vector<std::string_view> SplitLines(std::string_view bytes) {
    std::vector<std::string_view> lines;
    while (!bytes.empty()) {
        const std::size_t end = bytes.find('\n');
        std::string_view line = bytes.substr(0, end);
        if (end != std::string_view::npos && !line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        lines.push_back(line);
        if (end == std::string_view::npos)
            break;
        bytes.remove_prefix(end + 1);
    }
    return lines;
}

std::vector<std::string> SplitAt(std::string_view text, std::string_view delimiter) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t found = text.find(delimiter); found != std::string_view::npos;
         found = text.find(delimiter, start)) {
        parts.emplace_back(text.substr(start, found - start));
        start = found + delimiter.size();
    }
    parts.emplace_back(text.substr(start));
    return parts;
}

}  // namespace

CWorksheetFile::CWorksheetFile(std::string path, std::string sheetOrSeparator, bool backup)
    : m_workbook(IsWorkbookPath(path)), m_path(std::move(path)) {
    if (m_workbook) {
        m_sheetName = FitWorkbookSheetName(sheetOrSeparator);
        m_separator = kWorkbookSeparator;
    } else {
        m_separator = std::move(sheetOrSeparator);
    }
    // A workbook is never read, so only a text file has rows to keep. A
    // failed copy is not retried.
    if (Open() && backup && m_append)
        WriteText(m_path + ".bak");
}

bool CWorksheetFile::Open() {
    if (m_workbook) {
        // A workbook is never read: it always opens with the eight fixed field names and its
        // current row set to 1.
        m_fieldNames = EstimateFieldNames();
        m_totalColumns = static_cast<int>(m_fieldNames.size());
        m_currentRow = 1;
        return true;
    }
    return OpenText();
}

bool CWorksheetFile::OpenText() {
    m_rows.clear();
    m_totalColumns = 0;
    m_append = false;
    // A failed read leaves the table empty with m_append false; each line read is decoded from
    // code page 950.
    const pfs::Result<std::string> bytes = pfs::ReadWholeFile(m_path, pfs::kTextFileLimit);
    if (!bytes) {
        m_lastError = "Error in opening file\n";
        return false;
    }
    for (std::string_view line : SplitLines(bytes.Value()))
        m_rows.push_back(text::Cp950ToUtf8Lenient(line));
    for (const std::string& row : m_rows)
        m_totalColumns = std::max(m_totalColumns, static_cast<int>(SplitRow(row).size()));
    m_append = m_totalColumns != 0;
    return true;
}

bool CWorksheetFile::DeleteSheet() {
    // Each DeleteSheet overload forwards to the other when the table kind does not match, so a
    // text table is emptied and committed, while a workbook only loses its rows in memory.
    if (m_workbook)
        return DeleteSheet(m_sheetName);
    m_rows.clear();
    m_totalColumns = 0;
    m_append = false;
    return CommitUnlessInTransaction();
}

// A workbook is written anew at each commit and holds only its one sheet, so
// emptying the rows is all there is to do; the field names stay.
bool CWorksheetFile::DeleteSheet(const std::string& /*sheetName*/) {
    if (!m_workbook)
        return DeleteSheet();
    m_rows.clear();
    return true;
}

void CWorksheetFile::BeginTransaction() {
    m_transaction = true;
}

bool CWorksheetFile::AddHeaders(const std::vector<std::string>& cells, bool replace) {
    // Without existing content, or with replace, the cells become row 1: replacing it, or appended
    // as row 1 when the table is empty.
    if (!m_append || replace)
        return AddRow(cells, 1, true);
    std::vector<std::string> header;
    if (!m_rows.empty())
        header = SplitRow(m_rows.front());
    // Duplicate header fields are refused only for a workbook; a text table accepts them.
    if (m_workbook) {
        for (const std::string& cell : cells) {
            if (std::find(header.begin(), header.end(), cell) != header.end()) {
                m_lastError = FormatString("Duplicate header row field:%s\n", cell.c_str());
                return false;
            }
        }
    }
    header.insert(header.end(), cells.begin(), cells.end());
    if (!AddRow(header, 1, true)) {
        m_lastError = "Problems with adding headers\n";
        return false;
    }
    // A merged header can be wider than any row, so the column count grows with it.
    m_totalColumns = std::max(m_totalColumns, static_cast<int>(header.size()));
    return true;
}

bool CWorksheetFile::AddRow(const std::vector<std::string>& cells, int row, bool replace) {
    std::string text = JoinRow(cells);
    const int totalRows = GetTotalRows();
    // For example, with 3 rows, AddRow(cells, 5) adds an empty row 4 and then the cells as row 5.
    // Row 0 or a negative row appends at the end, since the filler loop never runs.
    if (row >= 1 && row <= totalRows) {
        if (replace)
            m_rows[row - 1] = std::move(text);
        else
            m_rows.insert(m_rows.begin() + (row - 1), std::move(text));
    } else {
        for (int filler = totalRows + 1; filler < row; ++filler)
            m_rows.push_back(EmptyRow());
        m_rows.push_back(std::move(text));
    }
    return CommitUnlessInTransaction();
}

bool CWorksheetFile::ReadRow(std::vector<std::string>& cells, int row) {
    if (row == 0)
        row = m_currentRow;
    // On failure, both the current row and the cells are left as they were.
    if (row < 1 || row > GetTotalRows()) {
        m_lastError = "Desired row is greater than total number of rows in spreadsheet\n";
        return false;
    }
    m_currentRow = row + 1;
    cells = SplitRow(m_rows[row - 1]);
    return true;
}

bool CWorksheetFile::Commit() {
    // The transaction ends even when the write fails.
    m_transaction = false;
    const bool written = m_workbook ? WriteWorkbook() : WriteText(m_path);
    if (!written)
        m_lastError = "Error writing file\n";
    return written;
}

std::vector<std::string> CWorksheetFile::SplitRow(std::string_view text) const {
    // With separator ",", the row "\"a\",\"b\"" splits on "\",\"" into "\"a" and "b\"", and
    // trimming the outer quotes gives a and b. An unquoted "a,b" splits on the bare separator.
    const std::string quotedSeparator = "\"" + m_separator + "\"";
    if (text.find(quotedSeparator) != std::string_view::npos) {
        std::vector<std::string> cells = SplitAt(text, quotedSeparator);
        // SplitAt always returns at least one part, so front() and back() always exist.
        if (!cells.front().empty() && cells.front().front() == '"')
            cells.front().erase(0, 1);
        if (!cells.back().empty() && cells.back().back() == '"')
            cells.back().pop_back();
        return cells;
    }
    if (!m_separator.empty() && text.find(m_separator) != std::string_view::npos)
        return SplitAt(text, m_separator);
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"')
        text = text.substr(1, text.size() - 2);
    return {std::string(text)};
}

std::string CWorksheetFile::JoinRow(const std::vector<std::string>& cells) const {
    // With ";", the cells a and b give "\"a\";\"b\""; no cells give an empty string.
    std::string text;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i != 0)
            text += m_separator;
        text += '"';
        text += cells[i];
        text += '"';
    }
    return text;
}

std::string CWorksheetFile::EmptyRow() const {
    // A workbook cell needs a blank to exist at all.
    return JoinRow(std::vector<std::string>(m_totalColumns, m_workbook ? " " : ""));
}

bool CWorksheetFile::CommitUnlessInTransaction() {
    // Inside a transaction this reports success without writing anything.
    return m_transaction || Commit();
}

bool CWorksheetFile::WriteText(const std::string& path) const {
    pfs::AtomicFileWriter writer(path);
    for (const std::string& row : m_rows) {
        // The file is Big5 like the program's other text files.
        const std::optional<std::string> bytes = text::Utf8ToCp950(row);
        if (!bytes)
            return false;
        writer.Write(*bytes);
        // Every row, the last one included, ends in CRLF.
        writer.Write("\r\n");
    }
    // The file is committed only after every row has converted, so any failed conversion returns
    // before the commit.
    return writer.Commit().Ok();
}

bool CWorksheetFile::WriteWorkbook() {
    // The first row names the columns; the table's own row 1 is its title.
    WorkbookRows sheet;
    // The field names take the place of row 1, so the sheet has as many rows as the table.
    sheet.reserve(m_rows.size());
    sheet.push_back(m_fieldNames);
    for (std::size_t g = 1; g < m_rows.size(); ++g)
        sheet.push_back(SplitRow(m_rows[g]));
    if (!WriteWorkbookFile(m_path, m_sheetName, sheet).Ok())
        return false;
    // After a successful write the table counts as having content, so a later AddHeaders merges
    // with the field names, and the column count returns to eight.
    m_append = true;
    m_totalColumns = static_cast<int>(m_fieldNames.size());
    return true;
}
