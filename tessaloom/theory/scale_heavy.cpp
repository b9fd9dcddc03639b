// Full scales: construction, root and type, and the spelling of the twelve
// keys.
#include "tessaloom/theory/scale_heavy.h"

#include <array>

namespace tessaloom {

namespace {

// The reduction of any integer into 0..11.
constexpr int Mod12(long long n) {
  const int r = static_cast<int>(n % 12);
  return r < 0 ? r + 12 : r;
}

// The letters C D E F G A B: their natural keys.
constexpr int kLetterNaturalKeys[7] = {0, 2, 4, 5, 7, 9, 11};
// Letter index (0 = C) of a natural key, -1 for a black key.
constexpr int kLetterOfNaturalKey[12] = {0, -1, 1, -1, 2, 3, -1, 4, -1, 5, -1, 6};
// The order in which key signatures add sharps (F C G D A E B) and flats
// (B E A D G C F), as letter indices.
constexpr int kSharpOrder[7] = {3, 0, 4, 1, 5, 2, 6};
constexpr int kFlatOrder[7] = {6, 2, 5, 1, 4, 0, 3};

// How the keys outside the key-signature letters are spelled, by step from
// the root: -1 as the sharp of the key below, +1 as the flat of the key above,
// 0 not at all.
constexpr int kDefaultFallback[12] = {0, -1, 0, +1, 0, 0, -1, 0, +1, 0, +1, 0};
constexpr int kMinorFallback[12] = {0, +1, 0, 0, -1, 0, -1, 0, 0, -1, 0, -1};

// The minor-based types whose raised degrees the minor table spells. The
// whole-half diminished and the two minor bebop scales belong here too: the
// default table leaves their raised sixth and seventh without spelling.
bool UsesMinorFallback(TScaleType type) {
  switch (type) {
    case st_min:
    case st_min_harm:
    case st_min_melo:
    case st_min_pent:
    case st_dorian:
    case DiminishedWholeHalf:
    case BebopMelodicMinor:
    case BebopHarmonicMinor:
      return true;
    default:
      return false;
  }
}

// A key spelled from a neighbour whose accidental is already double: the
// alteration would leave the range double flat .. double sharp. Take the
// nearer single accidental and make sure the key can have it.
TEnh FallbackEnhBeyondDoubleAccidentals(int key, int x) {
  int e = x < 0 ? -x : x;
  if (e > 4) e = 8 - e;
  if (e < 0) e = 0;
  if (e > 4) e = 4;
  const TEnh enh = static_cast<TEnh>(e);
  return IsSensefulEnhForKeyNr(key, enh) ? enh : MakeSensefulEnhForKeyNrAssumingCMajor(key, enh);
}

// The default spellings of CScaleHeavy(int, TScaleType): C C# D Eb E F F# G
// G# A Bb B.
constexpr TEnh kKeyNrDefaultEnh[12] = {TEnh_n, TEnh_s, TEnh_n, TEnh_b, TEnh_n, TEnh_n,
                                       TEnh_s, TEnh_n, TEnh_s, TEnh_n, TEnh_b, TEnh_n};

// The spellings of the seven letters in a key signature of `signs`
// accidentals, every other key unspelled. The i-th letter of the order of
// sharps (or flats) takes one accidental per round of seven signs that
// reaches it; on a key that two letters reach, the later letter counts.
constexpr std::array<TEnh, 12> KeySignatureEnhs(int signs) {
  std::array<TEnh, 12> enhs{};
  for (TEnh& e : enhs) e = TEnh_Undef;
  int alteration[7] = {TEnh_n, TEnh_n, TEnh_n, TEnh_n, TEnh_n, TEnh_n, TEnh_n};
  const long long count = signs < 0 ? -static_cast<long long>(signs) : signs;
  const int* order = signs < 0 ? kFlatOrder : kSharpOrder;
  const int direction = signs < 0 ? -1 : 1;
  for (int i = 0; i < 7; ++i) {
    const long long rounds = count > i ? (count - 1 - i) / 7 + 1 : 0;
    // Beyond triple accidentals there is no spelling to write.
    const long long altered = TEnh_n + direction * rounds;
    const long long lowest = TEnh_bbb, highest = TEnh_sss;
    alteration[order[i]] = static_cast<int>(altered < lowest ? lowest : (altered > highest ? highest : altered));
  }
  for (int letter = 0; letter < 7; ++letter) {
    const int key = Mod12(kLetterNaturalKeys[letter] + alteration[letter] - TEnh_n);
    enhs[key] = static_cast<TEnh>(alteration[letter]);
  }
  return enhs;
}

// A copy of a definition as a scale holds it: without the spelling hints.
TScaleData ActiveCopyOf(TScaleData const& data) {
  TScaleData copy = data;
  copy.degreeEnh.fill(0);
  return copy;
}

}  // namespace

// ------------------------------------------------------------ helpers

CNote CScaleHeavy::RootNoteFromKeyEnh(CKeyEnh const& root) {
  return CNote(root.mKeyNr == 15 ? -1L : static_cast<long>(root.mKeyNr), root.mEnh);
}

CKeyEnh CScaleHeavy::KeyEnhOfNote(CNote const& note) {
  return {note.IsUndef() ? 15 : Mod12(note.mNoteNr), note.mEnh};
}

// ------------------------------------------------------------ construction

CScaleHeavy::CScaleHeavy(CNote const& rootNote, TScaleType type) {
  SetFromRootKeyEnhAndScaleType_ResetCustomScaleData(KeyEnhOfNote(rootNote), type);
}

CScaleHeavy::CScaleHeavy(CKeyEnh const& root, TScaleType type) {
  SetFromRootKeyEnhAndScaleType_ResetCustomScaleData(root, type);
}

CScaleHeavy::CScaleHeavy(int keyNr, TScaleType type) {
  CKeyEnh root = CKeyEnh_Undef;
  if (keyNr != 15) {
    const int key = Mod12(keyNr);
    root = {key, MakeSensefulEnhForKeyNrAssumingCMajor(key, kKeyNrDefaultEnh[key])};
  }
  SetFromRootKeyEnhAndScaleType_ResetCustomScaleData(root, type);
}

// ------------------------------------------------------------ setters

void CScaleHeavy::SetFromRootKeyEnhAndScaleType_ResetCustomScaleData(CKeyEnh const& root,
                                                                     TScaleType type) {
  mCustomScaleData = InitCustomScaleData();
  SetFromRootKeyEnhAndScaleType_DontResetCustomScaleData(root, type);
}

void CScaleHeavy::SetFromRootKeyEnhAndScaleType_DontResetCustomScaleData(CKeyEnh const& root,
                                                                        TScaleType type) {
  SetScaleTypeWithoutCalcEnh(type);
  mRootNote = RootNoteFromKeyEnh(root);
  CalcEnh();
}

void CScaleHeavy::SetUndef() { SetFromRootKeyEnhAndScaleType_ResetCustomScaleData(CKeyEnh_Undef, st_Undef); }

void CScaleHeavy::SetScaleTypeWithoutCalcEnh(TScaleType type) {
  if (type == st_custom) {
    mActiveScaleData = ActiveCopyOf(mCustomScaleData);
  } else if (type == st_Undef) {
    mActiveScaleData = TScaleData();
  } else {
    mActiveScaleData = ActiveCopyOf(mScaleData[ScaleIndexFromType(type)]);
  }
  mScaleType = type;
}

void CScaleHeavy::SetScaleType(TScaleType type) {
  if (type != st_custom && type == mScaleType) return;
  SetScaleTypeWithoutCalcEnh(type);
  CalcEnh();
}

void CScaleHeavy::SetRootKeyEnh(CKeyEnh const& root) {
  mRootNote = RootNoteFromKeyEnh(root);
  CalcEnh();
}

void CScaleHeavy::SetRootKeyEnhWithoutCalcEnh(CKeyEnh const& root) { mRootNote = RootNoteFromKeyEnh(root); }

void CScaleHeavy::SetRootNote(CNote const& rootNote) {
  mRootNote = RootNoteFromKeyEnh(KeyEnhOfNote(rootNote));
  CalcEnh();
}

// ------------------------------------------------------------ sign count

CKeyEnh CScaleHeavy::_SignsCount_DetermineLookForRootKeyEnhForNonModalScale() const {
  CKeyEnh key = RootKeyEnh();
  bool relativeMajor = mActiveScaleData.mode == kScaleModeMinorLike;
  // A custom scale counts as minor when it has the minor third and not the
  // major one.
  if (mScaleType == st_custom && mActiveScaleData.mode == kScaleModeNoSpelling) {
    relativeMajor = HasIntvl(3) && !HasIntvl(4);
  }
  if (relativeMajor) key.AddToThis(-9);
  return key;
}

namespace {

// The places on the circle of fifths of every key the walk from C by
// transposition in fifths passes: the number of fifths up (or down) at which
// the walk first reaches it. The walk is followed until it comes back to a
// key it passed, so far-out keys count as far as they lie (B triple sharp is
// 26 fifths up) and the few spellings a key cannot have that the
// transposition produces on the way count where they appear.
class CycleOfFifthsPlaces {
 public:
  static constexpr int kNotPassed = 127;

