// The chord-name parser: no-chord words, root, basic chord, bass and options
// read from one lowered copy of the text, then combined into the mask.
#include "tessaloom/theory/chord_parser.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <span>

#include "tessaloom/theory/intvl_set.h"
#include "tessaloom/theory/key_numbers.h"
#include "tessaloom/theory/note_names.h"
#include "tessaloom/theory/text_match.h"

namespace tessaloom {

namespace {

using Helper = SetFromStringHelper;
using Words = std::span<const std::string_view>;

constexpr Helper::TSpaces kAnyText = Helper::TSpaces_AnyTextMayFollow;

// ------------------------------------------------------------ vocabulary
// Every list lower case and longest first (first fit wins).

constexpr std::string_view kSus2Words[] = {"sus 2", "sus2", "s 2", "s2"};
constexpr std::string_view kSus4Words[] = {"sus 4", "sus4", "sus", "s 4", "s4"};
constexpr std::string_view kMaj7Words[] = {"maj 7", "maj7", "ma 7", "ma7", "j 7", "j7"};
constexpr std::string_view kMaj9Words[] = {"maj 9", "maj9", "ma 9", "ma9", "j 9", "j9"};
constexpr std::string_view kMaj11Words[] = {"maj 11", "maj11", "ma 11", "ma11", "j 11", "j11"};
constexpr std::string_view kMaj13Words[] = {"maj 13", "maj13", "ma 13", "ma13", "j 13", "j13"};

// No-chord words, tested in this order at the start of the text. "no chord"
// is the undefined chord's name and comes after the two names it begins.
constexpr std::string_view kUndefWords[] = {"undef", "-"};
constexpr std::string_view kForceWords[] = {"no chord force", "nochordforce"};
constexpr std::string_view kYieldWords[] = {"no chord yield", "nochordyield"};
constexpr std::string_view kNoChordWords[] = {"no chord"};
constexpr std::string_view kYieldShortWords[] = {"nochord", "n.c", "nc"};

constexpr std::string_view kMinorWords[] = {"min", "mi", "m", "-"};
constexpr std::string_view kAugWords[] = {"aug"};
constexpr std::string_view kDimWords[] = {"dim"};
constexpr std::string_view kDroneWords[] = {"drone"};

constexpr std::string_view kFlat5[] = {"b5"};
constexpr std::string_view kFifth[] = {"5"};
constexpr std::string_view kFlat13[] = {"b13"};
constexpr std::string_view kSharp5[] = {"#5"};
constexpr std::string_view kSixth[] = {"6"};
constexpr std::string_view kSeventh[] = {"seventh", "7"};
constexpr std::string_view kAddFlat9[] = {"add b9", "addb9"};
constexpr std::string_view kFlat9[] = {"b9"};
constexpr std::string_view kNinth[] = {"9"};
constexpr std::string_view kAdd9[] = {"add 9", "add 2", "add9", "add2"};
constexpr std::string_view kSharp9[] = {"#9"};
constexpr std::string_view kFlat3[] = {"b3"};
constexpr std::string_view kThird[] = {"3"};
constexpr std::string_view kEleventh[] = {"11"};
constexpr std::string_view kSharp11[] = {"#11"};
constexpr std::string_view kAdd11[] = {"add 11", "add11", "add 4", "add4"};
constexpr std::string_view kAddSharp11[] = {"add #11", "add#11", "add #4", "add#4"};
constexpr std::string_view kThirteenth[] = {"13"};
constexpr std::string_view kOmit3[] = {"omit 3", "omit3", "no 3", "no3"};

// The bytes the words of a list begin with, as a 256-bit set.
struct ByteSet {
  std::array<std::uint64_t, 4> words{};
  constexpr void Add(unsigned char c) { words[c >> 6] |= std::uint64_t{1} << (c & 63); }
  constexpr bool Has(unsigned char c) const { return ((words[c >> 6] >> (c & 63)) & 1u) != 0; }
};

constexpr ByteSet FirstBytes(Words words) {
  ByteSet set;
  for (std::string_view w : words) set.Add(static_cast<unsigned char>(w.front()));
  return set;
}

// One row of the option table: its words and what a hit inserts.
struct OptionRule {
  Words words;
  std::uint32_t add = 0;
  std::uint32_t erase = 0;
  // Added too when no option has added anything yet (a lone 9, 11 or 13).
  std::uint32_t addIfFirst = 0;
  // Implied tones this altered one takes the place of.
  std::uint32_t replaces = 0;
  // "7": the diminished seventh on a diminished chord, else the minor one.
  bool seventh = false;
  ByteSet first{};
};

constexpr OptionRule Rule(Words words, std::uint32_t add, std::uint32_t erase = 0, std::uint32_t addIfFirst = 0,
                          std::uint32_t replaces = 0, bool seventh = false) {
  return {words, add, erase, addIfFirst, replaces, seventh, FirstBytes(words)};
}

// In table order; the first row with a hit wins.
constexpr OptionRule kOptionRules[] = {
    Rule(kFlat5, IntvlBits({6}), IntvlBits({7})),
    Rule(kFifth, IntvlBits({7}), IntvlBits({3, 4})),
    Rule(kFlat13, IntvlBits({8})),
    Rule(kSharp5, IntvlBits({8}), IntvlBits({7})),
    Rule(kSixth, IntvlBits({9})),
    Rule(kSeventh, 0, 0, 0, 0, true),
    Rule(kMaj7Words, IntvlBits({11})),
    // "add" before an altered ninth adds that tone alone.
    Rule(kAddFlat9, IntvlBits({13}), 0, 0, IntvlBits({14})),
    Rule(kFlat9, IntvlBits({13}), 0, IntvlBits({10}), IntvlBits({14})),
    Rule(kNinth, IntvlBits({14}), 0, IntvlBits({10})),
    Rule(kAdd9, IntvlBits({14})),
    Rule(kMaj9Words, IntvlBits({11, 14})),
    // The major eleventh and thirteenth imply the tones below them as "11"
    // and "13" do, with the major seventh in place of the minor one.
    Rule(kMaj11Words, IntvlBits({11, 17}), 0, IntvlBits({14})),
    Rule(kMaj13Words, IntvlBits({11, 21}), 0, IntvlBits({14, 17})),
    Rule(kSharp9, IntvlBits({15}), 0, 0, IntvlBits({14})),
    Rule(kFlat3, IntvlBits({3})),
    Rule(kThird, IntvlBits({4})),
    Rule(kEleventh, IntvlBits({17}), 0, IntvlBits({10, 14})),
    Rule(kSharp11, IntvlBits({18}), 0, IntvlBits({10, 14}), IntvlBits({17})),
    Rule(kAdd11, IntvlBits({17})),
    Rule(kAddSharp11, IntvlBits({18}), 0, 0, IntvlBits({17})),
    Rule(kThirteenth, IntvlBits({21}), 0, IntvlBits({10, 14, 17})),
    Rule(kOmit3, 0, IntvlBits({3, 4})),
    Rule(kSus2Words, IntvlBits({2}), IntvlBits({3, 4})),
    Rule(kSus4Words, IntvlBits({5}), IntvlBits({3, 4})),
};

constexpr ByteSet AnyOptionFirstByte() {
  ByteSet set;
  for (const OptionRule& rule : kOptionRules) {
    for (std::size_t i = 0; i < set.words.size(); ++i) set.words[i] |= rule.first.words[i];
  }
  return set;
}
constexpr ByteSet kAnyOptionFirstByte = AnyOptionFirstByte();

constexpr std::uint32_t kMaskMajor = 0x091;
// 0, 3, 6 and 10.
constexpr std::uint32_t kMaskHalfDim = 0x449;
// The half-diminished sign, U+00F8 and U+00D8, in UTF-8.
constexpr std::string_view kHalfDimSign = "\xC3\xB8";
constexpr std::string_view kHalfDimSignUpper = "\xC3\x98";

// The longest words that a sign stands in for: "b13", "#11".
constexpr std::size_t kSignWordLength = 3;

bool IsDigitAt(std::string_view text, std::size_t i, char digit) { return i < text.size() && text[i] == digit; }

// "5", "9", "11" or "13" at i: the extensions a lead-sheet sign alters.
bool IsAlteredExtensionAt(std::string_view text, std::size_t i) {
  return IsDigitAt(text, i, '5') || IsDigitAt(text, i, '9') ||
         (IsDigitAt(text, i, '1') && (IsDigitAt(text, i + 1, '1') || IsDigitAt(text, i + 1, '3')));
}

bool IsAsciiUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool IsLetter(char c, char lower) { return c == lower || c == lower - 'a' + 'A'; }

// The parser's copy of the text: the Unicode signs as "#" and "b", ASCII
// letters lowered, and an upper-case M that means major as "j". Such an M
// is followed neither by "i" ("Mi", "Min": minor) nor by "a" other than in
// "ad" ("Maj", "Ma7" read as their lower-case words), and does not end "DIM".
void LowerForParsing(std::string_view text, std::string& out) {
  out.assign(text);
  ConvertUtf8SharpAndFlatToAscii(out);
  const std::size_t n = out.size();
  for (std::size_t i = 0; i < n; ++i) {
    const char c = out[i];
    if (c == 'M') {
      const char next = i + 1 < n ? out[i + 1] : '\0';
      const char after = i + 2 < n ? out[i + 2] : '\0';
      const bool endsDim = i > 0 && out[i - 1] == 'i';
      const bool wordOfItsOwn = IsLetter(next, 'i') || endsDim || (IsLetter(next, 'a') && !IsLetter(after, 'd'));
      out[i] = wordOfItsOwn ? 'm' : 'j';
    } else if (IsAsciiUpper(c)) {
      out[i] = static_cast<char>(c - 'A' + 'a');
    }
  }
}

// Bit (i mod 12) for every bit i of the intervals 0..31.
constexpr std::uint64_t FoldedToOctave(std::uint32_t intervals) {
  return (intervals & 0xFFFu) | ((intervals >> 12) & 0xFFFu) | (intervals >> 24);
}
static_assert(FoldedToOctave(IntvlBits({0, 13, 21, 31})) == IntvlBits({0, 1, 7, 9}));

bool IsBassTrailer(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == ')' || c == ']' || c == '}';
}

// A key name followed by nothing but blanks or closing brackets: the text of
// a slash bass. German B or not, the same texts are key names.
bool IsBassName(std::string_view text) {
  const key_enh_internal::KeyNameRead read = key_enh_internal::ReadKeyName(text, false);
  if (read.key.mKeyNr == 15) return false;
  for (char c : text.substr(read.end)) {
    if (!IsBassTrailer(c)) return false;
  }
  return true;
}

void SetBits(std::uint32_t bits, CIntvlSet& set) {
  for (int i = 0; i < 32; ++i) {
    if ((bits >> i) & 1u) set.insert(i);
  }
}

std::uint32_t BitsOf(CIntvlSet const& set) {
  std::uint32_t bits = 0;
  for (int i : set) {
    if (i >= 0 && i < 32) bits |= 1u << i;
  }
  return bits;
}

// The last position an option loop may stand at: positions are ints.
int EndPos(std::string_view text) {
  return text.size() > static_cast<std::size_t>(INT_MAX) ? INT_MAX : static_cast<int>(text.size());
}

}  // namespace

// ------------------------------------------------------------ keyword lists

namespace chord_parser_internal {

const ChordKeywordGlobals& InitChordKeywordGlobals() {
  static const ChordKeywordGlobals globals{
      {std::begin(kSus2Words), std::end(kSus2Words)},
      {std::begin(kSus4Words), std::end(kSus4Words)},
      {std::begin(kMaj7Words), std::end(kMaj7Words)},
      {std::begin(kMaj9Words), std::end(kMaj9Words)},
  };
  return globals;
}

}  // namespace chord_parser_internal

// ------------------------------------------------------------ the parse

void CChordSetFromStringHelper::SetFromString(std::string_view text, CChordLite& chord, CChordNamePrefs const& prefs) {
  chord = CChordLite_Undef;
  mBasicChord = 0;
  LowerForParsing(text, mLowerCaseString);
  if (_StringShouldSetUndefOrNoChord(chord)) return;

  int pos = 0;
  chord.mRootKeyEnh.SetFromString(text, &pos, prefs);
  // The comma-separated names put a comma between root and basic chord.
  if (chord.mRootKeyEnh.mKeyNr != 15 && static_cast<std::size_t>(pos) < mLowerCaseString.size() &&
      mLowerCaseString[static_cast<std::size_t>(pos)] == ',') {
    ++pos;
  }
  CSemitones semitones = _BasicChordSemitonesFromString(pos);
  chord.mBassKeyEnh = _BassKeyNrAndEnhFromString(prefs);

  TOptionIntvls intvls;
  ReadOptions(pos, intvls);
  // Erasing comes after all adding: an erased tone is gone even when the
  // basic chord or an option put it in.
  chord.mSemitones = CSemitones((semitones.Word() | FoldedToOctave(intvls.add)) & ~FoldedToOctave(intvls.erase));
}

bool CChordSetFromStringHelper::_StringShouldSetUndefOrNoChord(CChordLite& chord) {
  const std::string_view text = mLowerCaseString;
  // Every no-chord word begins with one of these.
  if (text.empty() || (text[0] != 'u' && text[0] != '-' && text[0] != 'n')) return false;
  const auto hit = [text](Words words) { return Helper::CompareLowercaseStrs(kAnyText, words, text, 0).first; };
  const CChordLite* result = nullptr;
  if (hit(kUndefWords)) {
    result = &CChordLite_Undef;
  } else if (hit(kForceWords)) {
    result = &CChordLite_NoChordForce;
  } else if (hit(kYieldWords)) {
    result = &CChordLite_NoChordYield;
  } else if (hit(kNoChordWords)) {
    result = &CChordLite_Undef;
  } else if (hit(kYieldShortWords)) {
    result = &CChordLite_NoChordYield;
  }
  if (result == nullptr) return false;
  chord = *result;
  mBasicChord = 0;
  return true;
}

CSemitones CChordSetFromStringHelper::_BasicChordSemitonesFromString(int& pos) {
  const std::string_view text = mLowerCaseString;
  Helper::SkipLeadingBlanks(text, pos);
  if (pos < 0 || static_cast<std::size_t>(pos) >= text.size()) return CSemitones(kMaskMajor);
  const std::string_view rest = text.substr(static_cast<std::size_t>(pos));

  // "maj", "ma" and the major-seventh letter are major; nothing is consumed,
  // so the options read "maj7", "ma9", "j7". But "madd9" is "m" + "add9".
  const bool majorWord = rest.starts_with("ma") ? !(rest.size() > 2 && rest[2] == 'd') : rest.starts_with('j');
  if (majorWord) return CSemitones(kMaskMajor);

  const auto consume = [&](Words words) {
    return Helper::CompareLowercaseStrsAndOnMatchAdvanceStringPos(kAnyText, words, text, pos);
  };
  const auto kind = [this](TBasicChord bc) {
    mBasicChord = bc;
    return CSemitones(BasicChordSemitoneBits(bc));
  };
  if (consume(kMinorWords)) return kind(bc_min);
  // "+" right after the root is augmented; "+5" is the sharp fifth, which
  // the options read.
  if (consume(kAugWords)) return kind(bc_aug);
  if (rest.starts_with('+') && !rest.starts_with("+5")) {
    ++pos;
    return kind(bc_aug);
  }
  if (consume(kDimWords)) return kind(bc_dim);
  if (consume(kSus2Words)) return kind(bc_sus2);
  if (consume(kSus4Words)) return kind(bc_sus4);
  if (consume(kDroneWords)) return kind(bc_power);
  // Lead sheets: "o" right after the root is diminished (Co7 the diminished
  // seventh); "ø", or "o/" not followed by a bass, half-diminished (Cø is
  // Cm7b5: a minor seventh follows). "omit" is an option.
  if (rest.starts_with(kHalfDimSign) || rest.starts_with(kHalfDimSignUpper) ||
      (rest.starts_with("o/") && !IsBassName(rest.substr(2)))) {
    pos += 2;
    mBasicChord = bc_min;
    return CSemitones(kMaskHalfDim);
  }
  if (rest.starts_with('o') && !rest.starts_with("omit")) {
    ++pos;
    return kind(bc_dim);
  }
  return CSemitones(kMaskMajor);
}

CKeyEnh CChordSetFromStringHelper::_BassKeyNrAndEnhFromString(CChordNamePrefs const& prefs) {
  const std::string_view text = mLowerCaseString;
  if (text.empty() || prefs.mBassSeparators.empty()) return CKeyEnh_Undef;
  const std::size_t separator = text.find_last_of(prefs.mBassSeparators);
  if (separator == std::string_view::npos) return CKeyEnh_Undef;
  const std::string_view rest = text.substr(separator + 1);
  // A key name followed by more text ("b5" of Cm7/b5) is no bass: that text
  // is an option.
  if (!IsBassName(rest)) return CKeyEnh_Undef;
  return key_enh_internal::ReadKeyName(rest, prefs.mGermanB).key;
}

std::pair<CIntvlSet, CIntvlSet> CChordSetFromStringHelper::_AddAndEraseIntvlsForOptionsFromString(
    int pos, CChordNamePrefs const&) {
  TOptionIntvls intvls;
  ReadOptions(pos, intvls);
  std::pair<CIntvlSet, CIntvlSet> sets;
  SetBits(intvls.add, sets.first);
  SetBits(intvls.erase, sets.second);
  return sets;
}

void CChordSetFromStringHelper::_AddAndEraseIntvlsForSingleOptionFromString(std::string_view text, int& pos,
                                                                           CIntvlSet& add, CIntvlSet& erase) {
  // On its own an option knows of no implied tones, so it only inserts.
  TOptionIntvls intvls;
  intvls.add = BitsOf(add);
  ReadOneOption(text, pos, intvls);
  SetBits(intvls.add, add);
  SetBits(intvls.erase, erase);
}

void CChordSetFromStringHelper::_EraseThirds(CIntvlSet& erase) {
  erase.insert(3);
  erase.insert(4);
}

void CChordSetFromStringHelper::ReadOptions(int pos, TOptionIntvls& intvls) const {
  const std::string_view text = mLowerCaseString;
  Helper::SkipLeadingBlanks(text, pos);
  if (pos < 0) return;
  const int end = EndPos(text);
  while (pos < end) ReadOneOption(text, pos, intvls);
}

void CChordSetFromStringHelper::ReadOneOption(std::string_view text, int& pos, TOptionIntvls& intvls) const {
  if (pos < 0 || pos >= EndPos(text)) return;
  const auto at = static_cast<std::size_t>(pos);
  // "-" and "+" right before 5, 9, 11 or 13 are the flat and the sharp: the
  // words are matched on a copy with the sign replaced.
  std::array<char, kSignWordLength> withSign{};
  std::string_view view = text;
  int viewPos = pos;
  // A "+" after a seventh or ninth ("C7+", "C9+") is the sharp fifth: it
  // stands for "#5" and takes one character.
  bool plusAfterSeventhOrNinth = false;
  if ((text[at] == '-' || text[at] == '+') && IsAlteredExtensionAt(text, at + 1)) {
    const std::size_t n = std::min(kSignWordLength, text.size() - at);
    for (std::size_t i = 0; i < n; ++i) withSign[i] = text[at + i];
    withSign[0] = text[at] == '-' ? 'b' : '#';
    view = std::string_view(withSign.data(), n);
    viewPos = 0;
  } else if (text[at] == '+' && at > 0 && (text[at - 1] == '7' || text[at - 1] == '9')) {
    view = kSharp5[0];
    viewPos = 0;
    plusAfterSeventhOrNinth = true;
  }
  const auto c = static_cast<unsigned char>(view[static_cast<std::size_t>(viewPos)]);
  if (kAnyOptionFirstByte.Has(c)) {
    for (const OptionRule& rule : kOptionRules) {
      if (!rule.first.Has(c)) continue;
      const Helper::TMatch match = Helper::CompareLowercaseStrs(kAnyText, rule.words, view, viewPos);
      if (!match.first) continue;
      pos += plusAfterSeventhOrNinth ? 1 : static_cast<int>(match.second);
      const bool first = intvls.add == 0;
      std::uint32_t named = rule.add;
      if (rule.seventh) named |= IntvlBits({mBasicChord == bc_dim ? 9 : 10});
      const std::uint32_t implied = first ? rule.addIfFirst : 0;
      intvls.add |= named | implied;
      intvls.named |= named;
      intvls.implied |= implied;
      intvls.erase |= rule.erase;
      const std::uint32_t replaced = rule.replaces & intvls.implied & ~intvls.named;
      intvls.add &= ~replaced;
      intvls.implied &= ~replaced;
      return;
    }
  }
  ++pos;
}

// ------------------------------------------------------------ entry points

void SetFromString(std::string_view text, CChordLite& chord, CChordNamePrefs const& prefs) {
  CChordSetFromStringHelper().SetFromString(text, chord, prefs);
}

void SetFromString(std::string_view text, CChordHeavy& chord, CChordNamePrefs const& prefs) {
  CChordLite lite;
  SetFromString(text, lite, prefs);
  // Reading the interval set brings a stale cache up to date first.
  const int wrap = chord.IntvlSet().mWrapIntvl;
  chord = lite.ToChordHeavy(wrap);
}

CChordLite::CChordLite(std::string_view text, CChordNamePrefs const& prefs) {
  CChordSetFromStringHelper().SetFromString(text, *this, prefs);
}

CChordLite::CChordLite(char const* text, CChordNamePrefs const& prefs)
    : CChordLite(text == nullptr ? std::string_view() : std::string_view(text), prefs) {}

void CChordLite::SetFromString(std::string_view text, CChordNamePrefs const& prefs) {
  CChordSetFromStringHelper().SetFromString(text, *this, prefs);
}

}  // namespace tessaloom
