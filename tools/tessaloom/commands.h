// Subcommands of the `tessaloom` command-line host. Each takes the arguments
// after its own name and returns the process exit code (2 for a usage error).
#ifndef TESSALOOM_TOOLS_TESSALOOM_COMMANDS_H_
#define TESSALOOM_TOOLS_TESSALOOM_COMMANDS_H_

#include <string>
#include <vector>

namespace tessaloom_cli {

using Args = std::vector<std::string>;

int RunKey(const Args& args);     // tessaloom key [--json] TEXT...
int RunNote(const Args& args);    // tessaloom note [--json] TEXT...
int RunScale(const Args& args);   // tessaloom scale [--json] ROOT TYPE
int RunKeysig(const Args& args);  // tessaloom keysig [--json] COUNT major|minor
int RunNet(const Args& args);     // tessaloom net root INTERVAL... | net report MODE
int RunChord(const Args& args);   // tessaloom chord [--algo rules|net] [--root] NOTE...
int RunImport(const Args& args);  // tessaloom import FILE [--ticks N]
int RunParseChord(const Args& args);  // tessaloom parse-chord [--json] [--file FILE] [--] SYMBOL...
int RunAnalyse(const Args& args);     // tessaloom analyse [--algo N] [--] CHORD... | --text/--musicxml FILE
int RunChords(const Args& args);      // tessaloom chords [--copies] --text FILE | --musicxml FILE
int RunGrids(const Args& args);  // tessaloom grids name FRETS... | grids list [OPTIONS]
int RunParseScale(const Args& args);   // tessaloom parse-scale [--json] [--] TEXT...
int RunParseKeysig(const Args& args);  // tessaloom parse-keysig [--json] [--] TEXT...
int RunFunction(const Args& args);     // tessaloom function CHORD KEY
int RunMarkov(const Args& args);  // tessaloom markov train|query|sample ...

// Writes the usage text to stderr and returns 2.
int Usage();

}  // namespace tessaloom_cli

#endif  // TESSALOOM_TOOLS_TESSALOOM_COMMANDS_H_