  CycleOfFifthsPlaces() {
    for (auto* places : {&up_, &down_}) {
      for (auto& row : *places) row.fill(kNotPassed);
    }
    Walk(up_, 7);
    Walk(down_, -7);
  }

  // kNotPassed for a key the walk never reaches.
  int Up(CKeyEnh key) const { return Lookup(up_, key); }
  int Down(CKeyEnh key) const { return Lookup(down_, key); }

 private:
  using Places = std::array<std::array<int, 7>, 12>;  // key 0..11, TEnh -1..5

  static bool InTable(CKeyEnh key) {
    return key.mKeyNr >= 0 && key.mKeyNr <= 11 && key.mEnh >= TEnh_bbb && key.mEnh <= TEnh_sss;
  }
  static int Lookup(Places const& places, CKeyEnh key) {
    return InTable(key) ? places[key.mKeyNr][key.mEnh - TEnh_bbb] : kNotPassed;
  }
  static void Walk(Places& places, int fifth) {
    CKeyEnh x = CKeyEnh_C;
    // There are 84 keys in the table; the walk ends at the first repetition.
    for (int count = 0; InTable(x) && count <= 84; ++count) {
      int& place = places[x.mKeyNr][x.mEnh - TEnh_bbb];
      if (place != kNotPassed) break;
      place = fifth > 0 ? count : -count;
      x.AddToThis(fifth);
    }
  }

