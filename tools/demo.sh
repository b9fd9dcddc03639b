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

heading "Version"
"$tessaloom" version
