#include "platform/workbook/WorkbookWriter.h"

#include "platform/module/ProgramModule.h"
#include "platform/workbook/WorkbookModule.h"

namespace workbook {

namespace {

struct LoadedWorkbookModule {
    const WorkbookModule* module = nullptr;
    std::string error;
};

const LoadedWorkbookModule& Loaded() {
    static const LoadedWorkbookModule loaded = [] {
        LoadedWorkbookModule result;
        result.module = pmod::OpenModuleTable<WorkbookModule>(
            kWorkbookModuleFile, kWorkbookModuleEntry, kWorkbookModuleVersion, &result.error);
        if (result.module == nullptr) {
            result.error = pmod::MissingModuleMessage("無法寫入試算表", result.error);
        }
        return result;
    }();
    return loaded;
}

}  // namespace

bool WriteWorkbookThroughModule(const std::string& path, const std::string& sheetName,
                                const WorkbookRows& rows, std::string& error) {
    const LoadedWorkbookModule& loaded = Loaded();
    if (loaded.module == nullptr) {
        error = loaded.error;
        return false;
    }
    return loaded.module->write(path, sheetName, rows, error);
}

}  // namespace workbook
