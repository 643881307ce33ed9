"""Reads the operator's yearly .xlsx result workbooks with the standard library only.

Shared by the scripts that make the shipped draw table and the test fixtures.
"""
import re
import zipfile
import xml.etree.ElementTree as ET

MAIN = '{http://schemas.openxmlformats.org/spreadsheetml/2006/main}'
REL_ID = '{http://schemas.openxmlformats.org/officeDocument/2006/relationships}id'


def _column(ref):
    n = 0
    for ch in re.match(r'[A-Z]+', ref).group(0):
        n = n * 26 + ord(ch) - 64
    return n


def read_sheets(path):
    """[(sheet name, {row: {column: text}})] in workbook order; cells as their shown text."""
    z = zipfile.ZipFile(path)
    strings = []
    if 'xl/sharedStrings.xml' in z.namelist():
        for si in ET.fromstring(z.read('xl/sharedStrings.xml')).iter(MAIN + 'si'):
            strings.append(''.join(t.text or '' for t in si.iter(MAIN + 't')))
    book = ET.fromstring(z.read('xl/workbook.xml'))
    rels = {r.get('Id'): r.get('Target')
            for r in ET.fromstring(z.read('xl/_rels/workbook.xml.rels'))}
    sheets = []
    for s in book.find(MAIN + 'sheets'):
        target = rels[s.get(REL_ID)].lstrip('/')
        target = target if target.startswith('xl/') else 'xl/' + target
        rows = {}
        for r in ET.fromstring(z.read(target)).find(MAIN + 'sheetData'):
            for c in r.findall(MAIN + 'c'):
                v = c.find(MAIN + 'v')
                if c.get('t') == 's' and v is not None:
                    text = strings[int(v.text)]
                elif c.get('t') == 'inlineStr':
                    text = ''.join(t.text or '' for t in c.iter(MAIN + 't'))
                elif v is not None:
                    text = v.text
                else:
                    continue
                rows.setdefault(int(r.get('r')), {})[_column(c.get('r'))] = text
        sheets.append((s.get('name'), rows))
    return sheets


def draw_rows(path):
    """The draw rows (columns 1..11 as texts) of every sheet, first sheet first, from row 4 to
    the first row without a draw number."""
    out = []
    for _, rows in read_sheets(path):
        r = 4
        while rows.get(r, {}).get(1, '') != '':
            out.append([rows[r].get(c, '') for c in range(1, 12)])
            r += 1
    return out


TIERS = ['5+1', '5', '4+1', '4', '3+1', '3', '2+1', '1+1', '2']


def _tier_layout(rows):
    """[(tier, winners column, prize column)] from the headings of rows 2 and 3."""
    names, heads = rows.get(2, {}), rows.get(3, {})
    layout = []
    for c in sorted(names):
        kat = re.sub(r'\s', '', names[c])
        if c >= 10 and kat in TIERS and heads.get(c, '').strip() == 'ΕΠ/ΧΙΕΣ' \
                and heads.get(c + 1, '').strip() == 'ΚΕΡΔΗ':
            layout.append((kat, c, c + 1))
    return layout


def prize_rows(path):
    """For every draw row of draw_rows(path), in the same order, its tiers as
    [(tier, winners, euro per winner, rolled over)]."""
    out = []
    for _, rows in read_sheets(path):
        layout = _tier_layout(rows)
        r = 4
        while rows.get(r, {}).get(1, '') != '':
            tiers = []
            for kat, wc, pc in layout:
                w, p = rows[r].get(wc, '').strip(), rows[r].get(pc, '').strip()
                jackpot = p == 'ΤΖΑΚ-ΠΟΤ'
                tiers.append((kat, 0 if w == '-' else round(greek_number(w)),
                              0.0 if jackpot or p == '-' else greek_number(p), jackpot))
            out.append(tiers)
            r += 1
    return out


def greek_number(text):
    """'4.405.871' -> 4405871.0, '3.162.675,5' -> 3162675.5; None when it is not a number."""
    t = text.strip()
    if not re.fullmatch(r'\d{1,3}(\.\d{3})*(,\d+)?|\d+(,\d+)?', t):
        return None
    return float(t.replace('.', '').replace(',', '.'))


def parse_draw(cells):
    """(KLIR, (y, m, d), [5 numbers], joker, stiles, e5_1, k5_1) from one row of texts."""
    klir, date, *rest = cells
    d, m, y = (int(p) for p in date.strip().split('/'))
    whole = [round(greek_number(c)) for c in rest[:7]]
    e51 = greek_number(rest[7])
    k51 = greek_number(rest[8])
    return (round(greek_number(klir)), (y, m, d), whole[:5], whole[5], whole[6],
            round(e51) if e51 is not None else 0, k51 if k51 is not None else 0.0)
