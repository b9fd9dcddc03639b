/*
 * Reads key names, transposes keys with a fitting new spelling, and converts keys to and from JSON
 * and trace text. Parsing runs through one character reader that treats Unicode accidentals as
 * ASCII, so index and byte position advance together. Each transposing operator reduces its
 * interval to a signed remainder and hands it to TransposedByRemainder, which tries exception
 * tables first and general rules after. The key number follows from arithmetic alone; the tables
 * and rules decide only the spelling. The undefined key, number 15, passes through transposition
 * unchanged.
 */
#include "tessaloom/theory/key_enh.h"

#include <climits>
#include <cstddef>
#include <ostream>
#include <span>

#include "tessaloom/platform/json.h"
#include "tessaloom/platform/number_text.h"
#include "tessaloom/platform/trace_buffer.h"
#include "tessaloom/platform/trace_text.h"
#include "tessaloom/theory/key_numbers.h"
#include "tessaloom/theory/note_names.h"

namespace tessaloom {

namespace {

// Key number 0..11 of any integer sum of a key and a remainder.
constexpr int KeyNrModulo12(long long value) {
  // C++ gives the remainder the sign of the dividend, so a negative one needs 12 added: -11
  // becomes 1, and 16 becomes 4.
  const long long r = value % 12;
  return static_cast<int>(r < 0 ? r + 12 : r);
}

// ---------------------------------------------------------------- reading

// Reads a text as ConvertUtf8SharpAndFlatToAscii would leave it, one
// character at a time, without copying it: the three bytes of U+266F read as
// "#" and those of U+266D as "b". The two sequences cannot overlap, so this
// single scan matches the replace-all of sharps followed by flats.
class AsciiAccidentalReader {
 public:
  explicit AsciiAccidentalReader(std::string_view text) : text_(text) {}

  // Check this before Peek or Advance. Stepping beyond the end would make the unsigned subtraction
  // in IsSignAt wrap around.
  bool AtEnd() const { return pos_ >= text_.size(); }
  // The current character; only valid when !AtEnd().
  char Peek() const {
    if (IsSignAt(kSharp)) return '#';
    if (IsSignAt(kFlat)) return 'b';
    return text_[pos_];
  }
  void Advance() {
    // A sign takes three bytes but one index step: after the first two characters of "F♯m" the
    // index is 2 and the byte offset 4. Any other non-ASCII character is stepped through byte by
    // byte, and each byte counts in the index.
    pos_ += (IsSignAt(kSharp) || IsSignAt(kFlat)) ? kSignBytes : 1;
    ++index_;
  }
  // Position in the converted text.
  std::size_t Index() const { return index_; }
  // Position in the text as given.
  std::size_t ByteOffset() const { return pos_; }

 private:
  static constexpr std::size_t kSignBytes = 3;
  static constexpr std::string_view kSharp = "\xE2\x99\xAF";
  static constexpr std::string_view kFlat = "\xE2\x99\xAD";

  bool IsSignAt(std::string_view sign) const {
    return text_.size() - pos_ >= kSignBytes && text_.compare(pos_, kSignBytes, sign) == 0;
  }

