#include <freexl.h>

#include <algorithm>
#include <cstring>
#include <limits>

#include "reader/WorkbookFile.h"

namespace workbookfile {
namespace {

constexpr unsigned int kMaxXlsRows = 65536;

// FreeXL gives date cells as "YYYY-MM-DD" (with a time part for date-times).
RawCell DateCell(const char* text) {
    RawCell cell;
    const std::size_t size = std::strlen(text);
    if (ParseIsoDate(text, size, cell)) return cell;
    cell.kind = RawCell::Kind::Text;
    cell.text.assign(text, size);
    return cell;
}

RawCell TextCell(const char* text) {
    RawCell cell;
    cell.kind = RawCell::Kind::Text;
    if (text) cell.text = text;
    return cell;
}

RawCell NumberCell(double value) {
    RawCell cell;
    cell.kind = RawCell::Kind::Number;
    cell.number = value;
    return cell;
}

class Handle {
public:
    Handle() = default;
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    ~Handle() {
        if (m_handle) freexl_close(m_handle);
    }
    const void** out() { return &m_handle; }
    const void* get() const { return m_handle; }

private:
    const void* m_handle = nullptr;
};

}  // namespace

Failure ReadXls(const char* path, RawWorkbook& book) {
    Handle xls;
    if (freexl_open(path, xls.out()) != FREEXL_OK) return Failure::Corrupt;
    unsigned int info = 0;
    if (freexl_get_info(xls.get(), FREEXL_BIFF_PASSWORD, &info) == FREEXL_OK &&
        info == FREEXL_BIFF_OBFUSCATED)
        return Failure::Protected;
    unsigned int sheetCount = 0;
    if (freexl_get_info(xls.get(), FREEXL_BIFF_SHEET_COUNT, &sheetCount) != FREEXL_OK)
        return Failure::Corrupt;
    if (sheetCount == 0) return Failure::NoSheets;

    // The library numbers sheets with an unsigned short; a count past that range (a damaged
    // file) must not make the loop wrap around and never end.
    const unsigned int readable =
        std::min(sheetCount, std::numeric_limits<unsigned short>::max() + 1U);
    for (unsigned int sheetNumber = 0; sheetNumber < readable; ++sheetNumber) {
        const auto index = static_cast<unsigned short>(sheetNumber);
        RawSheet sheet;
        const char* name = nullptr;
        if (freexl_get_worksheet_name(xls.get(), index, &name) == FREEXL_OK && name)
            sheet.name = name;
        if (freexl_select_active_worksheet(xls.get(), index) != FREEXL_OK) return Failure::Corrupt;
        unsigned int rows = 0;
        unsigned short columns = 0;
        if (freexl_worksheet_dimensions(xls.get(), &rows, &columns) != FREEXL_OK)
            return Failure::Corrupt;
        // An Excel 97-2003 sheet has at most 65,536 rows. A damaged file can declare billions
        // (without a column the library allocates nothing for them), and walking them all
        // would keep the reader busy for minutes.
        if (rows > kMaxXlsRows) return Failure::Corrupt;
        const unsigned short used = std::min<unsigned short>(columns, kColumns);
        for (unsigned int r = 0; r < rows; ++r) {
            RawRow row;
            row.row = static_cast<int>(r) + 1;
            bool any = false;
            for (unsigned short c = 0; c < used; ++c) {
                FreeXL_CellValue value;
                if (freexl_get_cell_value(xls.get(), r, c, &value) != FREEXL_OK)
                    return Failure::Corrupt;
                RawCell& cell = row.cells[c];
                switch (value.type) {
                    case FREEXL_CELL_INT:
                        cell = NumberCell(value.value.int_value);
                        break;
                    case FREEXL_CELL_DOUBLE:
                        cell = NumberCell(value.value.double_value);
                        break;
                    case FREEXL_CELL_TEXT:
                    case FREEXL_CELL_SST_TEXT:
                    case FREEXL_CELL_TIME:
                        cell = TextCell(value.value.text_value);
                        break;
                    case FREEXL_CELL_DATE:
                    case FREEXL_CELL_DATETIME:
                        cell = DateCell(value.value.text_value ? value.value.text_value : "");
                        break;
                    default:
                        continue;
                }
                any = true;
            }
            if (any) sheet.rows.push_back(std::move(row));
        }
        book.sheets.push_back(std::move(sheet));
    }
    return Failure::None;
}

}  // namespace workbookfile
