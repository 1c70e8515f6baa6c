// The entry of the workbook module: the one symbol the program looks up.

#include "platform/workbook/WorkbookModule.h"

namespace {

constexpr workbook::WorkbookModule kModule{workbook::kWorkbookModuleVersion,
                                           workbook::WriteXlsxWorkbook};

}  // namespace

extern "C" __attribute__((visibility("default"))) const workbook::WorkbookModule*
velmora_workbook_module() {
    return &kModule;
}
