#!/usr/bin/python3
"""Makes the result-workbook fixtures of the synchronisation tests and benchmark.

    /usr/bin/python3 tools/make_sync_fixtures.py [operator workbook folder]

tests/data/sync/run/       small .xls workbooks for 2020-2025 in the cell shapes the operator
                           uses (texts in Greek form, numbers, date cells, serial days), and
                           expected.tsv: exactly the draws a run must store from them
tests/data/sync/real-xls/  the operator's real workbooks of 2020-2025 written as .xls, sheet by sheet
                           with every tier column
tests/data/sync/operator/  copies of the operator's real .xlsx workbooks
tests/data/sync/broken/    damaged files that must be refused without harm
"""
import datetime
import glob
import io
import os
import re
import shutil
import sys
import zipfile

import xlwt

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from operator_workbooks import draw_rows, parse_draw, read_sheets  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, 'tests', 'data', 'sync')
SOURCE = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, '..', 'shared', 'data', 'operator-workbooks')

DATE = xlwt.easyxf(num_format_str='DD/MM/YYYY')
FORMATTED = xlwt.easyxf('borders: left thin, right thin; pattern: pattern solid, fore_colour gray25')


def headings(ws, year):
    ws.write(0, 0, 'ΑΠΟΤΕΛΕΣΜΑΤΑ ΤΖΟΚΕΡ %d' % year)
    for col, text in [(0, 'ΚΛΗΡ.'), (1, 'ΗΜ/ΝΙΑ'), (2, 'ΚΛΗΡΩΘΕΝΤΕΣ ΑΡΙΘΜΟΙ 5 ΑΠO 45'),
                      (7, 'ΤΖΟΚΕΡ 1 από 20'), (8, 'ΣΥΝ. ΣΤΗΛΩΝ'), (9, '5 + 1 ')]:
        ws.write(1, col, text)
    ws.write(2, 9, 'ΕΠ/ΧΙΕΣ')
    ws.write(2, 10, 'ΚΕΡΔΗ')


def write_row(ws, r, cells):
    for c, value in enumerate(cells):
        if isinstance(value, datetime.date):
            ws.write(r, c, value, DATE)
        elif value is not None:
            ws.write(r, c, value)


def empty_formatted_rows(ws, first, count=40):
    # The operator's sheets carry many formatted but empty rows after the last draw.
    for r in range(first, first + count):
        for c in range(11):
            ws.write(r, c, None, FORMATTED)


def expected_line(klir, date, no, joker, stiles, e51, k51):
    return '%d\t%s\t%s\t%d\t%d\t%d\t%s' % (klir, date.isoformat(), ' '.join(map(str, no)), joker, stiles, e51,
                                          repr(float(k51)))


