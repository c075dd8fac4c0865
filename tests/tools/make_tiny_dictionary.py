#!/usr/bin/env python3
"""Writes tiny.index and tiny.dict.dz, the hand-made dictd dictionary of the
converter tests: a dictzip file (gzip with an "RA" extra field and chunks ended
by full flushes, as dictzip writes them) and its index. Run it after changing
the entries below, then update the expected lines in wordlist_converter_test.cpp."""
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
DIGITS = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/"

# (index key, entry text); entries in data order.
ENTRIES = [
    ("00-database-info", "00-database-info\nA tiny hand-made English-German dictionary for the tests.\n"),
    ("00databaseshort", "00-database-short\nTiny test dictionary\n"),
    ("apple", "apple /ˈæpəl/ <n>\nApfel <masc>, Apfelbaum <masc> [bot.]\n"
              "      \"an apple a day\"  - ein Apfel am Tag\n   Synonym: {pome}\n\n see: {apples}\n\n"),
    ("apple", "apple /ˈæpəl/\nApfel <masc>, Augapfel <masc>\n         Note: figurativ\n"),
    ("balance of trade trade balance", "balance of trade /trade balance/\nHandelsbilanz /Außenhandelsbilanz/ <fem>\n"),
    ("bank", "bank //bæŋk// //beɪŋk// <n>\n1. Bank <fem>, Ufer <neut>\nfinance: an institution that keeps money\n"
             "2. Geldinstitut <neut> 2.\nthe edge of a river\n 3.\na row of things\n"),
    ("eat", "eat /ˈiːt/ (ate /ˈeɪt/ <>, ate /ˈeɪt/ <>) <v>\nessen <v, trans>, fressen\n"),
    ("empty", "empty /ˈɛmpti/ <adj>\n   Synonym: {void}\n\n"),
    ("glasses", "glasses /ɡlˈɑːsɪz/ (specs /spˈɛks/) <pl>\n [coll.]  Brille <fem, sg>, Gläser <pl>,   Augengläser\t<pl>\n"),
]
# Other forms under which the index lists an entry: form -> the entry's key.
ALIASES = {"ate": "eat"}
CHUNK = 128


def number(n):
    s = ""
    while True:
        s, n = DIGITS[n % 64] + s, n // 64
        if n == 0:
            return s


def main():
    data, index = b"", []
    for key, text in ENTRIES:
        raw = text.encode()
        index.append((key, len(data), len(raw)))
        data += raw
    for form, key in ALIASES.items():
        index += [(form, o, n) for k, o, n in index if k == key]
    index.sort(key=lambda e: (not e[0].startswith("00"), e[0]))
    with open(os.path.join(HERE, "tiny.index"), "w", encoding="utf-8") as f:
        for key, offset, length in index:
            f.write(f"{key}\t{number(offset)}\t{number(length)}\n")

    deflate = zlib.compressobj(9, zlib.DEFLATED, -15)
    body, sizes = b"", []
    for i in range(0, len(data), CHUNK):
        chunk = deflate.compress(data[i:i + CHUNK]) + deflate.flush(zlib.Z_FULL_FLUSH)
        sizes.append(len(chunk))
        body += chunk
    tail = deflate.flush(zlib.Z_FINISH)
    sizes[-1] += len(tail)
    body += tail
    ra = struct.pack("<HHH", 1, CHUNK, len(sizes)) + b"".join(struct.pack("<H", s) for s in sizes)
    extra = b"RA" + struct.pack("<H", len(ra)) + ra
    header = b"\x1f\x8b\x08\x04" + struct.pack("<I", 0) + b"\x02\x03" + struct.pack("<H", len(extra)) + extra
    trailer = struct.pack("<II", zlib.crc32(data), len(data))
    with open(os.path.join(HERE, "tiny.dict.dz"), "wb") as f:
        f.write(header + body + trailer)


if __name__ == "__main__":
    main()
