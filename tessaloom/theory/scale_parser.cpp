// The scale-name parser, the text constructors of the compact and the full
// scale, and the combined chord-and-scale text.
#include "tessaloom/theory/scale_parser.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "tessaloom/theory/chord_parser.h"
#include "tessaloom/theory/key_enh.h"
#include "tessaloom/theory/note_names.h"
#include "tessaloom/theory/scale_table.h"
#include "tessaloom/theory/text_match.h"

namespace tessaloom {

namespace {

using text_match_internal::LowercaseAscii;
using Words = std::span<const std::string_view>;

constexpr std::uint64_t kMajorMask = 0xAB5;

// ------------------------------------------------------------ vocabulary
// A word names the scale only when it is all the rest of the text (blanks
// after it allowed), so at most one word fits a text and the order of the
// lists decides nothing; where a word stood twice, the earlier list would
// count.

constexpr std::string_view kChromatic[] = {"chromatic", "chrom"};
constexpr std::string_view kPentaMajor[] = {
    "pentamajor", "penta major", "majorpenta",      "major penta",      "pentama",         "penta ma",
    "mapenta",    "ma penta",    "pentma",          "pent ma",          "mapent",          "ma pent",
    "pentatonicmajor", "pentatonic major", "majorpentatonic", "major pentatonic"};
constexpr std::string_view kPentaMinor[] = {
    "pentaminor", "penta minor", "minorpenta",      "minor penta",      "pentami",         "penta mi",
    "mipenta",    "mi penta",    "pentmi",          "pent mi",          "mipent",          "mi pent",
    "pentatonicminor", "pentatonic minor", "minorpentatonic", "minor pentatonic"};
constexpr std::string_view kBluesMajor[] = {"bluesmajor", "blues major", "major blues", "majorblues",
                                            "bluesma",    "blues ma",    "mablues",     "ma blues"};
constexpr std::string_view kBluesMinor[] = {"bluesminor", "blues minor", "minor blues", "minorblues",
                                            "bluesmi",    "blues mi",    "miblues",     "mi blues"};
constexpr std::string_view kMajor[] = {"major", "maj", "ma"};
// The single letter "m" is stored as minor. Vocabulary words are lower case, so the case of a lone
// letter is settled in WordAt from the unlowered text.
constexpr std::string_view kMinor[] = {"minor", "min", "mi", "m"};
constexpr std::string_view kIonian[] = {"ionian", "ion"};
constexpr std::string_view kDorian[] = {"dorian", "dor"};
constexpr std::string_view kPhrygian[] = {"phrygian", "phry"};
constexpr std::string_view kLydian[] = {"lydian", "lyd"};
constexpr std::string_view kLydianAug[] = {"lydianaug", "lydaug"};
constexpr std::string_view kMixolydian[] = {"mixolydian", "mixo"};
constexpr std::string_view kAeolian[] = {"aeolian", "aeol"};
constexpr std::string_view kLocrian[] = {"locrian", "loc"};
constexpr std::string_view kMm1[] = {"mm1", "minormelodic", "minor melodic", "melodicminor", "melodic minor"};
constexpr std::string_view kMm2[] = {"mm2"};
constexpr std::string_view kMm3[] = {"mm3"};
constexpr std::string_view kMm4[] = {"mm4"};
constexpr std::string_view kMm5[] = {"mm5"};
constexpr std::string_view kMm6[] = {"mm6"};
constexpr std::string_view kMm7[] = {"mm7"};
constexpr std::string_view kHm1[] = {"hm1", "minorharmonic", "minor harmonic", "harmonicminor", "harmonic minor"};
constexpr std::string_view kHm2[] = {"hm2"};
constexpr std::string_view kHm3[] = {"hm3"};
constexpr std::string_view kHm4[] = {"hm4"};
constexpr std::string_view kHm5[] = {"hm5", "mixo b9 b13", "mixob9b13", "klezmer"};
constexpr std::string_view kHm6[] = {"hm6"};
constexpr std::string_view kHm7[] = {"hm7"};
constexpr std::string_view kWholeTone[] = {"wholetone", "wt"};
constexpr std::string_view kDimHalfWhole[] = {"diminishedhalfwhole", "diminishedhw", "dimhalfwhole", "dimhw"};
constexpr std::string_view kDimWholeHalf[] = {"diminishedwholehalf", "diminishedwh", "dimwholehalf", "dimwh"};
constexpr std::string_view kMajorMinor[] = {"majorminor"};
constexpr std::string_view kMajorAddB7[] = {"majoraddb7", "major addb7", "major add b7"};
constexpr std::string_view kJapanese[] = {"japanese"};
constexpr std::string_view kSouthEastAsian[] = {"southeastasian", "southeast asian"};

// The span refers to one of the constant arrays above, which live for the whole program, so a row
// owns nothing.
struct ScaleWordList {
  Words words;
  std::uint64_t mask;
};

// Bit n of a mask stands for the key n semitones above the root: 0x5AD has bits 0, 2, 3, 5, 7, 8
// and 10. The mm and hm rows are rotations of mm1 and hm1, so a change to one must be carried
// through its family. For example, hm5 starts on semitone 7 of 0x9AD (0, 2, 3, 5, 7, 8, 11), which
// gives 0, 1, 4, 5, 7, 8, 10, or 0x5B3.
constexpr ScaleWordList kScaleWordLists[] = {
    {kChromatic, 0xFFF},   {kPentaMajor, 0x295}, {kPentaMinor, 0x4A9}, {kBluesMajor, 0x29D},
    {kBluesMinor, 0x4E9},  {kMajor, 0xAB5},      {kMinor, 0x5AD},      {kIonian, 0xAB5},
    {kDorian, 0x6AD},      {kPhrygian, 0x5AB},   {kLydian, 0xAD5},     {kLydianAug, 0xB55},
    {kMixolydian, 0x6B5},  {kAeolian, 0x5AD},    {kLocrian, 0x56B},    {kMm1, 0xAAD},
    {kMm2, 0x6AB},         {kMm3, 0xB55},        {kMm4, 0x6D5},        {kMm5, 0x5B5},
    {kMm6, 0x56D},         {kMm7, 0x55B},        {kHm1, 0x9AD},        {kHm2, 0x66B},
    {kHm3, 0xB35},         {kHm4, 0x6CD},        {kHm5, 0x5B3},        {kHm6, 0xAD9},
    {kHm7, 0x35B},         {kWholeTone, 0x555},  {kDimHalfWhole, 0x6DB}, {kDimWholeHalf, 0xB6D},
    {kMajorMinor, 0xEBD},  {kMajorAddB7, 0xEB5}, {kJapanese, 0x1A3},   {kSouthEastAsian, 0x18B},
};

struct ScaleWord {
  std::string word;
  std::uint64_t mask;
};

// Every word sorted, for one search per text: the lists above, then the
// lowered names of the scale table's rows with their masks.
const std::vector<ScaleWord>& Vocabulary() {
  // Built once, on the first call, and constant afterwards, so the returned reference stays valid
  // and later lookups only search.
  static const std::vector<ScaleWord> vocabulary = [] {
    std::vector<ScaleWord> all;
    const auto add = [&all](std::string word, std::uint64_t mask) {
      // The first mask added for a word is kept. The lists are therefore added before the table,
      // and a table row whose lowered name is already listed cannot change its meaning. The scan
      // is linear because the vector is sorted only at the end.
      const bool known = std::any_of(all.begin(), all.end(), [&word](ScaleWord const& w) { return w.word == word; });
      if (!known) all.push_back({std::move(word), mask});
    };
    for (ScaleWordList const& list : kScaleWordLists) {
      for (std::string_view word : list.words) add(std::string(word), list.mask);
    }
    for (TScaleData const& row : CScaleHeavy::mScaleData) {
      // WordAt rejects an empty rest before it searches, so an entry without a name could not be
      // found.
      if (row.name.empty()) continue;
      TScaleData::DegreeArray offsets;
      const int degrees = NormalizedDegreeOffsets(row, offsets);
      std::uint64_t mask = 0;
      // Each degree offset becomes one bit: offsets 0, 2 and 4 would give 0x15.
      for (int d = 0; d < degrees; ++d) mask |= std::uint64_t{1} << offsets[d];
      add(LowercaseAscii(row.name), mask);
    }
    // WordAt searches by bisection with the same character order. Words added after this sort, or
    // a different comparison here, would make lookups miss.
    std::sort(all.begin(), all.end(), [](ScaleWord const& a, ScaleWord const& b) { return a.word < b.word; });
    return all;
  }();
  return vocabulary;
}

// The text as the scale reader sees it: the Unicode signs as "#" and "b"
// (so that positions count them as one character), and that copy lowered.
struct ScaleText {
  // Signs are converted before lowering, and positions are then used in both strings alike, so the
  // two copies must keep the same length.
  explicit ScaleText(std::string_view text) : converted(text) {
    ConvertUtf8SharpAndFlatToAscii(converted);
    lowered = LowercaseAscii(converted);
  }
  std::string converted;
  std::string lowered;
};

// The length counts the word alone, without the blanks that follow it.
struct WordRead {
  std::uint64_t mask;
  std::size_t length;
};

// The scale word that is all the rest of the text from `pos`, blanks after it
// allowed.
std::optional<WordRead> WordAt(ScaleText const& text, std::size_t pos) {
  // The position may equal the text's length, which leaves an empty rest, but must not exceed it,
  // or substr throws.
  std::string_view rest = std::string_view(text.lowered).substr(pos);
  while (!rest.empty() && rest.back() == ' ') rest.remove_suffix(1);
  if (rest.empty()) return std::nullopt;
  const std::vector<ScaleWord>& vocabulary = Vocabulary();
  // The search yields the first word not less than the rest, so equality still has to be checked:
  // "doria" lands on "dorian" and is refused.
  const auto it = std::lower_bound(vocabulary.begin(), vocabulary.end(), rest,
                                   [](ScaleWord const& w, std::string_view key) { return w.word < key; });
  if (it == vocabulary.end() || it->word != rest) return std::nullopt;
  // An upper-case M on its own is major, as in chord symbols.
  if (rest == "m" && text.converted[pos] == 'M') return WordRead{kMajorMask, 1};
  return WordRead{it->mask, rest.size()};
}

// _SemitonesScaleFromString on the prepared text.
CSemitones SemitonesAt(ScaleText const& text, int& pos) {
  // A position outside the text yields major and is left as it was.
  if (pos < 0 || static_cast<std::size_t>(pos) > text.lowered.size()) return CSemitones(kMajorMask);
  // These blanks stay skipped even if no word follows, so the position then rests on the first
  // character that was not understood.
  SetFromStringHelper::SkipLeadingBlanks(text.lowered, pos);
  const std::optional<WordRead> word = WordAt(text, static_cast<std::size_t>(pos));
  // Major is both the default for a bare root and the answer to an unknown word. A caller can tell
  // them apart only by whether the position has reached the end of the text.
  if (!word) return CSemitones(kMajorMask);
  pos += static_cast<int>(word->length);
  return CSemitones(word->mask);
}

// A root read with a flat ("Cb") whose "b" begins a scale word ("bluesminor")
// is the root before that "b": the root and the position after it.
void TakeScaleWordFromTheRootsFlat(ScaleText const& text, CChordNamePrefs const& prefs, CKeyEnh& root, int& pos) {
  // The root letter is found first so that the search for a flat begins after it and never takes
  // the letter itself for one.
  std::size_t letter = 0;
  while (letter < text.converted.size() && text.converted[letter] == ' ') ++letter;
  // Only characters the root reader consumed are tried. In "Cbluesminor" it took "Cb"; the "b" at
  // 1 begins "bluesminor", so the root is read again from "C" and the position becomes 1.
  // Otherwise "luesminor" would remain, match nothing and give Cb major. In "Cb major" the rest "b
  // major" is no scale word, so the flat stays.
  for (std::size_t at = letter + 1; at < static_cast<std::size_t>(pos); ++at) {
    if (text.converted[at] != 'b' || !WordAt(text, at)) continue;
    // The shortened name is read with the same German B preference as the first reading, so the
    // letter keeps its meaning. An earlier flat is kept too, since everything before this "b" is
    // read again.
    root = key_enh_internal::ReadKeyName(std::string_view(text.converted).substr(0, at), prefs.mGermanB).key;
    pos = static_cast<int>(at);
    return;
  }
}

// Empty text counts as blank. The characters are compared directly, so the result does not depend
// on the locale.
bool IsBlank(std::string_view text) {
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; });
}

}  // namespace

