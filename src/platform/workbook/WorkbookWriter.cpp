/*
 * Forwards workbook writing to the workbook module, which is opened by the first write and kept,
 * along with any failure, for the rest of the run.
 */
#include "platform/workbook/WorkbookWriter.h"

#include "platform/module/ProgramModule.h"
#include "platform/workbook/WorkbookModule.h"

namespace workbook {

namespace {

const pmod::LoadedModule<WorkbookModule>& Loaded() {
    static const auto loaded = pmod::LoadModule<WorkbookModule>(
        kWorkbookModuleFile, kWorkbookModuleEntry, kWorkbookModuleVersion, "無法寫入試算表");
    return loaded;
}

}  // namespace

bool WriteWorkbookThroughModule(const std::string& path, const std::string& sheetName,
                                const WorkbookRows& rows, std::string& error) {
    const auto& loaded = Loaded();
    // Without the module, error gets the message LoadModule built, and no file is touched.
    if (loaded.table == nullptr) {
        error = loaded.error;
        return false;
    }
    return loaded.table->write(path, sheetName, rows, error);
}

}  // namespace workbook
