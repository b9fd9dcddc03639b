#include "tessaloom/theory/note.h"

#include <algorithm>
#include <climits>
#include <ostream>

#include "tessaloom/platform/number_text.h"
#include "tessaloom/theory/note_names.h"

namespace tessaloom {

namespace {

constexpr int kUndefIntvl = -129;

int KeyNrModulo12(long long value) {
  const long long r = value % 12;
  return static_cast<int>(r < 0 ? r + 12 : r);
}

bool IsNoteNrUndef(long n) { return n == -1 || n == 255; }

}  // namespace

// ---------------------------------------------------------------- setters

long CNote::OctaveBase() const {
  const long n = SanitizedNoteNr(mNoteNr);
  return n == -1 ? 0 : n - n % 12;
}

void CNote::SetNoteNr(long noteNr) { mNoteNr = SanitizedNoteNr(noteNr); }

void CNote::SetEnh(TEnh e) const {
  mEnh = e;
  if (e != TEnh_Undef) MakeSensefulEnhAssumingCMajor();
}

void CNote::SetEnhAndDontMakeSenseful(TEnh e) const { mEnh = e; }

void CNote::SetNoteNrAndEnh(long noteNr, TEnh e) {
  SetNoteNr(noteNr);
  SetEnh(e);
}

void CNote::SetNoteNrAndMakeSensefulEnhAssumingCMajor(long noteNr) {
  SetNoteNr(noteNr);
  MakeSensefulEnhAssumingCMajor();
}

void CNote::SetKeyNr(int key) {
  // The top octave is incomplete: G#9..B9 would lie above 127.
  mNoteNr = std::min(127L, OctaveBase() + KeyNrModulo12(key));
}

void CNote::SetKeyNrAndEnhAssumingCMajor(int key) {
  SetKeyNr(key);
  MakeSensefulEnhAssumingCMajor();
}

void CNote::SetOct(int oct) { mNoteNr = NoteNrInOctave(IsUndef() ? 0 : KeyNr(), oct); }

void CNote::Clear() {
  mNoteNr = -1;
  mEnh = TEnh_n;
  MakeSensefulEnhAssumingCMajor();
}

void CNote::AddIntvlAndClampToKey(int intvl) {
  if (IsUndef()) return;
  // Wide enough for any note number plus any interval.
  __extension__ __int128 sum = static_cast<__int128>(mNoteNr) + intvl;
  if (sum < 0) {
    // Raising by whole octaves until it is not negative leaves the key.
    sum %= 12;
    if (sum < 0) sum += 12;
  } else if (sum > 127) {
    // Lowering by whole octaves until it is at most 127 lands in 116..127.
    sum = 116 + (sum - 116) % 12;
  }
  mNoteNr = static_cast<long>(sum);
}

// ---------------------------------------------------------------- queries

int CNote::KeyNr() const { return mNoteNr == -1 ? 15 : KeyNrModulo12(mNoteNr); }

bool CNote::IsBlackKey() const { return tessaloom::IsBlackKey(KeyNr()); }

bool CNote::HasSensefulEnh() const { return IsSensefulEnhForKeyNr(KeyNr(), mEnh); }

// ---------------------------------------------------------------- respelling

void CNote::MakeSensefulEnhAssumingCMajor() const {
  const int key = KeyNr();
  if (IsSensefulEnhForKeyNr(key, mEnh)) return;
  // An undefined note has no spelling: only 7 is valid for it.
  if (key == 15 || mEnh == TEnh_n || mEnh == TEnh_Undef) {
    mEnh = MakeSensefulEnhForKeyNrAssumingCMajor(key, mEnh);
    return;
  }
  // A spelling that does not fit the key: the toggle's decision (sharpened
  // spellings, and naturals on E and B, towards flats) is the one wanted.
  EnhShift();
}

// The member shifts take every spelling outside double flat..double sharp as
// "any other value". In the shift tables that column equals the double-flat
// column (towards flats) and the double-sharp column (towards sharps), so the
// free functions give it for those two spellings. Key 15 of an undefined note
// takes the free functions' row of D, G and A.
void CNote::EnhShiftToFlats() const {
  const bool inTable = mEnh >= TEnh_bb && mEnh <= TEnh_ss;
  mEnh = tessaloom::EnhShiftToFlats(KeyNr(), inTable ? mEnh : TEnh_bb);
}

void CNote::EnhShiftToSharps() const {
  const bool inTable = mEnh >= TEnh_bb && mEnh <= TEnh_ss;
  mEnh = tessaloom::EnhShiftToSharps(KeyNr(), inTable ? mEnh : TEnh_ss);
}

void CNote::EnhShift() const {
  const int key = KeyNr();
  const bool sharpened = mEnh == TEnh_s || mEnh == TEnh_ss;
  // On E and B a natural moves to flats too (E to Fb).
  if (sharpened || ((key == 4 || key == 11) && mEnh == TEnh_n)) {
    EnhShiftToFlats();
  } else {
    EnhShiftToSharps();
  }
}

// ---------------------------------------------------------------- names

std::string CNote::OctName(CChordNamePrefs const& prefs) const {
  if (IsUndef()) return {};
  const long octave = mNoteNr / 12;
  switch (prefs.mOctaveNumbering) {
    case 0: return platform::IntText(octave - 2);
    case 2: return platform::IntText(octave);
    default: return platform::IntText(octave - 1);
  }
}

std::string CNote::KeyName(CChordNamePrefs const& prefs) const {
  if (IsUndef()) return "Undefined";
  return KeyNrAndEnhToName(KeyNr(), mEnh, prefs);
}

std::string CNote::KeyNameWithoutEnh(CChordNamePrefs const& prefs) const {
  if (IsUndef()) return "Undefined";
  return KeyNrToNameIgnoringEnh(KeyNr(), mEnh, prefs);
}

std::string CNote::Name(CChordNamePrefs const& prefs) const {
  return KeyName(prefs) + OctName(prefs);
}

// ---------------------------------------------------------------- parsing

key_enh_internal::KeyNameRead CNote::ReadKeyKeepingOctave(std::string_view text,
                                                          CChordNamePrefs const& prefs) {
  const key_enh_internal::KeyNameRead read = key_enh_internal::ReadKeyName(text, prefs.mGermanB);
  if (read.key.mKeyNr == 15) {
    *this = CNote_Undef;
    return {};
  }
  mNoteNr = std::min(127L, OctaveBase() + read.key.mKeyNr);
  SetEnh(read.key.mEnh);
  return read;
}

int CNote::SetKeyNrAndEnhAssumingCMajorFromString(std::string_view text,
                                                  CChordNamePrefs const& prefs) {
  return ReadKeyKeepingOctave(text, prefs).index;
}

bool CNote::SetFromString(std::string_view text, CChordNamePrefs const& prefs) {
  // The octave number replaces the octave, so the key is read into octave -1:
  // read into the note's own octave it could be capped at 127 in octave 9
  // (A read into 120 gives G) and be lost before the note moves.
  mNoteNr = -1;
  const key_enh_internal::KeyNameRead read = ReadKeyKeepingOctave(text, prefs);
  if (read.index < 1) return false;
  // The octave number follows the key name. Reading the text as given from the
  // byte after the name is the same as reading the converted text from the
  // index: a Unicode sign ends a number just as "#" or "b" does.
  // Every octave beyond -1..9 places the note alike, so clamping cannot
  // change the result and keeps the arithmetic small.
  const long long n = std::clamp(platform::LeadingIntegerOrZero(text.substr(read.end)), -1000LL, 1000LL);
  int oct = static_cast<int>(n);
  if (prefs.mOctaveNumbering == 0) {
    oct += 1;
  } else if (prefs.mOctaveNumbering == 2) {
    oct -= 1;
  }
  SetOct(oct);
  // The key's spelling fits unless octave 9 capped the note at 127 (G).
  MakeSensefulEnhAssumingCMajor();
  return true;
}

// ---------------------------------------------------------------- texts

std::ostream& operator<<(std::ostream& os, CNote const& note) {
  return os << "CNote: " << note.Name(CurrentChordNamePrefs) << " (NoteNr "
            << platform::IntText(note.mNoteNr) << ", Enh " << note.mEnh << ")";
}

void CNote::AppendJSONString(std::ostream& os) const {
  os << "{\"name\":\"" << Name(CurrentChordNamePrefs) << "\",\"nr\":" << platform::IntText(mNoteNr)
     << ",\"enh\":\"" << mEnh << "\"}";
}

// ---------------------------------------------------------------- between notes

int IntvlFromTo(CNote const& a, CNote const& b) { return IntvlFromTo(a.mNoteNr, b.mNoteNr); }

int KeyIntvlFromTo(CNote const& a, CNote const& b) { return KeyIntvlFromTo(a.KeyNr(), b.KeyNr()); }

int SmallestKeyIntvlBetween(CNote const& a, CNote const& b) {
  return SmallestKeyIntvlBetween(a.KeyNr(), b.KeyNr());
}

int AbsKeyIntvlFromTo(CNote const& a, CNote const& b) {
  return AbsKeyIntvlFromTo(a.KeyNr(), b.KeyNr());
}

int DistanceBetween(CNote const& a, CNote const& b) {
  if (IsNoteNrUndef(a.mNoteNr) || IsNoteNrUndef(b.mNoteNr)) return kUndefIntvl;
  const unsigned long x = static_cast<unsigned long>(a.mNoteNr);
  const unsigned long y = static_cast<unsigned long>(b.mNoteNr);
  const unsigned long distance = a.mNoteNr >= b.mNoteNr ? x - y : y - x;
  // As IntvlFromTo: a distance that does not fit an int is undefined.
  return distance > static_cast<unsigned long>(INT_MAX) ? kUndefIntvl : static_cast<int>(distance);
}

int KeyDistanceBetween(CNote const& a, CNote const& b) {
  return KeyDistanceBetween(a.KeyNr(), b.KeyNr());
}

TKeyDirection KeyDirectionFrom(CNote const& a, CNote const& b) {
  return KeyDirectionFrom(a.mNoteNr, b.mNoteNr);
}

// ---------------------------------------------------------------- set conversions

CIntvlSet ConvertKeyNrSetToIntvlSet(CMySet<int> const& keys, int root) {
  CIntvlSet intervals;
  if (root == 15) return intervals;
  for (const int key : keys) intervals.insert(KeyNrModulo12(static_cast<long long>(key) - root));
  return intervals;
}

CMySet<int> ConvertIntvlSetToKeyNrSet(CIntvlSet const& intervals, int root) {
  CMySet<int> keys;
  if (root == 15) return keys;
  for (const int intvl : intervals) keys.insert(KeyNrModulo12(static_cast<long long>(intvl) + root));
  return keys;
}

}  // namespace tessaloom
