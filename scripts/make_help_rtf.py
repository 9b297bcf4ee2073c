#!/usr/bin/env python3
"""Writes the help document "《Pellumo数学出题助手》使用说明书.rtf" from the built-in manual
(data/manual.txt), so that both always say the same. Run it after editing the manual:

    python3 scripts/make_help_rtf.py

(scripts/make_help_pictures.sh takes the pictures from the program first and then runs this.)

Layout rules of the manual text: the first line is the title; "一、" … starts a chapter (one for
each window: F1 in a window opens its chapter), "（一）" … a section; "  1. " a numbered step;
"  · " a bullet; a short lead ending in "：" ("注意：") is set in bold; "[图片 NAME.png]" puts the
picture docs/help/NAME.png there, centred and at most as wide as the text; every other line is a
paragraph. The built-in manual leaves the picture lines out.
"""

import pathlib
import re
import struct

ROOT = pathlib.Path(__file__).resolve().parent.parent
SOURCE = ROOT / "data" / "manual.txt"
TARGET = ROOT / "data" / "《Pellumo数学出题助手》使用说明书.rtf"
PICTURES = ROOT / "docs" / "help"

CHAPTER = re.compile(r"^[一二三四五六七八九十]+、")
SECTION = re.compile(r"^（[一二三四五六七八九十]+）")
STEP = re.compile(r"^\s+(\d+)\.\s*(.*)$")
BULLET = re.compile(r"^\s+·\s*(.*)$")
LEAD = re.compile(r"^([^：]{1,6}：)(.*)$")
PICTURE = re.compile(r"^\[图片 ([A-Za-z0-9_.-]+\.png)\]$")

# The text's width on the A4 page below (11906 twips less two margins of 1440), and a pixel of the
# screen at 96 dpi in twips.
TEXT_WIDTH = 11906 - 2 * 1440
TWIPS_PER_PIXEL = 15


def escape(text: str) -> str:
    """RTF text: ASCII as it is (with \\ { } escaped), other characters as their GBK bytes, and
    characters that GBK cannot hold as \\uN?."""
    out = []
    for ch in text:
        if ch in "\\{}":
            out.append("\\" + ch)
        elif ord(ch) < 0x80:
            out.append(ch)
        else:
            try:
                out.append("".join(f"\\'{b:02x}" for b in ch.encode("gbk")))
            except UnicodeEncodeError:
                code = ord(ch)
                out.append(f"\\u{code - 65536 if code > 32767 else code}?")
    return "".join(out)


def with_lead(text: str) -> str:
    match = LEAD.match(text)
    if not match:
        return escape(text)
    return r"{\b " + escape(match.group(1)) + "}" + escape(match.group(2))


def picture(name: str) -> str:
    """A PNG file as an RTF picture: its size from its header, shown at most as wide as the text."""
    data = (PICTURES / name).read_bytes()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise SystemExit(f"{name} is not a PNG file")
    width, height = struct.unpack(">II", data[16:24])
    goal_width = min(width * TWIPS_PER_PIXEL, TEXT_WIDTH)
    goal_height = height * goal_width // width
    hex_lines = [data[i:i + 64].hex() for i in range(0, len(data), 64)]
    return (r"\pard\qc\sb120\sa200 {\pict\pngblip\picw" + str(width) + r"\pich" + str(height)
            + r"\picwgoal" + str(goal_width) + r"\pichgoal" + str(goal_height) + "\r\n"
            + "\r\n".join(hex_lines) + r"}\par")


def paragraph(line: str, first: bool) -> str:
    shown = PICTURE.match(line.strip())
    if shown:
        return picture(shown.group(1))
    if first:
        return r"\pard\qc\sa360\f1\fs40\b " + escape(line) + r"\b0\f0\fs21\par"
    if CHAPTER.match(line):
        return r"\pard\keepn\sb360\sa120\f1\fs30\b " + escape(line) + r"\b0\f0\fs21\par"
    if SECTION.match(line):
        return r"\pard\keepn\sb240\sa80\f1\fs26\b " + escape(line) + r"\b0\f0\fs21\par"
    step = STEP.match(line)
    if step:
        return r"\pard\li720\fi-360\sa60 " + escape(step.group(1) + ".") + "  " + with_lead(step.group(2)) + r"\par"
    bullet = BULLET.match(line)
    if bullet:
        return r"\pard\li720\fi-360\sa60 " + escape("·") + "  " + with_lead(bullet.group(1)) + r"\par"
    return r"\pard\fi420\sa100 " + with_lead(line.strip()) + r"\par"


def main() -> None:
    lines = SOURCE.read_text(encoding="utf-8").splitlines()
    body = []
    first = True
    for line in lines:
        if not line.strip():
            continue
        body.append(paragraph(line, first))
        first = False
    header = (
        r"{\rtf1\ansi\ansicpg936\deff0\deflang2052"
        r"{\fonttbl{\f0\fnil\fcharset134 " + escape("宋体") + r";}{\f1\fnil\fcharset134 " + escape("黑体") + r";}}"
        r"{\info{\title " + escape(lines[0].strip()) + r"}}"
        r"\paperw11906\paperh16838\margl1440\margr1440\margt1440\margb1440"
        r"\f0\fs21"
    )
    text = "\r\n".join([header] + body + ["}"]) + "\r\n"
    TARGET.write_bytes(text.encode("ascii"))
    print(f"{TARGET.relative_to(ROOT)}: {len(body)} paragraphs")


if __name__ == "__main__":
    main()