// The position counts characters after sign conversion, so a Unicode sharp or flat before it
// counts as one character, not as its UTF-8 bytes.
CSemitones _SemitonesScaleFromString(std::string_view text, int& pos) { return SemitonesAt(ScaleText(text), pos); }

void SetFromString(std::string_view text, CScaleLite& scale, CChordNamePrefs const& prefs) {
  // Cleared first, so nothing of the previous scale survives a text that has no readable root.
  scale = CScaleLite_Undef;
  int pos = 0;
  scale.mRootKeyEnh.SetFromString(text, &pos, prefs);
  const ScaleText prepared(text);
  // Must come before the mask is read, because it may move the position back to the start of the
  // scale word.
  if (scale.mRootKeyEnh.mKeyNr != 15) TakeScaleWordFromTheRootsFlat(prepared, prefs, scale.mRootKeyEnh, pos);
  // Read even when no root was found. Such a text gives root 15 with a nonzero mask, which does
  // not compare equal to CScaleLite_Undef, so test the root to detect failure.
  scale.mSemitones = SemitonesAt(prepared, pos);
}

// Reads through the compact form, so both kinds of scale understand exactly the same names.
void SetFromString(std::string_view text, CScaleHeavy& scale, CChordNamePrefs const& prefs) {
  CScaleLite lite;
  SetFromString(text, lite, prefs);
  scale = CScaleHeavy(lite.mRootKeyEnh, lite.mSemitones);
}

