"""Reads the running program's window over AT-SPI and checks that it shows the dictionary of its
working directory: the list holds the index's 4359 slots under its counting header, first and
last rows as in the index file, and the entry panel shows the default headword from the database.

Usage: /usr/bin/python3 installed_window.py PID DICTIONARY_DIR
Exit status 0 when every check holds; otherwise each failed check is printed.
"""
import sys
import time

import pyatspi

from atspi_window import application_of, controls_below
from running_program import index_lines
from waiting import DEADLINE_SECONDS

SLOTS = 4359
HEADER = "พบคำศัพท์จำนวน 4359 คำ"
DEFAULT_HEADWORD = "กกุธานที"


def wait_for_table(pid):
    deadline = time.monotonic() + DEADLINE_SECONDS
    while time.monotonic() < deadline:
        app = application_of(pid)
        if app is not None:
            tables = [a for a in controls_below(app) if a.getRole() == pyatspi.ROLE_TABLE and a.queryTable().nRows > 0]
            if tables:
                return app, tables[0].queryTable()
        time.sleep(0.2)
    return None, None


def text_of(accessible):
    try:
        text = accessible.queryText()
    except NotImplementedError:
        return None
    return text.getText(0, text.characterCount)


def main():
    pid, folder = int(sys.argv[1]), sys.argv[2]
    lines = index_lines(folder)
    app, table = wait_for_table(pid)
    if table is None:
        print("no result list reached AT-SPI")
        return 1
    failures = []

    def expect(what, got, wanted):
        if got != wanted:
            failures.append(f"{what}: {got!r}, not {wanted!r}")

    expect("rows of the list", table.nRows, SLOTS)
    expect("header of the list", table.getColumnDescription(0), HEADER)
    expect("first row", table.getAccessibleAt(0, 0).name, lines[0])
    expect("last row", table.getAccessibleAt(SLOTS - 1, 0).name, lines[SLOTS - 1])
    texts = [text_of(a) for a in controls_below(app) if a.getRole() == pyatspi.ROLE_TEXT]
    if DEFAULT_HEADWORD not in texts:
        failures.append(f"no text box shows the default headword {DEFAULT_HEADWORD}: {texts!r}")
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
