#!/usr/bin/env python3
"""Writes the chord symbols of compressed MusicXML lead sheets as Markov chord
text: one line per sheet, items "LENGTH,NAME" joined by ";", the length in
quarter-note beats from one harmony element to the next (the last one to the
end of the sheet). Measures are read in written order (repeats are not
unfolded); notes advance the time unless they are chord notes or graces,
backup and forward move it, a harmony's offset moves its onset. Lengths are
rounded to two decimals.

usage: extract_chord_text.py SHEET.mxl... > chord_text.txt
"""
import sys
import xml.etree.ElementTree as ET
import zipfile
from fractions import Fraction

KIND_TEXT = {
    "major": "", "minor": "m", "augmented": "+", "diminished": "dim",
    "dominant": "7", "major-seventh": "maj7", "minor-seventh": "m7",
    "diminished-seventh": "dim7", "augmented-seventh": "+7",
    "half-diminished": "m7b5", "major-minor": "mmaj7", "major-sixth": "6",
    "minor-sixth": "m6", "dominant-ninth": "9", "major-ninth": "maj9",
    "minor-ninth": "m9", "augmented-ninth": "+9", "dominant-11th": "11",
    "major-11th": "maj11", "minor-11th": "m11", "dominant-13th": "13",
    "major-13th": "maj13", "minor-13th": "m13", "suspended-second": "sus2",
    "suspended-fourth": "sus4", "power": "5",
}
ALTER_TEXT = {-2: "bb", -1: "b", 0: "", 1: "#", 2: "x"}


def score_xml(path):
    # Some sheets' container.xml is not well-formed (a quote inside a quoted
    # path), so the score is the archive's one .xml file outside META-INF.
    with zipfile.ZipFile(path) as archive:
        name = next(n for n in archive.namelist()
                    if n.endswith(".xml") and not n.startswith("META-INF/"))
        return ET.fromstring(archive.read(name))


def step_text(parent, step_tag, alter_tag):
    step = parent.findtext(step_tag, "").strip()
    alter = int(float(parent.findtext(alter_tag, "0") or 0))
    return step + ALTER_TEXT.get(alter, "")


def chord_name(harmony):
    root = harmony.find("root")
    if root is None:
        return None
    kind = (harmony.findtext("kind") or "major").strip()
    if kind == "none":
        return None
    name = step_text(root, "root-step", "root-alter") + KIND_TEXT.get(kind, "")
    for degree in harmony.findall("degree"):
        value = degree.findtext("degree-value", "").strip()
        alter = int(float(degree.findtext("degree-alter", "0") or 0))
        kind_of_change = degree.findtext("degree-type", "").strip()
        if kind_of_change == "subtract":
            name += "no" + value
        elif kind_of_change == "add" and alter == 0:
            name += "add" + value
        else:
            name += ALTER_TEXT.get(alter, "") + value
    bass = harmony.find("bass")
    if bass is not None:
        name += "/" + step_text(bass, "bass-step", "bass-alter")
    return name


def sheet_items(path):
    score = score_xml(path)
    part = score.find("part")
    divisions = 1
    measure_start = Fraction(0)
    onsets = []  # (onset in quarters, chord name)
    for measure in part.findall("measure"):
        cursor = Fraction(0)
        longest = Fraction(0)
        for element in measure:
            if element.tag == "attributes" and element.findtext("divisions"):
                divisions = int(element.findtext("divisions"))
            elif element.tag == "note":
                if element.find("chord") is not None or element.find("grace") is not None:
                    continue
                cursor += Fraction(int(element.findtext("duration", "0")), divisions)
            elif element.tag == "backup":
                cursor -= Fraction(int(element.findtext("duration", "0")), divisions)
            elif element.tag == "forward":
                cursor += Fraction(int(element.findtext("duration", "0")), divisions)
            elif element.tag == "harmony":
                name = chord_name(element)
                offset = Fraction(int(element.findtext("offset", "0") or 0), divisions)
                if name is not None:
                    onsets.append((measure_start + cursor + offset, name))
            longest = max(longest, cursor)
        measure_start += longest
    items = []
    for i, (onset, name) in enumerate(onsets):
        end = onsets[i + 1][0] if i + 1 < len(onsets) else measure_start
        length = round(float(end - onset), 2)
        if length <= 0:
            continue
        text = ("%.2f" % length).rstrip("0").rstrip(".")
        items.append(text + "," + name)
    return items


def main():
    for path in sys.argv[1:]:
        print(";".join(sheet_items(path)))


if __name__ == "__main__":
    main()
