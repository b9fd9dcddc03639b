// Reads arbitrary bytes as a note name with octave and checks the reader's
// invariants.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>

#include "tessaloom/theory/chord_name_prefs.h"
#include "tessaloom/theory/note.h"
#include "tessaloom/theory/note_names.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  // The first byte chooses the preferences, the rest is the text.
  tessaloom::CChordNamePrefs prefs = tessaloom::CurrentChordNamePrefs;
  prefs.mOctaveNumbering = data[0] % 4;
  prefs.mGermanB = (data[0] & 4) != 0;
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);

  tessaloom::CNote note(64, tessaloom::TEnh_n);
  const bool ok = note.SetFromString(text, prefs);
  if (note.mNoteNr < -1 || note.mNoteNr > 127) std::abort();
  if (!((note.mEnh >= -1 && note.mEnh <= 5) || note.mEnh == 7)) std::abort();
  if (ok ? (note.mNoteNr == -1 || !note.HasSensefulEnh()) : note != tessaloom::CNote_Undef) {
    std::abort();
  }
  // The octave number replaces the octave: the note read into does not matter.
  tessaloom::CNote top(127, tessaloom::TEnh_n);
  if (top.SetFromString(text, prefs) != ok || top != note) std::abort();

  tessaloom::CNote keyOnly(64, tessaloom::TEnh_n);
  const int index = keyOnly.SetKeyNrAndEnhAssumingCMajorFromString(text, prefs);
  std::string converted(text);
  tessaloom::ConvertUtf8SharpAndFlatToAscii(converted);
  if (index < 0 || static_cast<std::size_t>(index) > converted.size()) std::abort();
  if ((index > 0) != ok || keyOnly.mNoteNr < -1 || keyOnly.mNoteNr > 127) std::abort();

  std::ostringstream os;
  note.AppendJSONString(os);
  os << note << note.KeyNameWithoutEnh(prefs);
  return 0;
}
