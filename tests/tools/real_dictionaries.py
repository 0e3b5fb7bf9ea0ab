#!/usr/bin/env python3
"""lexova-build on dictionaries that no one here wrote, checked entry by entry against the source
as a reader of its own (below) reads it:

- Debian's FreeDict dictionaries in dictd form, as the packages install them;
- the same dictionaries made into StarDict by StarDict's own tabfile (a .dict.dz);
- a Thai glossary made into StarDict 3.0.0 by stardict-text2bin, with synonyms (.syn), HTML
  meanings, IPA and a dictzip .dict.dz.

For each: every headword the source has that the index can hold (code page 874, at most 40 bytes)
is in the database with its meanings in source order, a blank line between; every other word is
counted in the summary; the index lists the database's headwords in the database's order, which
is Thai dictionary order (ICU's collation for Thai).

usage: real_dictionaries.py LEXOVA_BUILD
"""

import gzip
import os
import re
import sqlite3
import struct
import subprocess
import sys
import tempfile

import icu

FREEDICT = ["freedict-lat-eng", "freedict-eng-fra"]
DICTD_FOLDER = "/usr/share/dictd"
STARDICT_TOOLS = "/usr/lib/stardict-tools"
MOST_HEADWORD_BYTES = 40


class Failed(Exception):
    pass


def fits_the_index(word):
    if not word or any(ord(c) < 0x20 or ord(c) == 0x7F for c in word):
        return False
    try:
        return len(word.encode("cp874")) <= MOST_HEADWORD_BYTES
    except UnicodeEncodeError:
        return False


def merged(entries):
    """(word, meaning) pairs in source order to {headword: meanings joined by a blank line}, and the
    count of the words the index cannot hold."""
    meanings = {}
    left_out = 0
    for word, meaning in entries:
        if not fits_the_index(word):
            left_out += 1
            continue
        meanings.setdefault(word, []).append(meaning)
    return {word: "\n\n".join(parts) for word, parts in meanings.items()}, left_out


# dictd's own base 64: a number in the digits A-Z a-z 0-9 + /.
DICTD_DIGITS = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/"


def dictd_number(text):
    number = 0
    for digit in text:
        number = number * 64 + DICTD_DIGITS.index(digit)
    return number


def read_dictd(index_file):
    text = gzip.open(index_file[: -len(".index")] + ".dict.dz").read()
    entries = []
    for line in open(index_file, encoding="utf-8").read().splitlines():
        word, offset, length = line.split("\t")[:3]
        if word.startswith("00-database") or word.startswith("00database"):
            continue
        start = dictd_number(offset)
        entries.append((word, text[start : start + dictd_number(length)].decode("utf-8").rstrip(" \t\r\n")))
    return entries


def read_ifo(ifo_file):
    lines = open(ifo_file, encoding="utf-8").read().splitlines()
    return dict(line.split("=", 1) for line in lines[1:] if "=" in line)


def html_text(markup):
    """The HTML of the Thai glossary below as plain text: its line breaks kept, each list item on a
    line of its own."""
    text = re.sub(r"<br\s*/?>", "\n", markup)
    text = re.sub(r"\n?(<ul>)?<li>", "\n• ", text)
    text = re.sub(r"<[^>]+>", "", text)
    text = text.replace("&amp;", "&").replace("&lt;", "<").replace("&gt;", ">")
    return "\n".join(line.strip() for line in text.strip("\n").split("\n"))


def read_stardict(ifo_file):
    """Every word of the .idx with its entry, then each synonym of the .syn with its word's entry."""
    info = read_ifo(ifo_file)
    base = ifo_file[: -len(".ifo")]
    types = info.get("sametypesequence")
    if types not in ("m", "h"):
        raise Failed("%s: the test reads only one plain or HTML part an entry, not %r" % (ifo_file, types))
    text = gzip.open(base + ".dict.dz").read()
    index = open(base + ".idx", "rb").read()
    words = []
    at = 0
    while at < len(index):
        end = index.index(b"\0", at)
        offset, length = struct.unpack(">II", index[end + 1 : end + 9])
        meaning = text[offset : offset + length].decode("utf-8")
        words.append((index[at:end].decode("utf-8"), html_text(meaning) if types == "h" else meaning))
        at = end + 9
    entries = list(words)
    if os.path.exists(base + ".syn"):
        synonyms = open(base + ".syn", "rb").read()
        at = 0
        while at < len(synonyms):
            end = synonyms.index(b"\0", at)
            (entry,) = struct.unpack(">I", synonyms[end + 1 : end + 5])
            entries.append((synonyms[at:end].decode("utf-8"), words[entry][1]))
            at = end + 5
    return entries


def build(lexova_build, source, folder):
    run = subprocess.run([lexova_build, source, folder], capture_output=True, text=True)
    if run.returncode != 0:
        raise Failed("lexova-build %s: exit %d\n%s%s" % (source, run.returncode, run.stdout, run.stderr))
    return run.stdout + run.stderr


def left_out_in_summary(summary):
    return sum(int(count) for count in re.findall(r"^lexova-build: (\d+) word\(s\) left out", summary, re.M))