CScaleLite::CScaleLite(std::string_view text, CChordNamePrefs const& prefs) {
  // The qualification is needed because inside the class the member SetFromString hides the
  // namespace function of that name.
  tessaloom::SetFromString(text, *this, prefs);
}

CScaleLite::CScaleLite(char const* text, CChordNamePrefs const& prefs) {
  // The test must precede the conversion to string_view, which is undefined for a null pointer.
  if (text != nullptr) tessaloom::SetFromString(text, *this, prefs);
}

void CScaleLite::SetFromString(std::string_view text, CChordNamePrefs const& prefs) {
  tessaloom::SetFromString(text, *this, prefs);
}

CScaleHeavy::CScaleHeavy(std::string_view text, CChordNamePrefs const& prefs) {
  tessaloom::SetFromString(text, *this, prefs);
}

CScaleHeavy::CScaleHeavy(char const* text, CChordNamePrefs const& prefs) {
  if (text != nullptr) tessaloom::SetFromString(text, *this, prefs);
}

// The previous scale is replaced entirely, by one built from the root and mask that were read.
void CScaleHeavy::SetFromString(std::string_view text, CChordNamePrefs const& prefs) {
  tessaloom::SetFromString(text, *this, prefs);
}

// ------------------------------------------------------------ chord and scale

