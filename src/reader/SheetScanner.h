#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "reader/WorkbookFile.h"

// A quick reader of the plain form in which the yearly workbooks write their worksheets and
// shared strings, one pass over the bytes without building a tree. It gives up the moment it
// meets anything it does not fully understand (a comment, CDATA, a processing instruction, a
// DOCTYPE, an unusual attribute or element form, damage); the general XML reader then reads the
// part as before. Both readers report a worksheet to the same SheetBuilder, so on the plain form
// they agree by construction.
namespace workbookfile {

// Everything a worksheet's rows and cells mean, whichever reader found them (defined with the
// .xlsx reader). Cells are reported in document order; a false or zero answer means the sheet is
// damaged.
class SheetBuilder {
public:
    // A number cell whose style is not known yet: the styles part is read only when some number
    // needs it (see WorkbookXlsx.cpp).
    struct PendingNumber {
        std::size_t row = 0;  // index into the sheet's rows
        int column = 0;       // 1..kColumns
        int style = 0;
    };

    // rows receives the sheet's rows (its old content goes).
    SheetBuilder(const std::vector<std::string>& strings, const std::vector<bool>* dateStyles,
                 bool from1904, std::vector<RawRow>& rows, std::vector<PendingNumber>& pending);

    // A row with the text of its "r" attribute (empty without one).
    bool BeginRow(std::string_view number);
    // A cell's "r" attribute (empty without one): its column, 0 when the sheet is damaged.
    int CellColumn(std::string_view reference);
    // The same for a reference already read as numbers (row >= 1, column 1..16384).
    int CellAt(int row, int column) {
        if (row != m_currentRow) return 0;
        m_nextColumn = column + 1;
        return column;
    }
    // The cell in column 1..kColumns, with its "t" and "s" attributes and the text of its value
    // and of its inline string (none when it has no such element).
    bool Cell(int column, std::string_view type, std::string_view style,
              std::optional<std::string_view> value, std::optional<std::string_view> inlineText);
    // The same as Cell(column, "s", ..., index, ...): the text of a shared string.
    bool SharedStringCell(int column, std::string_view index);
    void EndRow();
    // Forgets what was built, for the other reader to start again.
    void Restart();

private:
    // Where the cell in column goes: in the current row, added to the sheet with its first cell.
    RawCell& Slot(int column);

    const std::vector<std::string>& m_strings;
    const std::vector<bool>* m_dateStyles;  // null: not read yet, numbers go to m_pending
    bool m_from1904;
    std::vector<RawRow>& m_rows;
    std::vector<PendingNumber>& m_pending;
    std::size_t m_pendingAtStart;
    std::size_t m_pendingOfRow = 0;  // where the current row's entries in m_pending begin
    int m_currentRow = 0;
    int m_nextColumn = 1;
    bool m_any = false;  // the current row is in the sheet
};

enum class ScanResult {
    Read,      // the whole part was understood and reported
    Damaged,   // the builder refused a row or cell: the sheet is damaged whoever reads it
    NotPlain,  // something the scanner does not handle: read the part with the general reader
};

// xml is a whole worksheet part.
ScanResult ScanSheet(const std::string& xml, SheetBuilder& builder);
// Appends the text of every string item; on NotPlain, strings may hold part of them.
ScanResult ScanSharedStrings(const std::string& xml, std::vector<std::string>& strings);

}  // namespace workbookfile