  // Not owned: the text must outlive the reader. Copying a reader copies just this view and two
  // positions, which makes it cheap to use for lookahead.
  std::string_view text_;
  std::size_t pos_ = 0;
  std::size_t index_ = 0;
};

// Key number of a note letter, or -1 for any other character.
int LetterKeyNr(char c) {
  // A B C D E F G H
  static constexpr int kKeys[] = {9, 11, 0, 2, 4, 5, 7, 11};
  // H gives 11 just as B does; the German reading of B as 10 is applied later, in ReadKeyName.
  if (c >= 'A' && c <= 'H') return kKeys[c - 'A'];
  if (c >= 'a' && c <= 'h') return kKeys[c - 'a'];
  return -1;
}

// ---------------------------------------------------------------- transposing

struct SpellingStep {
  // One exception: `from` must match in number and spelling. Most entries keep the letter distance
  // right where the general rules would not. Db + 3 is key 4, which those rules would spell as E
  // because the source is a black key; the table gives Fb.
  CKeyEnh from;
  CKeyEnh to;
};

// Spellings of the intervals whose result does not follow the general rule.
constexpr SpellingStep kUp3[] = {
    {CKeyEnh_C, CKeyEnh_Eb},   {CKeyEnh_Db, CKeyEnh_Fb}, {CKeyEnh_Fb, CKeyEnh_Abb},
    {CKeyEnh_F, CKeyEnh_Ab},   {CKeyEnh_Gb, CKeyEnh_Bbb}, {CKeyEnh_G, CKeyEnh_Bb},
    {CKeyEnh_Ab, CKeyEnh_Cb},  {CKeyEnh_Cb, CKeyEnh_Ebb},
};
// Cis + 4 gives Eis, not F. Bis is a white key with an accidental, so the general rule would carry
// its single sharp over to key 4; the table gives Dx instead.
constexpr SpellingStep kUp4[] = {
    {CKeyEnh_Bis, CKeyEnh_Dx}, {CKeyEnh_Cis, CKeyEnh_Eis}, {CKeyEnh_Dis, CKeyEnh_Fx},
    {CKeyEnh_Eis, CKeyEnh_Gx}, {CKeyEnh_Gis, CKeyEnh_Bis}, {CKeyEnh_Ais, CKeyEnh_Cx},
    {CKeyEnh_Cx, CKeyEnh_Ex},  {CKeyEnh_Dx, CKeyEnh_Fxs},  {CKeyEnh_Ex, CKeyEnh_Gxs},
    {CKeyEnh_Gx, CKeyEnh_Bx},  {CKeyEnh_Ax, CKeyEnh_Cxs},  {CKeyEnh_Cbb, CKeyEnh_Ebb},
    {CKeyEnh_Dbb, CKeyEnh_Fb}, {CKeyEnh_Fbb, CKeyEnh_Abb}, {CKeyEnh_Abb, CKeyEnh_Cb},
};
constexpr SpellingStep kUp7[] = {
    {CKeyEnh_Ais, CKeyEnh_Eis}, {CKeyEnh_Bis, CKeyEnh_Fx},   {CKeyEnh_Ax, CKeyEnh_Ex},
    {CKeyEnh_Ex, CKeyEnh_Bx},   {CKeyEnh_Bx, CKeyEnh_Fxs},   {CKeyEnh_Fxs, CKeyEnh_Cxs},
    {CKeyEnh_Cxs, CKeyEnh_Gxs}, {CKeyEnh_Gxs, CKeyEnh_Dxs},
};
constexpr SpellingStep kDown2[] = {
    {CKeyEnh_C, CKeyEnh_Bb},     {CKeyEnh_Db, CKeyEnh_Cb},   {CKeyEnh_Fb, CKeyEnh_Ebb},
    {CKeyEnh_F, CKeyEnh_Eb},     {CKeyEnh_Gb, CKeyEnh_Fb},   {CKeyEnh_Cb, CKeyEnh_Bbb},
    {CKeyEnh_Cx, CKeyEnh_Bis},   {CKeyEnh_Ex, CKeyEnh_Dx},   {CKeyEnh_Fx, CKeyEnh_Eis},
    {CKeyEnh_Cbb, CKeyEnh_Bbbb}, {CKeyEnh_Dbb, CKeyEnh_Cbb}, {CKeyEnh_Fbb, CKeyEnh_Ebbb},
    {CKeyEnh_Gbb, CKeyEnh_Fbb},
};
// Dis - 3 is key 0, spelled Bis here, where the general rule would give C.
constexpr SpellingStep kDown3[] = {
    {CKeyEnh_Bis, CKeyEnh_Gx}, {CKeyEnh_Dis, CKeyEnh_Bis}, {CKeyEnh_Eis, CKeyEnh_Cx},
    {CKeyEnh_Gis, CKeyEnh_Eis}, {CKeyEnh_Ais, CKeyEnh_Fx}, {CKeyEnh_Abb, CKeyEnh_Fb},
    {CKeyEnh_Cbb, CKeyEnh_Abb},
};
constexpr SpellingStep kDown4[] = {
    {CKeyEnh_Db, CKeyEnh_Bbb},   {CKeyEnh_Eb, CKeyEnh_Cb},    {CKeyEnh_Fb, CKeyEnh_Dbb},
    {CKeyEnh_Gb, CKeyEnh_Ebb},   {CKeyEnh_Ab, CKeyEnh_Fb},    {CKeyEnh_Cb, CKeyEnh_Abb},
    {CKeyEnh_Ex, CKeyEnh_Cx},    {CKeyEnh_Dx, CKeyEnh_Bis},   {CKeyEnh_Gx, CKeyEnh_Eis},
    {CKeyEnh_Ax, CKeyEnh_Fx},    {CKeyEnh_Cbb, CKeyEnh_Gb},   {CKeyEnh_Dbb, CKeyEnh_Bbbb},
    {CKeyEnh_Ebb, CKeyEnh_Cbb},  {CKeyEnh_Fbb, CKeyEnh_Dbbb}, {CKeyEnh_Gbb, CKeyEnh_Ebbb},
    {CKeyEnh_Abb, CKeyEnh_Fbb},
};
constexpr SpellingStep kDown5[] = {
    {CKeyEnh_Bis, CKeyEnh_Fx}, {CKeyEnh_Ais, CKeyEnh_Eis}, {CKeyEnh_Ex, CKeyEnh_Bx},
    {CKeyEnh_Ax, CKeyEnh_Ex},  {CKeyEnh_Bx, CKeyEnh_Fxs},  {CKeyEnh_Cbb, CKeyEnh_Gbb},
    {CKeyEnh_Fbb, CKeyEnh_Cbb}, {CKeyEnh_Bbb, CKeyEnh_Fb},
};
// Gb - 7 is -1, which folds to 11 and is spelled Cb instead of B.
constexpr SpellingStep kDown7[] = {
    {CKeyEnh_Fb, CKeyEnh_Bbb},    {CKeyEnh_F, CKeyEnh_Bb},       {CKeyEnh_Gb, CKeyEnh_Cb},
    {CKeyEnh_Gbb, CKeyEnh_Cbb},   {CKeyEnh_Cbb, CKeyEnh_Fbb},    {CKeyEnh_Ex, CKeyEnh_Ax},
    {CKeyEnh_Fx, CKeyEnh_Bis},    {CKeyEnh_Fbb, CKeyEnh_Bbbb},   {CKeyEnh_Bbbb, CKeyEnh_Ebbb},
    {CKeyEnh_Ebbb, CKeyEnh_Abbb}, {CKeyEnh_Abbb, CKeyEnh_Dbbb},
};
constexpr SpellingStep kDown9[] = {
    {CKeyEnh_Db, CKeyEnh_Fb},     {CKeyEnh_Eb, CKeyEnh_Gb},   {CKeyEnh_Fb, CKeyEnh_Abb},
    {CKeyEnh_Gb, CKeyEnh_Bbb},    {CKeyEnh_Ab, CKeyEnh_Cb},   {CKeyEnh_Cb, CKeyEnh_Ebb},
    {CKeyEnh_Cx, CKeyEnh_Eis},    {CKeyEnh_Ex, CKeyEnh_Gx},   {CKeyEnh_Gx, CKeyEnh_Bis},
    {CKeyEnh_Gxs, CKeyEnh_Bx},    {CKeyEnh_Cbb, CKeyEnh_Ebbb}, {CKeyEnh_Dbb, CKeyEnh_Fbb},
    {CKeyEnh_Fbb, CKeyEnh_Abbb},  {CKeyEnh_Gbb, CKeyEnh_Bbbb}, {CKeyEnh_Abb, CKeyEnh_Cbb},
};
constexpr SpellingStep kDown11[] = {
    {CKeyEnh_Db, CKeyEnh_Ebb},   {CKeyEnh_Eb, CKeyEnh_Fb},     {CKeyEnh_Fb, CKeyEnh_Gbb},
    {CKeyEnh_Gb, CKeyEnh_Abb},   {CKeyEnh_Ab, CKeyEnh_Bbb},    {CKeyEnh_Bb, CKeyEnh_Cb},
    {CKeyEnh_Cb, CKeyEnh_Dbb},   {CKeyEnh_Bx, CKeyEnh_Cx},     {CKeyEnh_Dx, CKeyEnh_Eis},
    {CKeyEnh_Ex, CKeyEnh_Fx},    {CKeyEnh_Ax, CKeyEnh_Bis},    {CKeyEnh_Cbb, CKeyEnh_Dbbb},
    {CKeyEnh_Dbb, CKeyEnh_Ebbb}, {CKeyEnh_Ebb, CKeyEnh_Fbb},   {CKeyEnh_Fbb, CKeyEnh_Gbbb},
    {CKeyEnh_Gbb, CKeyEnh_Abbb}, {CKeyEnh_Abb, CKeyEnh_Bbbb},
};

// The table of a remainder -11..11; empty where the general rule applies.
constexpr std::span<const SpellingStep> SpellingStepsFor(int r) {
  // The sign matters: 3 and -9 reach the same key number but use different tables. The spans point
  // at namespace-scope arrays and so stay valid.
  switch (r) {
    case 3: return kUp3;
    case 4: return kUp4;
    case 7: return kUp7;
    case -2: return kDown2;
    case -3: return kDown3;
    case -4: return kDown4;
    case -5: return kDown5;
    case -7: return kDown7;
    case -9: return kDown9;
    case -11: return kDown11;
    default: return {};
  }
}

// Every entry moves its key by the table's interval.
constexpr bool StepsMoveBy(int r) {
  // Checks key numbers, not spellings. A remainder without a table passes trivially, since the
  // loop has nothing to visit.
  for (const SpellingStep& step : SpellingStepsFor(r)) {
    if (KeyNrModulo12(step.from.mKeyNr + r) != step.to.mKeyNr) return false;
  }
  return true;
}
// A wrong number in a table stops the build. A new table needs both a case in SpellingStepsFor and
// a term here, or it goes unchecked.
static_assert(StepsMoveBy(3) && StepsMoveBy(4) && StepsMoveBy(7) && StepsMoveBy(-2) &&
              StepsMoveBy(-3) && StepsMoveBy(-4) && StepsMoveBy(-5) && StepsMoveBy(-7) &&
              StepsMoveBy(-9) && StepsMoveBy(-11));

// The key `source` moved by the remainder r (-11..11) with its new spelling.
CKeyEnh TransposedByRemainder(CKeyEnh source, int r) {
  // Key 15 must leave here: 15 % 12 is 3, so it would otherwise be transposed as if it were a real
  // key.
  if (r == 0 || source.mKeyNr == 15) return source;
  const int target = KeyNrModulo12(static_cast<long long>(source.mKeyNr % 12) + r);
  const bool whiteSource = IsWhiteKey(source.mKeyNr);
  const bool blackTarget = IsBlackKey(target);
  const TEnh enh = source.mEnh;

  // A natural moved down onto a black key by these intervals is spelled flat
  // (C - 11 = Db); for -9 an unspelled white key too.
  if (whiteSource && blackTarget &&
      (((r == -11 || r == -4) && enh == TEnh_n) ||
       (r == -9 && (enh == TEnh_n || enh == TEnh_Undef)))) {
    return {target, TEnh_b};
  }
  // Runs before the general rules so that an exception overrides them.
  for (const SpellingStep& step : SpellingStepsFor(r)) {
    if (step.from == source) return step.to;
  }

  // Cb (11) + 1 is key 0 spelled TEnh_bb, so Dbb. Without this line the last rule would keep the
  // single flat.
  if (r == 1 && whiteSource && enh == TEnh_b) return {target, TEnh_bb};
  // Eis (5) + 2 becomes Fx, since a whole step up from a sharpened E or B needs a second sharp;
  // Cis + 2 stays a single sharp, Dis.
  if (r == 2 && enh == TEnh_s) return {target, whiteSource ? TEnh_ss : TEnh_s};
  // Eis (5) - 1 becomes Dx, and Bis (0) - 1 becomes Ax.
  if (r == -1 && whiteSource && enh == TEnh_s) return {target, TEnh_ss};

  // Relies on the order of the TEnh values: those up to TEnh_b give a flat, so Eb + 7 is Bb; Fis +
  // 7 is Cis.
  if (blackTarget) return {target, enh <= TEnh_b ? TEnh_b : TEnh_s};
  // A white source with an accidental passes it on: Gx (9) + 7 is key 4, still TEnh_ss, so Dx. A
  // black source gives a natural: Eb + 4 is G. An undefined spelling on a white key is carried
  // along too.
  return {target, (whiteSource && enh != TEnh_n) ? enh : TEnh_n};
}

}  // namespace

// ---------------------------------------------------------------- internal

namespace key_enh_internal {

// The list goes by letter and is not sorted by operator<: Eis (5) stands before Fb (4), and Cb
// (11) comes last, after Bis (0). Don't binary search it.
const std::vector<CKeyEnh>& AllUpToOneAccidental() {
  static const std::vector<CKeyEnh> list = {
      CKeyEnh_C,  CKeyEnh_Cis, CKeyEnh_Db,  CKeyEnh_D,   CKeyEnh_Dis, CKeyEnh_Eb, CKeyEnh_E,
      CKeyEnh_Eis, CKeyEnh_Fb, CKeyEnh_F,   CKeyEnh_Fis, CKeyEnh_Gb,  CKeyEnh_G,  CKeyEnh_Gis,
      CKeyEnh_Ab, CKeyEnh_A,   CKeyEnh_Ais, CKeyEnh_Bb,  CKeyEnh_B,   CKeyEnh_Bis, CKeyEnh_Cb,
  };
  return list;
}

// Reads blanks, a letter and an optional accidental in one pass, leaving the rest for the caller.
// On failure the index and byte offset are 0, even if blanks were skipped.
KeyNameRead ReadKeyName(std::string_view text, bool germanB) {
  AsciiAccidentalReader reader(text);
  while (!reader.AtEnd() && reader.Peek() == ' ') reader.Advance();
  if (reader.AtEnd()) return {};

  const char letter = reader.Peek();
  int key = LetterKeyNr(letter);
  if (key < 0) return {};
  TEnh enh = TEnh_n;
  // Only B changes under germanB: it starts as key 10 with a flat. H remains 11.
  if (germanB && (letter == 'B' || letter == 'b')) {
    key = 10;
    enh = TEnh_b;
  }
  reader.Advance();

  // At most one accidental, applied to the letter's value.
  if (!reader.AtEnd()) {
    switch (reader.Peek()) {
      case '#':
        key += 1;
        enh = TEnh_s;
        reader.Advance();
        break;
      case 'i':
      case 'I': {
        // Looks ahead on a copy, so an "i" without a following "s" is not consumed: "Cis" gives
        // key 1 and index 3, "Ci" gives C and index 1.
        AsciiAccidentalReader ahead = reader;
        ahead.Advance();
        if (!ahead.AtEnd() && (ahead.Peek() == 's' || ahead.Peek() == 'S')) {
          ahead.Advance();
          reader = ahead;
          key += 1;
          enh = TEnh_s;
        }
        break;
      }
      case 'b':
        // A second "b" makes a double flat: "Ebb" is 4 - 2 = 2. The flat sign reads as "b", so
        // mixed forms work too.
        reader.Advance();
        if (!reader.AtEnd() && reader.Peek() == 'b') {
          reader.Advance();
          key -= 2;
          enh = TEnh_bb;
        } else {
          key -= 1;
          enh = TEnh_b;
        }
        break;
      case 'x':
        key += 2;
        enh = TEnh_ss;
        reader.Advance();
        break;
      // Any other character belongs to what follows the name: "Cm7" gives C with index 1.
      default:
        break;
    }
  }
  // Only a text of more than INT_MAX leading blanks could exceed the range.
  const std::size_t index = reader.Index();
  // The accidental can push the key outside 0..11, so it is folded back: "Cb" is -1 and becomes
  // 11, "B#" is 12 and becomes 0.
  return {CKeyEnh(KeyNrModulo12(key), enh),
          index > static_cast<std::size_t>(INT_MAX) ? INT_MAX : static_cast<int>(index),
          reader.ByteOffset()};
}

}  // namespace key_enh_internal

// ---------------------------------------------------------------- CKeyEnh

bool CKeyEnh::IsBlackKey() const { return tessaloom::IsBlackKey(mKeyNr); }
// Looks at the number alone, and 15 leaves remainder 3, so the undefined key counts as black. Test
// for 15 first where that matters. The qualified call is needed because the member name hides the
// free function.
bool CKeyEnh::IsWhiteKey() const { return tessaloom::IsWhiteKey(mKeyNr); }
bool CKeyEnh::HasSensefulEnh() const { return IsSensefulEnhForKeyNr(mKeyNr, mEnh); }

bool IsBlackKey(CKeyEnh key) { return key.IsBlackKey(); }
bool IsWhiteKey(CKeyEnh key) { return key.IsWhiteKey(); }

// Overwrites the key even when nothing was read. The index is not a byte offset once a Unicode
// sign occurs; to cut the original text, use `end` from ReadKeyName.
void CKeyEnh::SetFromString(std::string_view text, int* index, CChordNamePrefs const& prefs) {
  const key_enh_internal::KeyNameRead read = key_enh_internal::ReadKeyName(text, prefs.mGermanB);
  *this = read.key;
  if (index != nullptr) *index = read.index;
}

// The remainder keeps the sign of the interval: -15 becomes -3 and uses the downward table, not
// that of 9.
void CKeyEnh::AddToThis(int intvl) { *this = TransposedByRemainder(*this, intvl % 12); }

CKeyEnh CKeyEnh::Add(int intvl) const { return TransposedByRemainder(*this, intvl % 12); }

// Negates the remainder rather than the interval, which cannot overflow and
// gives the same remainder.
CKeyEnh CKeyEnh::operator-(int intvl) const { return TransposedByRemainder(*this, -(intvl % 12)); }

std::string CKeyEnh::StringForInitializerList() const {
  return "CKeyEnh(" + IntToString(mKeyNr) + ", " + tessaloom::StringForInitializerList(mEnh) + ")";
}

// Takes the member names from the constants the deserializer reads with, so the two stay in step.
void CKeyEnh::AppendJSONString(std::ostream& os) const {
  os << "{\"" << JSONDeserializer_Helper::CKeyEnhJSONKey_KeyNr << "\":\""
     << platform::PaddedIntText(mKeyNr, 2) << "\",\"" << JSONDeserializer_Helper::CKeyEnhJSONKey_Enh
     << "\":\"" << mEnh << "\"}";
}

CKeyEnh CKeyEnh::JSONDeserializer_Helper::CKeyEnhFromJSONDictionary(platform::JsonValue const& dict) {
  CKeyEnh key;
  // The range is checked before the narrowing cast. A rejected number leaves 15 in place while the
  // spelling is still read, so number 12 with "sharp" gives {15, TEnh_s}, which does not equal
  // CKeyEnh_Undef.
  if (const auto nr = dict[CKeyEnhJSONKey_KeyNr].IntegerValue();
      nr && ((*nr >= 0 && *nr <= 11) || *nr == 15)) {
    key.mKeyNr = static_cast<int>(*nr);
  }
  if (const auto word = dict[CKeyEnhJSONKey_Enh].StringValue()) key.mEnh = EnhFromStdString(*word);
  return key;
}

// The name depends on the global CurrentChordNamePrefs, so the same key can trace differently
// after the preferences change.
void TraceStream(std::ostream& os, CKeyEnh const& key) {
  os << "CKeyEnh: (" << KeyNrAndEnhToName(key.mKeyNr, key.mEnh, CurrentChordNamePrefs) << ", "
     << key.mEnh << ")";
}

std::ostream& operator<<(std::ostream& os, CKeyEnh const& key) {
  TraceStream(os, key);
  return os;
}

std::string CKeyEnh::TraceString() const {
  return platform::StreamText([this](std::ostream& os) { TraceStream(os, *this); });
}

std::string CKeyEnh::TraceBriefString() const {
  return KeyNrAndEnhToName(mKeyNr, mEnh, CurrentChordNamePrefs);
}

void CKeyEnh::Trace() const { platform::WriteToStdout(TraceString()); }

void CKeyEnh::TraceBrief() const { platform::WriteToStdout(TraceBriefString()); }

// Use or copy the text before the next call: two calls in the arguments of one print statement
// would show the same key twice.
const char* CKeyEnh::TraceStr() const {
  return platform::CopyToTraceBuffer<CKeyEnh>(TraceBriefString());
}

}  // namespace tessaloom
