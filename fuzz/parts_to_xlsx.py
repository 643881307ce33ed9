#!/usr/bin/env python3
"""Turns an input of fuzz_xlsx_parts into the .xlsx package the harness built from it, for the
regression corpus: parts_to_xlsx.py <input> <out.xlsx>"""
import sys
import zipfile

data = open(sys.argv[1], "rb").read()
parts = {}
if data.startswith(b"@@ "):
    for chunk in data[3:].split(b"\n@@ "):
        name, _, body = chunk.partition(b"\n")
        parts[name.decode("utf-8", "replace")] = body  # a later part of the same name wins
with zipfile.ZipFile(sys.argv[2], "w", zipfile.ZIP_STORED) as z:
    for name, body in parts.items():
        z.writestr(name, body)