def make_run_set():
    folder = os.path.join(OUT, 'run')
    os.makedirs(folder, exist_ok=True)
    expected = []

    def book(year, sheets):
        wb = xlwt.Workbook(encoding='utf-8')
        for name, rows in sheets:
            ws = wb.add_sheet(name)
            headings(ws, year)
            for i, cells in enumerate(rows):
                write_row(ws, 3 + i, cells)
            empty_formatted_rows(ws, 3 + len(rows))
        wb.save(os.path.join(folder, 'Joker_%d.xls' % year))

    # 2020: every cell a text, as the operator writes them.
    book(2020, [('ΤΖΟΚΕΡ', [
        ['2086', '29/9/2020', '4', '33', '12', '41', '7', '15', '1.356.178', '-', 'ΤΖΑΚ-ΠΟΤ'],
        ['2085', '07/1/2020', '45', '1', '20', '2', '19', '20', '878.945', '1', '3.000.000,00'],
        ['2084', '05/1/2020', '10', '11', '12', '13', '14', '1', '4.405.871', '2', '3.162.675,5'],
    ])])
    expected += [expected_line(2086, datetime.date(2020, 9, 29), [4, 33, 12, 41, 7], 15, 1356178, 0, 0),
                 expected_line(2085, datetime.date(2020, 1, 7), [45, 1, 20, 2, 19], 20, 878945, 1, 3000000),
                 expected_line(2084, datetime.date(2020, 1, 5), [10, 11, 12, 13, 14], 1, 4405871, 2, 3162675.5)]
    # 2021: numbers and date cells; a draw number of 2.5 rounds to the even 2 would be
    # nonsense, so the halves sit in the counts: 10.5 winners -> 10, 11.5 columns -> 12.
    book(2021, [('ΤΖΟΚΕΡ', [
        [2230, datetime.date(2021, 1, 7), 1, 2, 3, 4, 5, 6, 1000000, 10.5, 2500.25],
        [2229, 44200.0, 21, 22, 23, 24, 25, 7, 11.5, 0, 0],
        [2228.0, datetime.date(2021, 1, 3), 40.4, 41.6, 43, 44, 45, 20, 999999, None, None],
    ])])
    expected += [expected_line(2230, datetime.date(2021, 1, 7), [1, 2, 3, 4, 5], 6, 1000000, 10, 2500.25),
                 expected_line(2229, datetime.date(2021, 1, 4), [21, 22, 23, 24, 25], 7, 12, 0, 0),
                 expected_line(2228, datetime.date(2021, 1, 3), [40, 42, 43, 44, 45], 20, 999999, 0, 0)]
    # 2022: a row with only blanks in column 1 is passed over; broken rows are skipped and
    # counted; the first row with an empty column 1 ends the sheet.
    book(2022, [('ΤΖΟΚΕΡ', [
        ['2390', '30/12/2022', '1', '2', '3', '4', '5', '6', '100', '-', '-'],
        ['   ', 'σημείωση', None, None, None, None, None, None, None, None, None],
        ['2389', '28/12/2022', '46', '2', '3', '4', '5', '6', '100', '-', '-'],       # 46 is no number
        ['2388', '26/12/2022', '1', '2', '3', '4', '5', '21', '100', '-', '-'],       # joker 21
        ['2387', '24/12/2022', '1', '1', '3', '4', '5', '6', '100', '-', '-'],        # 1 twice
        ['2386', 'αύριο', '1', '2', '3', '4', '5', '6', '100', '-', '-'],             # no date
        ['2385', '22/12/2022', '1', '2', '3', '4', 'πέντε', '6', '100', '-', '-'],    # text
        ['2384', '20/12/2022', '7', '8', '9', '10', '11', '12', '200', '1', 'ΤΖΑΚ-ΠΟΤ'],
        [None, None, None, None, None, None, None, None, None, None, None],
        ['2383', '18/12/2022', '7', '8', '9', '10', '11', '12', '200', '1', '5'],     # after the end
    ])])
    expected += [expected_line(2390, datetime.date(2022, 12, 30), [1, 2, 3, 4, 5], 6, 100, 0, 0),
                 expected_line(2384, datetime.date(2022, 12, 20), [7, 8, 9, 10, 11], 12, 200, 1, 0)]
    # 2023: the year split over two sheets, and a sheet of notes that is not a draw sheet.
    book(2023, [('New Tzoker', [
        ['2695', '31/12/2023', '15', '40', '39', '29', '5', '17', '3.605.612', '-', 'ΤΖΑΚ-ΠΟΤ'],
    ]), ('Old Tzoker', [
        ['2685', '07/12/2023', '44', '33', '34', '26', '25', '7', '2.204.132', '1', '7.116.585,95'],
        ['2684', '05/12/2023', '1', '42', '40', '12', '36', '19', '1.942.555', '-', 'ΤΖΑΚ-ΠΟΤ'],
    ]), ('Σημειώσεις', [
        ['Σύνολο', '', '', '', '', '', '', '', '', '', ''],
    ])])
    expected += [expected_line(2695, datetime.date(2023, 12, 31), [15, 40, 39, 29, 5], 17, 3605612, 0, 0),
                 expected_line(2685, datetime.date(2023, 12, 7), [44, 33, 34, 26, 25], 7, 2204132, 1, 7116585.95),
                 expected_line(2684, datetime.date(2023, 12, 5), [1, 42, 40, 12, 36], 19, 1942555, 0, 0)]
    # 2024 and 2025: ordinary years.
    book(2024, [('ΤΖΟΚΕΡ', [
        ['2852', '31/12/2024', '3', '9', '27', '31', '44', '2', '2.000.000', '-', 'ΤΖΑΚ-ΠΟΤ'],
    ])])
    expected += [expected_line(2852, datetime.date(2024, 12, 31), [3, 9, 27, 31, 44], 2, 2000000, 0, 0)]
    book(2025, [('ΤΖΟΚΕΡ', [
        ['2865', '30/1/2025', '37', '30', '4', '7', '34', '18', '7.201.275', '1', '19.890.009,46'],
        ['2864', '28/1/2025', '26', '4', '29', '19', '32', '1', '5.163.767', '-', 'ΤΖΑΚ-ΠΟΤ'],
    ])])
    expected += [expected_line(2865, datetime.date(2025, 1, 30), [37, 30, 4, 7, 34], 18, 7201275, 1, 19890009.46),
                 expected_line(2864, datetime.date(2025, 1, 28), [26, 4, 29, 19, 32], 1, 5163767, 0, 0)]
    with open(os.path.join(folder, 'expected.tsv'), 'w', encoding='utf-8') as f:
        f.write('# KLIR date numbers joker stiles e5_1 k5_1, in the order a run stores them (skipped: 5)\n')
        f.write('\n'.join(expected) + '\n')


