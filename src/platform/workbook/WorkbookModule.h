#pragma once

#include <string>

#include "platform/workbook/XlsxWorkbook.h"

namespace workbook {

// What the workbook module, which holds libxlsxwriter (and the zip and
// crypto libraries it brings), gives the program. The version changes with
// this table, so a stale module beside a newer program is refused instead of
// called.
struct WorkbookModule {
    int version;
    bool (*write)(const std::string& path, const std::string& sheetName, const WorkbookRows& rows,
                  std::string& error);
};

inline constexpr int kWorkbookModuleVersion = 1;
inline constexpr char kWorkbookModuleFile[] = "libvelmora_workbook.so";
inline constexpr char kWorkbookModuleEntry[] = "velmora_workbook_module";

}  // namespace workbook
