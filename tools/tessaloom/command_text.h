// Text the commands read and print: the texts of a command line, a whole
// number, the lines of a file, a spelled key, a semitone mask and the JSON
// text of a value.
#ifndef TESSALOOM_TOOLS_TESSALOOM_COMMAND_TEXT_H_
#define TESSALOOM_TOOLS_TESSALOOM_COMMAND_TEXT_H_

#include <climits>
#include <locale>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

#include "tessaloom/platform/number_text.h"
#include "tessaloom/platform/trace_text.h"
#include "tessaloom/theory/chord_name_prefs.h"
#include "tessaloom/theory/key_enh.h"
#include "tessaloom/theory/note_names.h"
#include "tessaloom/theory/semitones.h"
#include "tools/tessaloom/commands.h"

namespace tessaloom_cli {

// Reads a command line of options and texts in any order up to "--", which
// ends the options (for texts such as "-7"): `option(i)` is called for each
// argument args[i] before "--" that starts with "-"; it may take the
// arguments after it by moving `i`, and returns false for a wrong option.
// `text(arg)` is called for every other argument. False for a usage error.
template <class Option, class Text>
bool ReadOptionsAndTexts(const Args& args, Option&& option, Text&& text) {
  bool options = true;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (options && arg == "--") {
      options = false;
    } else if (options && arg.starts_with('-')) {
      if (!option(i)) return false;
    } else {
      text(arg);
    }
  }
  return true;
}

// The texts of `[--json] [--] TEXT...`. False for a usage error or no text.
inline bool ReadJsonOptionAndTexts(const Args& args, bool& json, Args& texts) {
  json = false;
  const auto option = [&](std::size_t i) {
    if (args[i] != "--json") return false;
    json = true;
    return true;
  };
  const bool read = ReadOptionsAndTexts(args, option, [&](const std::string& text) { texts.push_back(text); });
  return read && !texts.empty();
}

// The whole text as an int: an optional sign and decimal digits, nothing
// else, within the range of int.
inline std::optional<int> WholeInt(std::string_view text) {
  const std::size_t digits = text.starts_with('-') || text.starts_with('+') ? 1 : 0;
  if (text.size() == digits || text.find_first_not_of("0123456789", digits) != std::string_view::npos) {
    return std::nullopt;
  }
  const std::optional<long long> value = tessaloom::platform::ParseLeadingInteger(text);
  if (!value || *value < INT_MIN || *value > INT_MAX) return std::nullopt;
  return static_cast<int>(*value);
}

// Takes the first line off `rest` and returns it without its line feed and
// a CR before it; a line feed at the very end starts no further line.
inline std::string_view TakeLine(std::string_view& rest) {
  const std::size_t end = rest.find('\n');
  std::string_view line = rest.substr(0, end);
  rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
  if (line.ends_with('\r')) line.remove_suffix(1);
  return line;
}

// The key's name under the default preferences ("B♭").
inline std::string KeyName(tessaloom::CKeyEnh key) {
  return tessaloom::KeyNrAndEnhToName(key.mKeyNr, key.mEnh, tessaloom::CurrentChordNamePrefs);
}

// "10 flat": the key number and the spelling word.
inline std::string KeyText(tessaloom::CKeyEnh key) {
  std::string text = tessaloom::platform::IntText(key.mKeyNr);
  text += ' ';
  text += tessaloom::platform::StreamText([key](std::ostream& os) { os << key.mEnh; });
  return text;
}

// "0x499 0,3,4,7,10": the mask in hexadecimal and its semitones.
inline std::string MaskText(tessaloom::CSemitones mask) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string text = "0x";
  for (int shift = 8; shift >= 0; shift -= 4) text += kHex[(mask.Word() >> shift) & 0xF];
  char separator = ' ';
  for (int i = 0; i < 12; ++i) {
    if (!mask.HasIntvl(i)) continue;
    text += separator;
    text += tessaloom::platform::IntText(i);
    separator = ',';
  }
  return text;
}

// The value's AppendJSONString text.
template <class T>
std::string JsonText(const T& value) {
  std::ostringstream os;
  os.imbue(std::locale::classic());
  value.AppendJSONString(os);
  return os.str();
}

}  // namespace tessaloom_cli

#endif  // TESSALOOM_TOOLS_TESSALOOM_COMMAND_TEXT_H_
