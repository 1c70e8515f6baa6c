/*
 * Writes one sheet of string cells into a new .xlsx file with libxlsxwriter, turning the library's
 * error codes into messages for the user. The workbook is held by a unique_ptr whose deleter
 * closes it, so each early return closes it too. The success path releases it and closes it
 * explicitly to read the result.
 */
#include "platform/workbook/XlsxWorkbook.h"

#include <memory>

#include <xlsxwriter.h>

namespace workbook {

namespace {

struct WorkbookCloser {
    void operator()(lxw_workbook* workbook) const { workbook_close(workbook); }
};

// The three sheet-name errors share one message, and any code not listed gets the general one.
std::string LibraryFailure(lxw_error error) {
    switch (error) {
        case LXW_ERROR_SHEETNAME_LENGTH_EXCEEDED:
        case LXW_ERROR_INVALID_SHEETNAME_CHARACTER:
        case LXW_ERROR_SHEETNAME_START_END_APOSTROPHE:
            return std::string{"試算表的工作表名稱不合規定。"};
        case LXW_ERROR_MAX_STRING_LENGTH_EXCEEDED:
            return std::string{"試算表的儲存格文字過長。"};
        case LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE:
            return std::string{"試算表的列數或欄數超出上限。"};
        default:
            return std::string{"無法寫入試算表。"};
    }
}

}  // namespace

bool WriteXlsxWorkbook(const std::string& path, const std::string& sheetName,
                       const WorkbookRows& rows, std::string& reason) {
    auto fail = [&reason](lxw_error error) {
        reason = LibraryFailure(error);
        return false;
    };
    std::unique_ptr<lxw_workbook, WorkbookCloser> workbook(workbook_new(path.c_str()));
    if (!workbook)
        return fail(LXW_ERROR_CREATING_XLSX_FILE);
    // Checked first, as a refused name would otherwise only be warned about.
    if (const lxw_error error = workbook_validate_sheet_name(workbook.get(), sheetName.c_str());
        error != LXW_NO_ERROR)
        return fail(error);
    lxw_worksheet* sheet = workbook_add_worksheet(workbook.get(), sheetName.c_str());
    if (sheet == nullptr)
        return fail(LXW_ERROR_MEMORY_MALLOC_FAILED);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        for (std::size_t c = 0; c < rows[r].size(); ++c) {
            // This is checked before the size_t indices are narrowed to the library's row and
            // column types, so an index the sheet cannot hold fails instead of being narrowed.
            if (r > LXW_ROW_MAX - 1 || c > LXW_COL_MAX - 1)
                return fail(LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE);
            const lxw_error error =
                worksheet_write_string(sheet, static_cast<lxw_row_t>(r), static_cast<lxw_col_t>(c),
                                       rows[r][c].c_str(), nullptr);
            if (error != LXW_NO_ERROR)
                return fail(error);
        }
    }
    // release() comes first, so the deleter does not close the workbook a second time. Closing is
    // where the file is written, so a failure there is reported like any other.
    const lxw_error closed = workbook_close(workbook.release());
    if (closed != LXW_NO_ERROR)
        return fail(closed);
    return true;
}

}  // namespace workbook