std::pair<CChordLite, CScaleLite> ChordAndScaleFromString(std::string_view text, CChordNamePrefs const& prefs) {
  std::pair<CChordLite, CScaleLite> result{CChordLite_Undef, CScaleLite_Undef};
  const std::size_t first = text.find(';');
  // Without a semicolon, first is npos and substr hands the whole text to the chord reader.
  CChordSetFromStringHelper().SetFromString(text.substr(0, first), result.first, prefs);
  if (first == std::string_view::npos) return result;
  std::string_view scale = text.substr(first + 1);
  // A second semicolon ends the scale: "Dm7; C major; x" reads "C major" and ignores the rest.
  scale = scale.substr(0, scale.find(';'));
  // A blank part must not reach the scale reader, which would answer with the major mask on an
  // undefined root. "Dm7; " therefore keeps CScaleLite_Undef.
  if (!IsBlank(scale)) SetFromString(scale, result.second, prefs);
  return result;
}

std::pair<CChordLite, CScaleLite> ChordAndScaleFromString(char const* text, CChordNamePrefs const& prefs) {
  if (text == nullptr) return {CChordLite_Undef, CScaleLite_Undef};
  return ChordAndScaleFromString(std::string_view(text), prefs);
}

std::string ChordAndScaleToString(CChordLite const& chord, CScaleLite const& scale, CChordNamePrefs const& prefs) {
  std::string text = chord.ToChordHeavy(CChordHeavy::DefaultWrapIntvl).Name(prefs);
  // Leaving out the semicolon as well lets the text read back with an undefined scale. The test
  // looks at the root alone, whatever the mask holds.
  if (scale.mRootKeyEnh.mKeyNr == 15) return text;
  text += "; ";
  text += CScaleHeavy(scale.mRootKeyEnh, scale.mSemitones).FullName(prefs);
  return text;
}

}  // namespace tessaloom