def check(lexova_build, source, entries, folder):
    expected, left_out = merged(entries)
    summary = build(lexova_build, source, folder)
    connection = sqlite3.connect("file:%s?mode=ro" % os.path.join(folder, "lexova.dtb"), uri=True)
    rows = connection.execute("SELECT keltext, meaning FROM tlex ORDER BY rowid").fetchall()
    connection.close()
    found = {headword: meaning.replace("\r\n", "\n") for headword, meaning in rows}
    name = os.path.basename(source)
    if len(found) != len(rows):
        raise Failed("%s: a headword is in the database twice" % name)
    for headword, meaning in expected.items():
        if headword not in found:
            raise Failed("%s: the headword %r is not in the database" % (name, headword))
        if found[headword] != meaning:
            raise Failed("%s: the meaning of %r is %r, not %r" % (name, headword, found[headword], meaning))
    extra = set(found) - set(expected)
    if extra:
        raise Failed("%s: the database holds headwords the source has not: %r" % (name, sorted(extra)[:5]))
    if left_out_in_summary(summary) != left_out:
        raise Failed("%s: the summary leaves out %d words, the source has %d the index cannot hold\n%s"
                     % (name, left_out_in_summary(summary), left_out, summary))
    index = open(os.path.join(folder, "allindex.idx"), "rb").read().decode("cp874").split("\r\n")
    if index[: len(rows)] != [headword for headword, _ in rows] or any(index[len(rows):]):
        raise Failed("%s: the index does not list the database's headwords in its order" % name)
    collator = icu.Collator.createInstance(icu.Locale("th"))
    keys = [collator.getSortKey(headword) for headword, _ in rows]
    for before, after, (headword, _), (next_headword, _) in zip(keys, keys[1:], rows, rows[1:]):
        if before > after:
            raise Failed("%s: %r comes before %r, out of Thai dictionary order" % (name, headword, next_headword))
    print("%s: %d headwords, %d words left out, as the source has them" % (name, len(rows), left_out))


def tabfile_stardict(entries, folder, name):
    """The entries as StarDict's tabfile makes a dictionary of them: a word, a TAB, the meaning with
    its line breaks as \\n and backslashes doubled."""
    text = os.path.join(folder, name + ".txt")
    with open(text, "w", encoding="utf-8") as out:
        for word, meaning in entries:
            out.write(word + "\t" + meaning.replace("\\", "\\\\").replace("\n", "\\n") + "\n")
    subprocess.run([os.path.join(STARDICT_TOOLS, "tabfile"), text], cwd=folder, check=True, capture_output=True)
    return os.path.join(folder, name + ".ifo")


THAI_GLOSSARY = [
    ("ช้าง", ["คชสาร", "หัตถี"], "<b>elephant</b> /t͡ɕʰáːŋ/<br><ul><li>a large mammal</li><li>ช้างเผือก: white elephant</li></ul>"),
    ("กา", [], "crow &amp; kettle"),
    ("เกม", [], "game, match<br>châang is not here"),
    ("แมว", ["วิฬาร์"], "cat <i>(n.)</i><br>/mɛːw/"),
    ("ไก่", [], "chicken; 鸡"),
    ("ข้าว", [], "rice &lt;staple&gt;"),
    ("ภาษาไทยที่ยาวมากเกินกว่าสี่สิบไบต์แน่นอนจริงๆ", [], "a headword longer than the index holds"),
]


def thai_stardict(folder):
    """The Thai glossary above as stardict-text2bin makes a StarDict 3.0.0 dictionary of it."""
    articles = []
    for key, synonyms, html in THAI_GLOSSARY:
        articles.append("<article>\n<key>%s</key>\n%s<definition type=\"h\">\n<![CDATA[%s]]>\n</definition>\n</article>"
                        % (key, "".join("<synonym>%s</synonym>\n" % s for s in synonyms), html))
    xml = os.path.join(folder, "thai.xml")
    with open(xml, "w", encoding="utf-8") as out:
        out.write('<?xml version="1.0" encoding="UTF-8" ?>\n<stardict xmlns:xi="http://www.w3.org/2003/XInclude">\n'
                  "<info>\n<version>3.0.0</version>\n<bookname>ไทย-อังกฤษ</bookname>\n<author></author>\n"
                  "<email></email>\n<website></website>\n<description></description>\n<date></date>\n"
                  "<dicttype></dicttype>\n</info>\n" + "\n".join(articles) + "\n</stardict>\n")
    ifo = os.path.join(folder, "thai.ifo")
    subprocess.run([os.path.join(STARDICT_TOOLS, "stardict-text2bin"), xml, ifo], check=True, capture_output=True)
    for part in (".syn", ".dict.dz"):
        if not os.path.exists(ifo[: -len(".ifo")] + part):
            raise Failed("stardict-text2bin made no %s" % part)
    return ifo


def main():
    lexova_build = sys.argv[1]
    with tempfile.TemporaryDirectory() as scratch:
        for name in FREEDICT:
            index = os.path.join(DICTD_FOLDER, name + ".index")
            entries = read_dictd(index)
            check(lexova_build, index, entries, os.path.join(scratch, name + "-dictd"))
            made = os.path.join(scratch, name + "-stardict")
            os.mkdir(made)
            ifo = tabfile_stardict(entries, made, name)
            check(lexova_build, ifo, read_stardict(ifo), os.path.join(scratch, name + "-from-stardict"))
        made = os.path.join(scratch, "thai-stardict")
        os.mkdir(made)
        ifo = thai_stardict(made)
        check(lexova_build, ifo, read_stardict(ifo), os.path.join(scratch, "thai"))


if __name__ == "__main__":
    try:
        main()
    except Failed as failure:
        print("FAILED: %s" % failure, file=sys.stderr)
        sys.exit(1)