def make_real_sets():
    ops = os.path.join(OUT, 'operator')
    xls = os.path.join(OUT, 'real-xls')
    os.makedirs(ops, exist_ok=True)
    os.makedirs(xls, exist_ok=True)
    for path in sorted(glob.glob(os.path.join(SOURCE, 'Joker_*.xlsx'))):
        shutil.copyfile(path, os.path.join(ops, os.path.basename(path)))
        year = int(os.path.basename(path)[6:10])
        if year < 2020:
            continue
        wb = xlwt.Workbook(encoding='utf-8')
        # Every sheet (2023 has two, the new game's and the old one's) with its headings and
        # the winners and prize of every tier, as the operator wrote them.
        for name, rows in read_sheets(path):
            ws = wb.add_sheet(name)
            last = 0
            for r in sorted(rows):
                if r >= 4 and rows[r].get(1, '') == '':
                    break
                write_row(ws, r - 1, [rows[r].get(c) or None for c in range(1, 28)])
                last = r
            empty_formatted_rows(ws, last, 100)
        wb.save(os.path.join(xls, 'Joker_%d.xls' % year))


def fixed(name):
    # A fixed time stamp, so that making the fixtures again gives the same bytes.
    return zipfile.ZipInfo(name, date_time=(1980, 1, 1, 0, 0, 0))


def make_broken_set():
    folder = os.path.join(OUT, 'broken')
    os.makedirs(folder, exist_ok=True)
    good_xlsx = open(os.path.join(OUT, 'operator', 'Joker_2025.xlsx'), 'rb').read()
    good_xls = open(os.path.join(OUT, 'run', 'Joker_2024.xls'), 'rb').read()
    files = {
        'truncated.xlsx': good_xlsx[:len(good_xlsx) // 2],
        'truncated.xls': good_xls[:len(good_xls) // 2],
        'page.xlsx': '<!DOCTYPE html><html><body><h1>503 Service Unavailable</h1></body></html>'.encode(),
        'empty.xls': b'',
        'garbage.xls': b'\xd0\xcf\x11\xe0\xa1\xb1\x1a\xe1' + bytes((i * 37 + 11) % 256 for i in range(4096)),
    }
    # A package whose workbook names a sheet part that is not there.
    src = zipfile.ZipFile(io.BytesIO(good_xlsx))
    out = io.BytesIO()
    with zipfile.ZipFile(out, 'w', zipfile.ZIP_DEFLATED) as z:
        for info in src.infolist():
            if info.filename != 'xl/worksheets/sheet1.xml':
                z.writestr(fixed(info.filename), src.read(info.filename))
    files['missing-sheet.xlsx'] = out.getvalue()
    # Cells that point past the shared strings.
    out = io.BytesIO()
    with zipfile.ZipFile(out, 'w', zipfile.ZIP_DEFLATED) as z:
        for info in src.infolist():
            data = src.read(info.filename)
            if info.filename == 'xl/worksheets/sheet1.xml':
                data = re.sub(rb'(t="s"[^>]*><v>)\d+(</v>)', rb'\g<1>999999\2', data, count=1)
            z.writestr(fixed(info.filename), data)
    files['bad-string.xlsx'] = out.getvalue()
    # A readable workbook of a past year that holds headings but not one draw.
    wb = xlwt.Workbook(encoding='utf-8')
    ws = wb.add_sheet('ΤΖΟΚΕΡ')
    headings(ws, 2021)
    empty_formatted_rows(ws, 3)
    buffer = io.BytesIO()
    wb.save(buffer)
    files['no-draws.xls'] = buffer.getvalue()
    for name, data in files.items():
        with open(os.path.join(folder, name), 'wb') as f:
            f.write(data)


make_run_set()
make_real_sets()
make_broken_set()
print('fixtures written to', OUT)
