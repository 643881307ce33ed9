#!/usr/bin/python3
"""Makes src/sync/ShippedDrawsTable.inc and src/sync/ShippedPrizesTable.inc, the draws the
program ships with and their prize tiers, from the operator's yearly .xlsx workbooks: the six
newest years found in the folder, oldest year first and each year in its workbook's order, as a
fresh synchronisation would store them.

    /usr/bin/python3 tools/make_shipped_draws.py [workbook folder]
"""
import glob
import os
import re
import struct
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from operator_workbooks import draw_rows, parse_draw, prize_rows  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
source = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, '..', 'shared', 'data', 'operator-workbooks')
files = {int(re.search(r'(\d{4})', os.path.basename(f)).group(1)): f
         for f in glob.glob(os.path.join(source, 'Joker_*.xlsx'))}
years = sorted(files)[-6:]


def single(value):
    """The amount as the float the database keeps, written so the compiler reads it back."""
    return repr(struct.unpack('f', struct.pack('f', value))[0])


lines = []
prizes = []
for year in years:
    for cells, tiers in zip(draw_rows(files[year]), prize_rows(files[year])):
        klir, (y, m, d), no, joker, stiles, e51, k51 = parse_draw(cells)
        lines.append('{%d, %d, %d, %d, {%s}, %d, %d, %d, %sf},'
                     % (klir, y, m, d, ', '.join(map(str, no)), joker, stiles, e51, single(k51)))
        for kat, winners, euro, jackpot in tiers:
            prizes.append('{%d, "%s", %d, %r, %s},' % (klir, kat, winners, euro, 'true' if jackpot else 'false'))



def write_table(name, columns, rows):
    with open(os.path.join(ROOT, 'src', 'sync', name), 'w', encoding='utf-8') as f:
        f.write('// Made by tools/make_shipped_draws.py from the operator\'s workbooks of %d-%d; do not edit.\n'
                % (years[0], years[-1]))
        f.write('// %s\n' % columns)
        f.write('\n'.join(rows) + '\n')


write_table('ShippedDrawsTable.inc', 'KLIR, year, month, day, {no1..no5}, joker, stiles, e5_1, k5_1', lines)
write_table('ShippedPrizesTable.inc', 'KLIR, tier, winners, euro per winner, rolled over', prizes)
print('%d draws and %d tiers of %s' % (len(lines), len(prizes), years))
