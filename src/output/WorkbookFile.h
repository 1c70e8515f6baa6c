#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/fs/Result.h"
#include "platform/workbook/XlsxWorkbook.h"

using WorkbookRows = workbook::WorkbookRows;

// Replaces the file at path with a new .xlsx workbook of one sheet holding
// the rows as string cells (UTF-8), or leaves it as it was. An empty cell
// stays blank. Sheet names follow the workbook rules: at most 31 characters,
// none of []:*?/\ and no apostrophe at either end.
pfs::Result<void> WriteWorkbookFile(const std::filesystem::path& path, const std::string& sheetName,
                                    const WorkbookRows& rows);

// The name cut to the 31 characters a workbook allows, on a character boundary.
std::string FitWorkbookSheetName(const std::string& name);
