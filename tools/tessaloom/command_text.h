// Text the commands read and print: the texts of a command line, a spelled
// key, a semitone mask and the JSON text of a value.
#ifndef TESSALOOM_TOOLS_TESSALOOM_COMMAND_TEXT_H_
#define TESSALOOM_TOOLS_TESSALOOM_COMMAND_TEXT_H_

#include <locale>
#include <sstream>
#include <string>

#include "tessaloom/platform/number_text.h"
#include "tessaloom/platform/trace_text.h"
#include "tessaloom/theory/key_enh.h"
#include "tessaloom/theory/semitones.h"
#include "tools/tessaloom/commands.h"

namespace tessaloom_cli {

// The texts of `[--json] [--] TEXT...`: "--json" may stand anywhere before
// "--", which ends the options (for texts such as "-7"); any other argument
// there that starts with "-" is a wrong option. False for a usage error or
// no text.
inline bool ReadJsonOptionAndTexts(const Args& args, bool& json, Args& texts) {
  json = false;
  bool options = true;
  for (const std::string& arg : args) {
    if (options && arg == "--") {
      options = false;
    } else if (options && arg == "--json") {
      json = true;
    } else if (options && arg.starts_with('-')) {
      return false;
    } else {
      texts.push_back(arg);
    }
  }
  return !texts.empty();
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
