#pragma once

#include <string>
#include <string_view>
#include <vector>

// A table of text cells kept as a delimited text file, or as the one sheet of
// an .xlsx workbook when the path ends in ".xlsx" (any case). Rows are held
// in memory, numbered from 1 with the header as row 1, each as its cells in
// double quotes joined by the separator; a commit writes the whole table.
//
// A workbook is rewritten whole at each commit. Its first row holds the
// estimate's eight field names and rows 2 onwards the table's rows 2
// onwards; the table's own row 1 is not written to it.
class CWorksheetFile {
public:
    // sheetOrSeparator is the sheet name of a workbook, the cell separator of
    // a text file. With backup, a text file that already has rows is copied
    // to the path with ".bak" appended before anything else happens.
    CWorksheetFile(std::string path, std::string sheetOrSeparator, bool backup);

    // Reads the table: a text file's rows, a workbook's field names (a
    // workbook is never read back).
    bool Open();

    // Empties the table; a text file is then written unless in a transaction.
    bool DeleteSheet();
    bool DeleteSheet(const std::string& sheetName);

    // Rows stay in memory until Commit.
    void BeginTransaction();

    // The cells become row 1; when the table had a header and replace is
    // off, they are appended to it instead.
    bool AddHeaders(const std::vector<std::string>& cells, bool replace);

    // Row 0 appends. A row within the table is replaced (replace) or the new
    // row goes before it; beyond the end, empty rows fill the gap.
    bool AddRow(const std::vector<std::string>& cells, int row = 0, bool replace = false);

    // The cells of the row, 0 meaning the current one; the current row then
    // moves past it.
    bool ReadRow(std::vector<std::string>& cells, int row = 0);

    // Writes the whole table; false with the last error set when it could not.
    bool Commit();

    const std::string& GetLastError() const { return m_lastError; }
    int GetTotalRows() const { return static_cast<int>(m_rows.size()); }
    int GetTotalColumns() const { return m_totalColumns; }

private:
    std::vector<std::string> SplitRow(std::string_view text) const;
    std::string JoinRow(const std::vector<std::string>& cells) const;
    std::string EmptyRow() const;
    bool CommitUnlessInTransaction();
    bool OpenText();
    bool WriteText(const std::string& path) const;
    bool WriteWorkbook();

    bool m_append = false;
    bool m_workbook = false;
    bool m_transaction = false;
    int m_currentRow = 1;
    int m_totalColumns = 0;
    std::string m_sheetName;
    std::string m_path;
    std::string m_separator;
    std::string m_lastError;
    // A workbook's column names.
    std::vector<std::string> m_fieldNames;
    std::vector<std::string> m_rows;
};
