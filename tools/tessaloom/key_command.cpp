// `tessaloom key` and `tessaloom note`: read key names and note names with the
// default preferences and print what the library makes of them. Text that
// names no key prints the undefined result, as the library answers it.
#include <iostream>
#include <string>

#include "tessaloom/platform/number_text.h"
#include "tessaloom/theory/chord_name_prefs.h"
#include "tessaloom/theory/key_enh.h"
#include "tessaloom/theory/note.h"
#include "tessaloom/theory/note_names.h"
#include "tools/tessaloom/command_text.h"
#include "tools/tessaloom/commands.h"

namespace tessaloom_cli {

namespace {

using tessaloom::CChordNamePrefs;
using tessaloom::CKeyEnh;
using tessaloom::CNote;
using tessaloom::CurrentChordNamePrefs;

// The texts of a command line: "--json" may stand anywhere; any other
// argument starting with "-" is a wrong option. False for a usage error.
bool ReadArgs(const Args& args, bool& json, Args& texts) {
  json = false;
  for (const std::string& arg : args) {
    if (arg == "--json") {
      json = true;
    } else if (arg.size() > 1 && arg[0] == '-') {
      return false;
    } else {
      texts.push_back(arg);
    }
  }
  return !texts.empty();
}

CChordNamePrefs GermanPrefs() {
  CChordNamePrefs prefs = CurrentChordNamePrefs;
  prefs.mGermanH = true;
  prefs.mGermanB = true;
  prefs.mGermanAccidentals = true;
  return prefs;
}

CChordNamePrefs SolfegePrefs() {
  CChordNamePrefs prefs = CurrentChordNamePrefs;
  prefs.mSolfege = true;
  return prefs;
}

}  // namespace

int RunKey(const Args& args) {
  bool json = false;
  Args texts;
  if (!ReadArgs(args, json, texts)) return Usage();
  const CChordNamePrefs german = GermanPrefs();
  const CChordNamePrefs solfege = SolfegePrefs();
  for (const std::string& text : texts) {
    CKeyEnh key;
    key.SetFromString(text, nullptr, CurrentChordNamePrefs);
    if (json) {
      std::cout << JsonText(key) << '\n';
      continue;
    }
    std::cout << text << ": key " << tessaloom::platform::IntText(key.mKeyNr) << ", " << key.mEnh
              << "; English "
              << tessaloom::KeyNrAndEnhToName(key.mKeyNr, key.mEnh, CurrentChordNamePrefs)
              << ", German " << tessaloom::KeyNrAndEnhToName(key.mKeyNr, key.mEnh, german)
              << ", solfege " << tessaloom::KeyNrAndEnhToName(key.mKeyNr, key.mEnh, solfege)
              << "; JSON " << JsonText(key) << '\n';
  }
  return 0;
}

int RunNote(const Args& args) {
  bool json = false;
  Args texts;
  if (!ReadArgs(args, json, texts)) return Usage();
  for (const std::string& text : texts) {
    CNote note;
    note.SetFromString(text, CurrentChordNamePrefs);
    if (json) {
      std::cout << JsonText(note) << '\n';
      continue;
    }
    std::cout << text << ": note " << tessaloom::platform::IntText(note.mNoteNr) << ", "
              << note.mEnh << ", name " << note.Name(CurrentChordNamePrefs) << "; JSON "
              << JsonText(note) << '\n';
  }
  return 0;
}

}  // namespace tessaloom_cli
