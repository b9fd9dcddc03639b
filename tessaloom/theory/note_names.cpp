/*
 * Turns a key number and its spelling into text. Key and spelling are reduced to a row and a
 * column of constant tables; the entry found there is then adapted to the preferences: German B
 * and H first, Unicode signs next, translated syllables last, on the finished text. The full name
 * and the name without accidental use the same columns and the same special cases, so a change to
 * one usually needs the matching change in the other. The remaining functions convert accidental
 * signs between UTF-8 and ASCII and hold no state.
 */
#include "tessaloom/theory/note_names.h"

#include <string_view>

#include "tessaloom/platform/bundle.h"
#include "tessaloom/platform/number_text.h"
#include "tessaloom/theory/framework_shell.h"

namespace tessaloom {
namespace {

// Must be tested before ClampKey, which would turn 15 into 11 and name an undefined key B.
constexpr int kUndefKey = 15;
constexpr std::string_view kUndefName = "Undef";
constexpr std::string_view kSharpSign = kUtf8Sharp;
constexpr std::string_view kFlatSign = kUtf8Flat;

// The values are the first index into kNames, so their order must match the order of its three
// blocks.
enum Style { kEnglish = 0, kGerman = 1, kSolfege = 2 };

// Columns of the name tables.
enum Column { kColDoubleFlat = 0, kColFlat = 1, kColSharp = 2, kColDoubleSharp = 3, kColOther = 4 };

// Natural, undefined and any spelling beyond the double accidentals share the last column, so they
// get the default name: key 3 with a natural reads "Eb".
constexpr Column ColumnOf(TEnh e) {
  switch (e) {
    case TEnh_bb: return kColDoubleFlat;
    case TEnh_b: return kColFlat;
    case TEnh_s: return kColSharp;
    case TEnh_ss: return kColDoubleSharp;
    default: return kColOther;
  }
}

// Clamps instead of wrapping by octaves: key 12 is named like 11 (B), not like 0 (C).
constexpr int ClampKey(int key) { return key < 0 ? 0 : (key > 11 ? 11 : key); }

// Names with ASCII accidentals, per style, key and column. Double flat and
// double sharp fall back to the single column where the key has no such
// spelling; "other" is the default spelling of the key.
constexpr std::string_view kNames[3][12][5] = {
    {
        {"Dbb", "Dbb", "B#", "B#", "C"},
        {"Db", "Db", "C#", "Bx", "C#"},
        {"Ebb", "Ebb", "Cx", "Cx", "D"},
        {"Fbb", "Eb", "D#", "D#", "Eb"},
        {"Fb", "Fb", "Dx", "Dx", "E"},
        {"Gbb", "Gbb", "E#", "E#", "F"},
        {"Gb", "Gb", "F#", "Ex", "F#"},
        {"Abb", "Abb", "Fx", "Fx", "G"},
        {"Ab", "Ab", "G#", "G#", "G#"},
        {"Bbb", "Bbb", "Gx", "Gx", "A"},
        {"Cbb", "Bb", "A#", "A#", "Bb"},
        {"Cb", "Cb", "Ax", "Ax", "B"},
    },
    {
        {"Deses", "Deses", "Bis", "Bis", "C"},
        {"Des", "Des", "Cis", "Bisis", "Cis"},
        {"Eses", "Eses", "Cisis", "Cisis", "D"},
        {"Feses", "Es", "Dis", "Dis", "Es"},
        {"Fes", "Fes", "Disis", "Disis", "E"},
        {"Geses", "Geses", "Eis", "Eis", "F"},
        {"Ges", "Ges", "Fis", "Eisis", "Fis"},
        {"Ases", "Ases", "Fisis", "Fisis", "G"},
        {"As", "As", "Gis", "Gis", "Gis"},
        {"Beses", "Beses", "Gisis", "Gisis", "A"},
        {"Ceses", "Bes", "Ais", "Ais", "Bes"},
        {"Ces", "Ces", "Aisis", "Aisis", "B"},
    },
    {
        {"Rebb", "Rebb", "Ti#", "Ti#", "Do"},
        {"Reb", "Reb", "Do#", "Tix", "Do#"},
        {"Mibb", "Mibb", "Dox", "Dox", "Re"},
        {"Fabb", "Mib", "Re#", "Re#", "Mib"},
        {"Fab", "Fab", "Rex", "Rex", "Mi"},
        {"Solbb", "Solbb", "Mi#", "Mi#", "Fa"},
        {"Solb", "Solb", "Fa#", "Mix", "Fa#"},
        {"Labb", "Labb", "Fax", "Fax", "Sol"},
        {"Lab", "Lab", "Sol#", "Sol#", "Sol#"},
        {"Tibb", "Tibb", "Solx", "Solx", "La"},
        {"Dobb", "Tib", "La#", "La#", "Tib"},
        {"Dob", "Dob", "Lax", "Lax", "Ti"},
    },
};

// Solfege wins when both flags are set; German accidentals then have no effect.
constexpr Style StyleOf(CChordNamePrefs const& prefs) {
  if (prefs.mSolfege) return kSolfege;
  if (prefs.mGermanAccidentals) return kGerman;
  return kEnglish;
}

constexpr std::string_view kSyllables[] = {"Do", "Re", "Mi", "Fa", "Sol", "La", "Ti"};

}  // namespace

std::string KeyNrAndEnhToName(int key, TEnh e, CChordNamePrefs const& prefs) {
  if (key == kUndefKey) return std::string(kUndefName);
  const Style style = StyleOf(prefs);
  std::string_view name = kNames[style][ClampKey(key)][ColumnOf(e)];
  char first = name[0];
  if (style != kSolfege) {
    // Compares the whole entry, so only B flat itself matches; "Bbb" and "Beses" do not and can
    // still get an H.
    const bool bFlat = name == (style == kEnglish ? "Bb" : "Bes");
    // With mGermanH, "B" becomes "H" and "Bbb" becomes "Hbb", while "Bb" keeps its letter. With
    // mGermanB, "Bb" or "Bes" shrinks to a plain "B". The two flags work independently of each
    // other.
    if (prefs.mGermanH && first == 'B' && !bFlat) first = 'H';
    if (prefs.mGermanB && bFlat) name = "B";
  }

  // One allocation at most: the final length is known before writing.
  const bool unicode = prefs.mAsciiAccidentals == 0;
  std::size_t size = name.size();
  if (unicode) {
    for (char c : name) {
      // Each one-byte accidental grows to a three-byte sign, so "Dbb" needs 3 + 2 + 2 = 7 bytes.
      // The sharp's size serves for both signs because they are equally long.
      if (c == '#' || c == 'b') size += kSharpSign.size() - 1;
    }
  }
  std::string out;
  out.reserve(size);
  // Written apart from the rest because it may now be H while the table entry still starts with B.
  out += first;
  // The "x" of a double sharp has no case here and stays ASCII even with Unicode signs.
  for (char c : name.substr(1)) {
    if (unicode && c == '#') {
      out += kSharpSign;
    } else if (unicode && c == 'b') {
      out += kFlatSign;
    } else {
      out += c;
    }
  }
  if (prefs.mLocalizeSolfege) return LocalizeSolfegeSyllables(out);
  return out;
}

std::string KeyNrToNameIgnoringEnh(int key, TEnh e, CChordNamePrefs const& prefs) {
  if (key == kUndefKey) return std::string(kUndefName);
  const int k = ClampKey(key);
  const Column column = ColumnOf(e);
  std::string out;
  if (prefs.mSolfege) {
    switch (column) {
      // Keys 3 and 10 have a true double flat (Fbb, Cbb) one letter above their single flat (Eb,
      // Bb), which is what RomanString1 holds. The other keys use the same letter in both columns.
      case kColDoubleFlat: out = k == 3 ? "Fa" : k == 10 ? "Do" : RomanString1[k]; break;
      case kColFlat: out = RomanString1[k]; break;
      case kColSharp: out = RomanString2[k]; break;
      // Keys 6 and 1 likewise differ from their single sharp: Mix instead of Fa#, Tix instead of
      // Do#.
      case kColDoubleSharp: out = k == 6 ? "Mi" : k == 1 ? "Ti" : RomanString2[k]; break;
      case kColOther: out = RomanString3[k]; break;
    }
  } else if (prefs.mGermanAccidentals) {
    // This name has already been through localization; the second call below finds no syllable in
    // a German name and leaves it alone.
    out = KeyNrAndEnhToName(key, e, prefs);
  } else {
    char letter = kLettersDefault[k];
    switch (column) {
      case kColDoubleFlat: letter = k == 10 ? 'C' : k == 3 ? 'F' : kLettersAbove[k]; break;
      case kColFlat: letter = kLettersAbove[k]; break;
      case kColSharp: letter = kLettersBelow[k]; break;
      case kColDoubleSharp: letter = k == 6 ? 'E' : k == 1 ? 'B' : kLettersBelow[k]; break;
      case kColOther: break;
    }
    // Key 10 is left out because its B stands for B flat, which keeps its letter. Elsewhere a B is
    // a natural, sharpened or double-flat B: key 0 spelled with a sharp (B#) gives H.
    if (prefs.mGermanH && k != 10 && letter == 'B') {
      letter = 'H';
    } else if (prefs.mGermanB && k == 10) {
      letter = 'B';
    }
    out.assign(1, letter);
  }
  if (prefs.mLocalizeSolfege) return LocalizeSolfegeSyllables(out);
  return out;
}

std::string LocalizeSolfegeSyllables(std::string const& text) {
  // English and German names hold no syllable; they need neither the bundle
  // nor the language list, which would allocate on every name.
  bool hasSyllable = false;
  for (std::string_view syllable : kSyllables) hasSyllable = hasSyllable || text.find(syllable) != std::string::npos;
  if (!hasSyllable) return text;
  return LocalizeSolfegeSyllables(text, *TessaloomFrameworkBundle(), platform::Bundle::PreferredLanguages());
}

std::string LocalizeSolfegeSyllables(std::string const& text, platform::Bundle const& bundle,
                                     std::vector<std::string> const& languages) {
  std::string current = text;
  for (std::string_view syllable : kSyllables) {
    // Skips the bundle lookup for absent syllables; a key name holds at most one of the seven
    // before translation.
    if (current.find(syllable) == std::string::npos) continue;
    const std::string localized = bundle.LocalizedStringForLanguages(syllable, {}, {}, languages);
    if (localized == syllable) continue;
    // One pass over the text as it stands; inserted text is not searched
    // again for the same syllable.
    std::string next;
    next.reserve(current.size());
    std::size_t from = 0;
    // The search resumes behind the replaced syllable in the old text, so a translation that
    // contains its own syllable, such as "Doh" for "Do", cannot make the loop endless.
    for (std::size_t at; (at = current.find(syllable, from)) != std::string::npos; from = at + syllable.size()) {
      next.append(current, from, at - from);
      next += localized;
    }
    // Copies what follows the last match, such as the accidental in "Do#".
    next.append(current, from, std::string::npos);
    current = std::move(next);
  }
  return current;
}

std::string SharpAsUTF8OrNot(CChordNamePrefs const& prefs) {
  return prefs.mAsciiAccidentals == 0 ? std::string(kSharpSign) : std::string("#");
}

std::string FlatAsUTF8OrNot(CChordNamePrefs const& prefs) {
  return prefs.mAsciiAccidentals == 0 ? std::string(kFlatSign) : std::string("b");
}

void ConvertUtf8SharpAndFlatToAscii(std::string& text) {
  // Both signs are three bytes that no ASCII character can be part of, so one
  // pass replacing both gives the result of the two replacements in turn.
  std::size_t write = 0;
  // Writing in place works because each step reads at least as many bytes as it writes, so unread
  // text is never overwritten. "F♯3" is five bytes and ends with write at 3; other multi-byte
  // characters are copied byte by byte.
  for (std::size_t read = 0; read < text.size();) {
    const std::string_view rest = std::string_view(text).substr(read);
    if (rest.starts_with(kSharpSign)) {
      text[write++] = '#';
      read += kSharpSign.size();
    } else if (rest.starts_with(kFlatSign)) {
      text[write++] = 'b';
      read += kFlatSign.size();
    } else {
      text[write++] = text[read++];
    }
  }
  // Cuts off the stale bytes left behind the shortened text.
  text.resize(write);
}

std::string IntToString(int const& value) { return platform::IntText(value); }

}  // namespace tessaloom
