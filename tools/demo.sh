#!/usr/bin/env bash
# `make demo`: runs the tessaloom host on a few built-in examples.
# Usage: tools/demo.sh PATH/TO/tessaloom
set -euo pipefail
tessaloom=${1:?usage: demo.sh PATH/TO/tessaloom}

heading() { printf '\n== %s\n' "$1"; }

heading "Key names in English, German and solfege"
"$tessaloom" key C c# Db "F♯" Bb H Cbb Ex

heading "Key names that name no key give the undefined key"
"$tessaloom" key X " " "-"

heading "Keys as JSON"
"$tessaloom" key --json Eb Gis

heading "Notes with octave (C3 is note 60)"
"$tessaloom" note C3 "F#-1" Bb "E♭4" G8

heading "Notes as JSON"
"$tessaloom" note --json A4 Undefined

heading "Scales: spelled notes, signs count and JSON"
"$tessaloom" scale D min
"$tessaloom" scale Eb 1
"$tessaloom" scale F# TScaleType::DoubleHarmonic

heading "Key signatures from a count of accidentals (negative: flats)"
"$tessaloom" keysig -3 major
"$tessaloom" keysig 1 minor

heading "Chord roots found by the built-in network (intervals above the lowest note)"
"$tessaloom" net root 0 4 7
"$tessaloom" net root 0 3 8

heading "Chord roots of sounding notes (MIDI numbers or names), spelled in the root's scale"
"$tessaloom" chord 60 64 67
"$tessaloom" chord 47 50 55 59 62 67
"$tessaloom" chord --algo net C#3 F3 G#3 B3
"$tessaloom" chord --root 57 60 64 67
heading "Chord grids named from their frets, with the proposed root"
"$tessaloom" grids name x 0 2 2 1 0
"$tessaloom" grids name 2 4 4 2 2 2
"$tessaloom" grids list --root A --type 9

heading "A MusicXML score: one JSON line per callback"
"$tessaloom" import "$(dirname "$0")/../tests/corpora/musicxml-test-suite/xmlFiles/33b-Spanners-Tie.xml"

heading "Version"
"$tessaloom" version
