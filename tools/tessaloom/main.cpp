// tessaloom: a thin command-line host over the library, making the same calls
// a music application makes.
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>

#include "tessaloom/theory/framework_shell.h"
#include "tools/tessaloom/commands.h"

namespace tessaloom_cli {

// Returning the exit code lets a command end with `return Usage()` wherever it finds a bad
// argument. The text goes to stderr so that a program reading the results from stdout does not
// take it for output.
int Usage() {
  // The adjacent literals join into a single string, so each line needs its own line feed and no
  // comma may stand between them. The text is kept by hand, apart from the comparisons in main()
  // and the declarations in commands.h: a new command or a changed default has to be entered here
  // as well.
  std::cerr <<
      "usage: tessaloom COMMAND [ARGS...]\n"
      "  key [--json] TEXT...           read key names and print their names and JSON\n"
      "  note [--json] TEXT...          read note names with octave (C3 is note 60)\n"
      "  scale [--json] ROOT TYPE       a scale: TYPE is a scale-type number or JSON word\n"
      "  keysig [--json] COUNT major|minor\n"
      "                                 the key signature with COUNT accidentals (negative: flats)\n"
      "  net root INTERVAL...           the built-in network's root for an interval set\n"
      "  net report MODE                the built-in network's report in MODE 0..4\n"
      "  chord [--algo rules|net] [--root] NOTE...\n"
      "                                 the likeliest root of the notes (MIDI numbers or names\n"
      "                                 with octave, C3 is 60), found by the scoring rules\n"
      "                                 (default) or the network, with its names and compact\n"
      "                                 form; --root prints only the root\n"
      "  parse-chord [--json] [--file FILE] [--] SYMBOL...\n"
      "                                 read chord symbols (or a file's lines, one symbol each):\n"
      "                                 name, root, bass, mask and JSON, a line per symbol;\n"
      "                                 --json only the JSON; -- before symbols such as -7\n"
      "  parse-scale [--json] [--] TEXT...\n"
      "                                 read scale names (\"D dorian\") or \"chord; scale\" texts: name,\n"
      "                                 root, mask and JSON, a line per text; --json the full\n"
      "                                 scale's JSON alone\n"
      "  parse-keysig [--json] [--] TEXT...\n"
      "                                 read key-signature names (\"Eb\", \"F#m\"): name, root, kind,\n"
      "                                 signs count, one-byte code and JSON, a line per text;\n"
      "                                 --json the full key signature's JSON alone\n"
      "  function CHORD KEY             the chord's membership, closeness and harmonic function\n"
      "                                 in the key signature KEY\n"
      "  analyse [--algo N] [--] CHORD...\n"
      "                                 the harmonic analysis of the chords at beats 0, 1, 2, ... as\n"
      "                                 JSON; N is the centre search: 1 tonic progressions (default),\n"
      "                                 2 cadence progressions, 3 centre weighting, other none\n"
      "  analyse --text FILE | [--algo N] --musicxml FILE\n"
      "                                 the same for a chord-symbol text file (\"C . . . | F . G .\",\n"
      "                                 always the tonic progressions) or a MusicXML file's chords\n"
      "  chords [--copies] --text FILE | --musicxml FILE\n"
      "                                 the chords an analysis takes from the file, a line each:\n"
      "                                 key, chord POS LEN ROOT BASS MASK, end, repeat lines;\n"
      "                                 --copies adds the repeated chord sequences found\n"
      "  import FILE [--ticks N]        import a MusicXML score (plain or .mxl): one JSON line per\n"
      "                                 callback, alert and the result; N ticks per quarter (960)\n"
      "  grids name FRETS... [--tuning T]\n"
      "                                 name a chord grid: a FRET per string, lowest first (x muted,\n"
      "                                 0 open, 1..32 the fret); JSON of the proposed root, the name\n"
      "                                 and the sounding pitches; T the open strings as comma-separated\n"
      "                                 pitch names (E2,A2,D3,G3,B3,E4)\n"
      "  grids list [--root KEY] [--type ID] [--tuning T] [--package DIR]\n"
      "                                 the factory grids (or the package DIR's) of tuning T with that\n"
      "                                 root and chord-type id: a JSON line per grid\n"
      "  markov train [--history N] FILE... -o MODEL\n"
      "                                 learn each non-empty line of the files as a sequence of\n"
      "                                 chord text (\"2,C;2,G7;4,C\") with histories of up to N\n"
      "                                 symbols (2) and save the model\n"
      "  markov query [--json] [--length L] MODEL [ITEM...]\n"
      "                                 what follows the items (chord text) after L symbols:\n"
      "                                 probability and item per successor, then the entropy\n"
      "  markov sample [--seed N] [--plain] MODEL BEATS|--given TEXT\n"
      "                                 a sequence of BEATS beats, or one that keeps the chords of\n"
      "                                 TEXT and fills its U items; --plain without the search\n"
      "  version                        the library's version string\n";
  // The same 2 for each usage error, which keeps it distinct from the 1 that commands such as
  // import and grids return when a file or package cannot be read.
  return 2;
}

}  // namespace tessaloom_cli

// Picks the command by the first argument and returns that command's result as the exit code of
// the process.
int main(int argc, char** argv) {
  using namespace tessaloom_cli;
  // Has to come before the next two lines: without a command there is no argv[1] to make a string
  // from, and argv + 2 would lie beyond argv + argc.
  if (argc < 2) return Usage();
  // A std::string, so that the comparisons below test the characters and not the pointers.
  const std::string command = argv[1];
  // Leaves out the program name and the command: `tessaloom key --json Bb` gives {"--json", "Bb"}.
  // With a command alone both ends are equal and the list is empty, which each command has to
  // handle itself.
  Args args(argv + 2, argv + argc);
  // The names are compared whole and with case, so "chord" does not catch "chords" and "Key" is
  // unknown. The order of the tests therefore has no effect on the result.
  if (command == "key") return RunKey(args);
  if (command == "note") return RunNote(args);
  if (command == "scale") return RunScale(args);
  if (command == "keysig") return RunKeysig(args);
  // Commands with a second word, such as net and grids, receive it as their first argument and
  // choose by it themselves.
  if (command == "net") return RunNet(args);
  if (command == "chord") return RunChord(args);
  if (command == "import") return RunImport(args);
  if (command == "parse-chord") return RunParseChord(args);
  if (command == "analyse") return RunAnalyse(args);
  if (command == "chords") return RunChords(args);
  if (command == "grids") return RunGrids(args);
  if (command == "parse-scale") return RunParseScale(args);
  if (command == "parse-keysig") return RunParseKeysig(args);
  if (command == "function") return RunFunction(args);
  if (command == "markov") return RunMarkov(args);
  // The one command handled here without a function of its own. With further arguments the test
  // fails and control falls through to the usage text.
  if (command == "version" && args.empty()) {
    // The version string carries its own line feed.
    std::fputs(reinterpret_cast<const char*>(tessaloom::TessaloomVersionString), stdout);
    return 0;
  }
  // Reached for an unknown command name, an empty one included, and for "version" with arguments.
  return Usage();
}