  Places up_;
  Places down_;
};

}  // namespace

int CScaleHeavy::_SignsCount_DetermineSignsCountBySearchingCycleOfFifths(CKeyEnh key) {
  if (key.mKeyNr == 15) return 0;
  if (key.mEnh == TEnh_Undef) key.mEnh = MakeSensefulEnhForKeyNrMajorScaleRootWithLeastSigns(key.mKeyNr, TEnh_Undef);
  static const CycleOfFifthsPlaces kPlaces;
  // Sharps, naturals and sharper spellings are looked for upward from C,
  // flats and F itself downward.
  const bool upward = key.mEnh >= TEnh_n && !(key == CKeyEnh_F);
  int raw = upward ? kPlaces.Up(key) : kPlaces.Down(key);
  if (raw == CycleOfFifthsPlaces::kNotPassed) raw = upward ? 25 : -25;
  if (raw >= 19) return raw - 12;
  if (raw < -14) return raw + 12;
  return raw;
}

int CScaleHeavy::SignsCount() const {
  if (HasUndefRoot()) return 0;
  const CKeyEnh ionianRoot = IsModalScale()
                                 ? CKeyEnhUtil::RelatedIonianScaleRootKeyEnh(RootKeyEnh(), mScaleType)
                                 : _SignsCount_DetermineLookForRootKeyEnhForNonModalScale();
  return _SignsCount_DetermineSignsCountBySearchingCycleOfFifths(ionianRoot);
}

int CScaleHeavy::SignsCountAbs() const {
  const int count = SignsCount();
  return count < 0 ? count + 12 : count;
}

// ------------------------------------------------------------ spelling

void CScaleHeavy::_CalcEnh_SetKeyEnhOfScaleNotesSetOthersToUndef() {
  // The counts SignsCount gives, -14..18, are looked up; any other count is
  // computed the same way.
  static constexpr int kMinSigns = -14, kMaxSigns = 18;
  static constexpr auto kSignatures = [] {
    std::array<std::array<TEnh, 12>, kMaxSigns - kMinSigns + 1> table{};
    for (int signs = kMinSigns; signs <= kMaxSigns; ++signs) table[signs - kMinSigns] = KeySignatureEnhs(signs);
    return table;
  }();
  const int signs = SignsCount();
  mKeyEnh = (signs >= kMinSigns && signs <= kMaxSigns) ? kSignatures[signs - kMinSigns] : KeySignatureEnhs(signs);
}

void CScaleHeavy::_CalcEnh_SpellKeysOutsideTheLetters() {
  const int root = RootKeyNr();
  const int* table = UsesMinorFallback(mScaleType) ? kMinorFallback : kDefaultFallback;
  for (int step = 0; step < 12; ++step) {
    const int key = Mod12(root + step);
    const int d = table[step];
    if (mKeyEnh[key] != TEnh_Undef || d == 0) continue;
    const TEnh neighbour = mKeyEnh[Mod12(key + d)];
    // A neighbour without spelling gives nothing to derive from.
    if (neighbour == TEnh_Undef) continue;
    const int x = neighbour - d;
    mKeyEnh[key] = (x >= TEnh_bb && x <= TEnh_ss) ? static_cast<TEnh>(x)
                                                  : FallbackEnhBeyondDoubleAccidentals(key, x);
  }
}

void CScaleHeavy::_CalcEnh_SpellDegreesByTheirLetters() {
  // A scale of seven degrees names each degree with its own letter, counted
  // from the root's: C phrygian dominant is C Db E F G Ab Bb, not C C# E ...
  TScaleData::DegreeArray offsets;
  if (NormalizedDegreeOffsets(mActiveScaleData, offsets) != 7) return;
  const int root = RootKeyNr();
  const TEnh rootEnh = mKeyEnh[root];
  if (rootEnh < TEnh_bbb || rootEnh > TEnh_sss) return;
  // The letter the root key is written with; none for a spelling the key
  // cannot have.
  const int rootLetter = kLetterOfNaturalKey[Mod12(root - (rootEnh - TEnh_n))];
  if (rootLetter < 0) return;
  for (int d = 1; d < 7; ++d) {
    const int key = Mod12(root + offsets[d]);
    int alteration = Mod12(key - kLetterNaturalKeys[(rootLetter + d) % 7]);
    if (alteration > 6) alteration -= 12;
    // Beyond triple accidentals the spelling found so far stays.
    if (alteration >= -3 && alteration <= 3) mKeyEnh[key] = static_cast<TEnh>(alteration + TEnh_n);
  }
}

void CScaleHeavy::CalcEnh() {
  if (HasUndefRoot() || mActiveScaleData.mode == kScaleModeNoSpelling) {
    InitEnh();
    return;
  }
  _CalcEnh_SetKeyEnhOfScaleNotesSetOthersToUndef();
  _CalcEnh_SpellKeysOutsideTheLetters();
  _CalcEnh_SpellDegreesByTheirLetters();
}

TEnh CScaleHeavy::EnhForKeyNr(int keyNr) const {
  if (keyNr < 0 || keyNr > 11) return TEnh_Undef;
  return mKeyEnh[keyNr];
}

TEnh CScaleHeavy::EnhForChromStep(int step) const {
  if (HasUndefRoot()) return TEnh_Undef;
  return mKeyEnh[Mod12(static_cast<long long>(RootKeyNr()) + step)];
}

TEnh CScaleHeavy::EnhForNote(CNote const& note) const {
  if (note.IsUndef()) return TEnh_Undef;
  return mKeyEnh[Mod12(note.mNoteNr)];
}

TEnh CScaleHeavy::SetEnhForKeyNr(int keyNr, TEnh enh) {
  if (keyNr == 15) return TEnh_Undef;
  const int key = Mod12(keyNr);
  return mKeyEnh[key] = MakeSensefulEnhForKeyNrAssumingCMajor(key, enh);
}

TEnh CScaleHeavy::SetEnhForNote(CNote const& note, TEnh enh) {
  if (note.IsUndef()) return TEnh_Undef;
  return SetEnhForKeyNr(Mod12(note.mNoteNr), enh);
}

TEnh CScaleHeavy::SetEnhForChromStep(int step, TEnh enh) {
  if (HasUndefRoot()) return TEnh_Undef;
  return SetEnhForKeyNr(Mod12(static_cast<long long>(RootKeyNr()) + step), enh);
}

// ------------------------------------------------------------ queries

int CScaleHeavy::IntvlToDegreeNr(int intvl) const {
  if (HasUndefRoot() || mScaleType == st_Undef) return -1;
  TScaleData::DegreeArray offsets;
  const int n = NormalizedDegreeOffsets(mActiveScaleData, offsets);
  const int wanted = Mod12(intvl);
  for (int d = 0; d < n; ++d) {
    if (offsets[d] == wanted) return d;
  }
  return -1;
}

bool CScaleHeavy::HasIntvl(int intvl) const { return IntvlToDegreeNr(intvl) >= 0; }

bool CScaleHeavy::IsModalScale() const { return IsScaleTypeModal(mScaleType); }

CKeyEnh CScaleHeavy::RelatedIonianScaleRootKeyEnh() const {
  return CKeyEnhUtil::RelatedIonianScaleRootKeyEnh(RootKeyEnh(), mScaleType);
}

CScaleHeavy CScaleHeavy::RelatedIonianScale() const {
  if (HasUndefRoot() || mScaleType == st_Undef) return CScaleHeavy_Undef;
  CScaleHeavy ionian;
  ionian.SetFromRootKeyEnhAndScaleType_ResetCustomScaleData(RelatedIonianScaleRootKeyEnh(), st_maj);
  return ionian;
}

namespace CKeyEnhUtil {

CKeyEnh RelatedIonianScaleRootKeyEnh(CKeyEnh const& root, TScaleType type) {
  int move = 0;
  switch (type) {
    case st_maj: return root;
    case st_min: move = -9; break;
    case st_lydian: move = -5; break;
    case st_mixolydian: move = -7; break;
    case st_dorian: move = -2; break;
    case st_phrygian: move = -4; break;
    case st_locrian: move = -11; break;
    default: return CKeyEnh_Undef;
  }
  CKeyEnh ionian = root;
  ionian.AddToThis(move);
  return ionian;
}

CKeyEnh RelatedIonianScaleRootKeyEnh(CKeyEnh const& root, CSemitones mask) {
  return RelatedIonianScaleRootKeyEnh(root, ScaleTypeFromSemitones(mask));
}

}  // namespace CKeyEnhUtil

void CNote::AdjustEnhToScale(CScaleHeavy const& scale) const { mEnh = scale.EnhForNote(*this); }

}  // namespace tessaloom
