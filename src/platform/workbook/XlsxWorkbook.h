#pragma once

#include <string>
#include <vector>

namespace workbook {

// One sheet of text cells, row by row from the top left.
using WorkbookRows = std::vector<std::vector<std::string>>;

// Writes a new .xlsx workbook of one sheet holding the rows as string cells
// (UTF-8) to path; false, with the reason given, when the library refuses
// the sheet name, a cell or the file.
bool WriteXlsxWorkbook(const std::string& path, const std::string& sheetName,
                       const WorkbookRows& rows, std::string& reason);

}  // namespace workbook
