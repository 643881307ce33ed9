#!/usr/bin/python3
"""Builds recent_draws.csv: the last draws of one yearly operator workbook (.xlsx), as the
program stores them (KLIR, hmer, no1..no5, joker, stiles, e5_1, k5_1).

    ./make_recent_draws.py Joker_2024.xlsx 40 > recent_draws.csv

The workbook lists the draws newest last from row 4; columns A..K are draw number, date,
five main numbers, joker, columns played, 5+1 winners ("-" for none), 5+1 prize.
"""
import re
import sys
import zipfile
import xml.etree.ElementTree as ET

NS = {"m": "http://schemas.openxmlformats.org/spreadsheetml/2006/main"}


def cells(path):
    with zipfile.ZipFile(path) as z:
        strings = [
            "".join(t.text or "" for t in si.iter("{%s}t" % NS["m"]))
            for si in ET.fromstring(z.read("xl/sharedStrings.xml")).findall("m:si", NS)
        ]
        sheet = ET.fromstring(z.read("xl/worksheets/sheet1.xml"))
    for row in sheet.iter("{%s}row" % NS["m"]):
        values = {}
        for c in row.findall("m:c", NS):
            col = re.match(r"[A-Z]+", c.get("r")).group(0)
            v = c.find("m:v", NS)
            if v is None:
                continue
            values[col] = strings[int(v.text)] if c.get("t") == "s" else v.text
        yield int(row.get("r")), values


def number(text):
    text = text.strip()
    if text in ("-", "ΤΖΑΚ-ΠΟΤ", ""):
        return 0
    return float(text.replace(".", "").replace(",", "."))


def main():
    path, count = sys.argv[1], int(sys.argv[2])
    rows = []
    for r, v in cells(path):
        if r < 4 or "A" not in v or not v["A"].strip().isdigit():
            continue
        d, m, y = (int(p) for p in v["B"].split("/"))
        rows.append([int(v["A"]), "%04d-%02d-%02d" % (y, m, d)]
                    + [int(number(v[c])) for c in "CDEFGHI"]
                    + [int(number(v["J"])), number(v["K"])])
    rows.sort(key=lambda r: r[0])
    print("KLIR,hmer,no1,no2,no3,no4,no5,joker,stiles,e5_1,k5_1")
    for r in rows[-count:]:
        print(",".join(str(x) for x in r[:-1]) + ",%.2f" % r[-1])


main()
