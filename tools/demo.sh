#!/usr/bin/env bash
# `make demo`: runs the tessaloom host on a few built-in examples of the
# library's main jobs.
# Usage: tools/demo.sh PATH/TO/tessaloom
set -euo pipefail
tessaloom=${1:?usage: demo.sh PATH/TO/tessaloom}

heading() { printf '\n== %s\n' "$1"; }

heading "A chord recognised from sounding notes (MIDI numbers or names, C3 is 60) and named"
"$tessaloom" chord 60 64 67 70
"$tessaloom" chord 47 50 55 59 62 67
"$tessaloom" chord --algo net C#3 F3 G#3 B3

heading "Chord symbols read: name, root, bass, mask and the compact chord's JSON"
"$tessaloom" parse-chord "Bb7(#9)/D" F#m7b5 G#o C7+ Cmaj9 "N.C."

heading "Scale names read and named: name, root, mask and JSON"
"$tessaloom" parse-scale "D dorian" "F# harmonic minor" "Bb hm5" "C7; G mixolydian"

heading "A scale and a key signature named"
"$tessaloom" scale Eb TScaleType::DoubleHarmonic
"$tessaloom" keysig -3 major

heading "Key-signature names read: name, root, kind, signs count, one-byte code and JSON"
"$tessaloom" parse-keysig Eb "c minor" "F♯m" "G# major"

heading "A chord's function in a key"
"$tessaloom" function Dm7 C
"$tessaloom" function E7 "A minor"
"$tessaloom" function Bb C

heading "Key names in English, German and solfege"
"$tessaloom" key C c# Db "F♯" Bb H

heading "Chord roots found by the built-in network (intervals above the lowest note)"
"$tessaloom" net root 0 4 7
"$tessaloom" net root 0 3 8

heading "Chord grids named from their frets, with the proposed root"
"$tessaloom" grids name x 0 2 2 1 0
"$tessaloom" grids name 2 4 4 2 2 2
"$tessaloom" grids list --root A --type 9

heading "A MusicXML score: one JSON line per callback"
"$tessaloom" import "$(dirname "$0")/../tests/corpora/musicxml-test-suite/xmlFiles/33b-Spanners-Tie.xml"

heading "A chord chart typed as text: the chords an analysis takes, and its repeated sequences"
chart=$(mktemp)
trap 'rm -f "$chart"' EXIT
printf 'C . Am . | F . G . | C . Am . | F . G . | C' >"$chart"
"$tessaloom" chords --copies --text "$chart"

heading "The chord symbols of a MusicXML lead sheet in playing order: key, chord, end and repeat lines"
"$tessaloom" chords --musicxml "$(dirname "$0")/../tests/corpora/musicxml-test-suite/xmlFiles/71d-ChordsFrets-Multistaff.xml"

heading "Version"
"$tessaloom" version
