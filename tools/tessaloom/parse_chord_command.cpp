// `tessaloom parse-chord [--json] [--file FILE] [--] SYMBOL...`: reads chord
// symbols and prints, one line each, what the parser makes of them.
//   default  name (default preferences), root, bass, mask and the compact
//            chord's JSON, separated by tabs
//   --json   only the compact chord's JSON, as the library writes it
//   --file   one symbol per line of FILE (a final CR dropped), one output line
//            per input line; the lines and the SYMBOL arguments are read in
//            the order they are given
//   --       ends the options, so that symbols such as "-7" can be passed
#include <iostream>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "tessaloom/platform/file_read.h"
#include "tessaloom/theory/chord_lite.h"
#include "tessaloom/theory/chord_name_prefs.h"
#include "tessaloom/theory/chord_names.h"
#include "tools/tessaloom/commands.h"
#include "tools/tessaloom/command_text.h"

namespace tessaloom_cli {

namespace {

using tessaloom::CChordLite;
using tessaloom::CurrentChordNamePrefs;

// A lead sheet's symbols, not a library: a file larger than this is refused.
constexpr std::size_t kMaxFileBytes = 64u << 20;

struct FileInput {
  std::string path;
};
using Input = std::variant<std::string, FileInput>;

void PrintChord(std::string_view symbol, bool jsonOnly) {
  const CChordLite chord(symbol, CurrentChordNamePrefs);
  if (!jsonOnly) {
    std::cout << chord.ToChordHeavy(tessaloom::CChordHeavy::DefaultWrapIntvl).Name(CurrentChordNamePrefs)
              << "\troot " << KeyText(chord.mRootKeyEnh) << "\tbass " << KeyText(chord.mBassKeyEnh) << "\tmask "
              << MaskText(chord.mSemitones) << '\t';
  }
  chord.AppendJSONString(std::cout) << '\n';
}

// Every line of the file through PrintChord; false, with a message, when the
// file cannot be read.
bool PrintFile(std::string const& path, bool jsonOnly) {
  tessaloom::platform::FileReadOptions options;
  options.max_bytes = kMaxFileBytes;
  const tessaloom::platform::FileReadResult read = tessaloom::platform::ReadWholeFile(path, options);
  if (read.status != tessaloom::platform::FileReadStatus::kOk) {
    std::cerr << "tessaloom parse-chord: cannot read " << path << '\n';
    return false;
  }
  std::string_view rest = read.bytes;
  while (!rest.empty()) PrintChord(TakeLine(rest), jsonOnly);
  return true;
}

}  // namespace

int RunParseChord(const Args& args) {
  bool jsonOnly = false;
  std::vector<Input> inputs;
  const auto option = [&](std::size_t& i) {
    if (args[i] == "--json") {
      jsonOnly = true;
    } else if (args[i] == "--file" && i + 1 < args.size()) {
      inputs.emplace_back(FileInput{args[++i]});
    } else {
      return false;
    }
    return true;
  };
  if (!ReadOptionsAndTexts(args, option, [&](const std::string& symbol) { inputs.emplace_back(symbol); }) ||
      inputs.empty()) {
    return Usage();
  }
  for (const Input& input : inputs) {
    if (const auto* symbol = std::get_if<std::string>(&input)) {
      PrintChord(*symbol, jsonOnly);
    } else if (!PrintFile(std::get<FileInput>(input).path, jsonOnly)) {
      return 1;
    }
  }
  return 0;
}

}  // namespace tessaloom_cli
