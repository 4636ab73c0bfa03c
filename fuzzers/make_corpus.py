#!/usr/bin/env python3
"""Writes the seed corpus of every fuzz target from the demo game."""
import hashlib
import pathlib
import re

ROOT = pathlib.Path(__file__).resolve().parent
GAME = ROOT.parent / "samples" / "demo-game"
CHUNK = 3000


def put(target, data):
    folder = ROOT / "corpus" / target
    folder.mkdir(parents=True, exist_ok=True)
    (folder / hashlib.sha1(data).hexdigest()[:16]).write_bytes(data)


def chunks(data):
    """Pieces of a profile file, cut before headers, each about CHUNK bytes."""
    pieces, current = [], b""
    for block in re.split(rb"(?m)^(?=\[)", data):
        if current and len(current) + len(block) > CHUNK:
            pieces.append(current)
            current = b""
        current += block
    if current:
        pieces.append(current)
    return pieces


def first_key(piece):
    section = re.search(rb"(?m)^\[([^\]\r\n]*)\]", piece)
    key = re.search(rb"(?m)^([^;#\[\r\n=][^=\r\n]*)=", piece)
    return (section.group(1) if section else b"Main"), (key.group(1).strip() if key else b"X")


profiles = sorted(GAME.glob("Themes/*.ini")) + sorted(GAME.glob("Skins/*/*.ini")) + sorted(GAME.glob("Languages/*.ini"))
for path in profiles:
    for piece in chunks(path.read_bytes()):
        section, key = first_key(piece)
        for fields in ((section, key, b"250"), (section, b"NewKey", b" spaced value "),
                       (b"NewSection", b"Key", b"1"), (section, key, b"\x7f")):
            put("profile", b"\0".join(fields) + b"\0" + piece)

themes = [p.read_bytes() for p in sorted(GAME.glob("Themes/*.ini"))]
for screen in range(32):
    put("tags", bytes([screen]) + themes[-1])
    put("draw", bytes([screen, 1]) + themes[-1])
for index, piece in enumerate(chunks(themes[0])):
    put("tags", bytes([index % 32]) + piece)
    put("draw", bytes([index % 32, 2]) + piece)

values = set()
for path in profiles:
    for match in re.finditer(rb"(?m)^[^;#\[\r\n=][^=\r\n]*=([^\r\n]*)", path.read_bytes()):
        value = match.group(1).strip()
        if value and len(value) < 40 and re.match(rb"^[-+ .0-9]", value):
            values.add(value)
for value in sorted(values) + [b"12px", b"2.5", b"3.5", b"-3.5x", b"1e309 -5 NaN", b"65536 70000 -1", b"255  0"]:
    put("numbers", value)
