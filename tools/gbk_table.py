"""Writes the two-byte part of GB18030-2000 as a C++ initialiser list: one row for each lead byte
0x81-0xFE, one column for each trail byte, 0 where the pair is no code.

Python's codec follows the 2000 edition; glibc's iconv follows a later one, which moves some codes."""

import sys


def code_unit(lead, trail):
    if trail < 0x40 or trail in (0x7F, 0xFF):
        return 0
    return ord(bytes([lead, trail]).decode("gb18030"))


with open(sys.argv[1], "w", encoding="ascii") as out:
    for lead in range(0x81, 0xFF):
        out.write("{" + ",".join(str(code_unit(lead, trail)) for trail in range(256)) + "},\n")
