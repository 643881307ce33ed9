#!/usr/bin/env python3
"""Seed corpora for the fuzz targets, made from the workbooks of tests/data.

make_seeds.py <tests/data> <out folder> <reader executable>
writes <out>/fuzz_xlsx, fuzz_xlsx_parts, fuzz_xls and fuzz_reader_output.
"""
import pathlib
import shutil
import subprocess
import sys
import zipfile

# The parts the .xlsx reader reads; themes, printer settings and properties are left out.
# The inputs run.sh lets the fuzzer make (-max_len).
MAX_SEED_BYTES = 1 << 20
READ_PARTS = ("_rels/.rels", "xl/workbook.xml", "xl/_rels/workbook.xml.rels",
              "xl/sharedStrings.xml", "xl/styles.xml")


def parts_seed(package: pathlib.Path) -> bytes:
    out = bytearray()
    with zipfile.ZipFile(package) as z:
        for info in z.infolist():
            if info.filename in READ_PARTS or info.filename.startswith("xl/worksheets/sheet"):
                out += b"@@ " + info.filename.encode() + b"\n" + z.read(info) + b"\n"
    return bytes(out[:-1])


def main() -> None:
    data, out, reader = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2]), sys.argv[3]
    sync = data / "sync"
    regressions = data / "fuzz-regressions"
    # Earlier findings (fuzz-regressions/xls, xlsx) are workbooks like the others.
    workbooks = sorted(p for folder in (sync, regressions) for p in folder.rglob("*")
                       if p.suffix in (".xls", ".xlsx"))
    corpora = {name: out / name for name in
               ("fuzz_xlsx", "fuzz_xlsx_parts", "fuzz_xls", "fuzz_reader_output")}
    for folder in corpora.values():
        folder.mkdir(parents=True, exist_ok=True)

    for book in workbooks:
        seed = f"{book.parent.name}-{book.name}"
        head = book.read_bytes()[:8]
        if head.startswith(b"PK\x03\x04"):
            shutil.copyfile(book, corpora["fuzz_xlsx"] / seed)
            try:
                parts = parts_seed(book)
            except zipfile.BadZipFile:
                parts = b""
            if 0 < len(parts) <= MAX_SEED_BYTES:
                (corpora["fuzz_xlsx_parts"] / seed).write_bytes(parts)
        else:
            shutil.copyfile(book, corpora["fuzz_xls" if book.suffix == ".xls" else "fuzz_xlsx"] / seed)
        # What the reader writes for the file, read whole or refused.
        output = subprocess.run([reader, str(book)], capture_output=True, timeout=60).stdout
        (corpora["fuzz_reader_output"] / (seed + ".out")).write_bytes(output)
    # Several files in one run, the way the program asks for six years.
    run = sorted(str(p) for p in (sync / "run").glob("*.xls"))
    output = subprocess.run([reader] + run, capture_output=True, timeout=60).stdout
    (corpora["fuzz_reader_output"] / "run-six-years.out").write_bytes(output)

    kept = regressions / "reader-output"
    if kept.is_dir():
        for finding in kept.iterdir():
            shutil.copyfile(finding, corpora["fuzz_reader_output"] / ("regression-" + finding.name))


if __name__ == "__main__":
    main()
