#pragma once

#include <string>

#include "platform/workbook/XlsxWorkbook.h"

namespace workbook {

// WriteXlsxWorkbook as the program reaches it: through the workbook module,
// opened by the first workbook written; without the module it fails with
// the reason.
bool WriteWorkbookThroughModule(const std::string& path, const std::string& sheetName,
                                const WorkbookRows& rows, std::string& error);

}  // namespace workbook
