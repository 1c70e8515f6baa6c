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
        using Entry = const WorkbookModule* (*)();
        auto entry = reinterpret_cast<Entry>(
            pmod::FindModuleEntry(kWorkbookModuleFile, kWorkbookModuleEntry, &result.error));
        const WorkbookModule* module = entry != nullptr ? entry() : nullptr;
        if (entry != nullptr && (module == nullptr || module->version != kWorkbookModuleVersion)) {
            module = nullptr;
            result.error = std::string(kWorkbookModuleFile) + " 的版本與程式不符";
        }
        result.module = module;
        if (module == nullptr) {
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
