#include "output/WorkbookFile.h"

#include <memory>

#include <xlsxwriter.h>

#include "platform/fs/AtomicFileWriter.h"
#include "platform/fs/RegularFile.h"
#include "platform/fs/ScratchFile.h"
#include "platform/fs/ScratchNames.h"

namespace {

constexpr std::size_t kMaxSheetNameCharacters = 31;

struct WorkbookCloser {
    void operator()(lxw_workbook* workbook) const { workbook_close(workbook); }
};

pfs::Failure LibraryFailure(lxw_error error) {
    switch (error) {
        case LXW_ERROR_SHEETNAME_LENGTH_EXCEEDED:
        case LXW_ERROR_INVALID_SHEETNAME_CHARACTER:
        case LXW_ERROR_SHEETNAME_START_END_APOSTROPHE:
            return pfs::Failure{"試算表的工作表名稱不合規定。"};
        case LXW_ERROR_MAX_STRING_LENGTH_EXCEEDED:
            return pfs::Failure{"試算表的儲存格文字過長。"};
        case LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE:
            return pfs::Failure{"試算表的列數或欄數超出上限。"};
        default:
            return pfs::Failure{"無法寫入試算表。"};
    }
}

pfs::Result<void> WriteScratch(const std::string& scratch, const std::string& sheetName,
                               const WorkbookRows& rows) {
    std::unique_ptr<lxw_workbook, WorkbookCloser> workbook(workbook_new(scratch.c_str()));
    if (!workbook)
        return LibraryFailure(LXW_ERROR_CREATING_XLSX_FILE);
    // Checked first, as a refused name would otherwise only be warned about.
    if (const lxw_error error = workbook_validate_sheet_name(workbook.get(), sheetName.c_str());
        error != LXW_NO_ERROR)
        return LibraryFailure(error);
    lxw_worksheet* sheet = workbook_add_worksheet(workbook.get(), sheetName.c_str());
    if (sheet == nullptr)
        return LibraryFailure(LXW_ERROR_MEMORY_MALLOC_FAILED);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        for (std::size_t c = 0; c < rows[r].size(); ++c) {
            if (r > LXW_ROW_MAX - 1 || c > LXW_COL_MAX - 1)
                return LibraryFailure(LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE);
            const lxw_error error =
                worksheet_write_string(sheet, static_cast<lxw_row_t>(r), static_cast<lxw_col_t>(c),
                                       rows[r][c].c_str(), nullptr);
            if (error != LXW_NO_ERROR)
                return LibraryFailure(error);
        }
    }
    const lxw_error closed = workbook_close(workbook.release());
    if (closed != LXW_NO_ERROR)
        return LibraryFailure(closed);
    return {};
}

}  // namespace

pfs::Result<void> WriteWorkbookFile(const std::filesystem::path& path, const std::string& sheetName,
                                    const WorkbookRows& rows) {
    pfs::ScratchFile scratch(pfs::scratch_names::kSheet);
    if (scratch.Path().empty())
        return pfs::Failure{"無法建立暫存檔案。"};
    if (pfs::Result<void> written = WriteScratch(scratch.Path(), sheetName, rows); !written)
        return written;
    const pfs::Result<std::string> bytes =
        pfs::ReadWholeFile(scratch.Path(), pfs::kBinaryFileLimit);
    if (!bytes)
        return pfs::Failure{bytes.Error()};
    return pfs::WriteFileAtomically(path, bytes.Value());
}

std::string FitWorkbookSheetName(const std::string& name) {
    std::size_t characters = 0;
    for (std::size_t i = 0; i < name.size(); ++i) {
        // Continuation bytes belong to the character before them.
        if ((static_cast<unsigned char>(name[i]) & 0xC0) != 0x80 &&
            ++characters > kMaxSheetNameCharacters)
            return name.substr(0, i);
    }
    return name;
}
