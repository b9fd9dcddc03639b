// Builds chords from arbitrary note numbers, key numbers and spelled notes,
// edits them with arbitrary arguments and asks for their roots, kinds, types
// and scales. Checks that notes stay in range, that root detection always
// ends with a root in the bass octave for a chord with notes, and that
// nothing is undefined (the build runs with ASan and UBSan).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>

#include "tessaloom/theory/chord_heavy.h"
#include "tessaloom/theory/chord_types.h"
#include "tessaloom/theory/scale_heavy.h"
#include "tests/fuzz/byte_input.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

using namespace tessaloom;

class Input : public fuzz::ByteInput {
 public:
  using ByteInput::ByteInput;
  // Gives -1 to 8, which is wider than the spellings InRange in chord_checks.h accepts, so 6 and 8
  // reach the library too.
  TEnh TakeEnh() { return static_cast<TEnh>(static_cast<int>(Take<uint8_t>() % 10) - 1); }
};

using fuzz_support::Check;

// Admits -1 besides 0 to 127; Detect adds the stricter demand that no note is undefined.
void CheckNotesInRange(CChordHeavy const& chord) {
  for (CNote const& note : chord.Notes()) Check(note.mNoteNr >= -1 && note.mNoteNr <= 127);
}

CChordHeavy Build(Input& in) {
  // About four in five inputs use 24 here, the rest an arbitrary int.
  CChordHeavy chord(in.Take<uint8_t>() < 200 ? 24 : in.TakeInt());
  switch (in.Take<uint8_t>() % 5) {
    case 0: {
      CMySet<unsigned char> nrs;
      // Up to eight bytes go in, with values to 255, yet the notes that come out may not exceed
      // 127.
      for (int n = in.Take<uint8_t>() % 9; n > 0; --n) nrs.insert(in.Take<uint8_t>());
      chord.SetFromNoteNrSet(nrs);
      break;
    }
    case 1: {
      CMySet<int> keys;
      for (int n = in.Take<uint8_t>() % 7; n > 0; --n) keys.insert(in.TakeInt());
      // Half of the inputs set a root before the keys, so SetFromKeyNrSet runs both with and
      // without an earlier root.
      if (in.Take<uint8_t>() & 1) chord.SetRootKeyNr(in.TakeInt());
      chord.SetFromKeyNrSet(keys);
      break;
    }
    case 2: {
      CMySet<CNote> notes;
      for (int n = in.Take<uint8_t>() % 7; n > 0; --n) notes.insert(CNote(in.TakeInt(), in.TakeEnh()));
      chord.SetFromNoteSet(notes);
      break;
    }
    case 3:
      // The remainder keeps the sign of its operand, so key numbers run from -15 to 15: -40 % 16
      // is -8.
      chord = CChordHeavy(CKeyEnh(in.TakeInt() % 16, in.TakeEnh()), static_cast<TBasicChord>(in.TakeInt()),
                          CKeyEnh(in.TakeInt() % 16, in.TakeEnh()));
      break;
    default:
      chord = CChordHeavy(CKeyEnh(in.TakeInt() % 16, in.TakeEnh()), CSemitones(in.Take<uint16_t>()),
                          CKeyEnh(in.TakeInt() % 16, in.TakeEnh()), in.Take<uint8_t>() < 200 ? 24 : in.TakeInt());
      break;
  }
  return chord;
}

// One byte picks one of 16 operations. The chord is changed in place, so successive edits build on
// each other, and the range check after each one stops at the edit that broke it.
void Edit(Input& in, CChordHeavy& chord) {
  switch (in.Take<uint8_t>() % 16) {
    case 0: chord.Invert(); break;
    case 1: chord.Transpose(in.TakeInt()); break;
    case 2: chord.SetBasicChord(static_cast<TBasicChord>(in.TakeInt() % 10)); break;
    case 3: {
      // Declarators are evaluated in order, so lo takes the earlier bytes and the same input
      // always gives the same range.
      const int lo = in.TakeInt(), hi = in.TakeInt();
      chord.ChangeAllNotesWithinIntvlRange(lo, hi, in.TakeInt());
      break;
    }
    case 4: chord.AddIntvlInCompingPlusWrapIntvlRange(in.TakeInt()); break;
    case 5: chord.AddIntvlInCompingRange(in.TakeInt()); break;
    case 6: chord.AddIntvl(in.TakeInt()); break;
    case 7: chord.IntvlSet_SetWrapIntvl(in.TakeInt()); break;
    case 8: {
      const int key = in.TakeInt(), oct = in.TakeInt();
      chord.SetBassNoteInOctave(key, oct, in.TakeEnh());
      break;
    }
    case 9: chord.AddBassNoteKeepingFormer(CNote(in.TakeInt(), in.TakeEnh())); break;
    // The index goes up to 255 and so can lie past the chord's intervals.
    case 10: chord.SetRootNoteToIntvlIx(in.Take<uint8_t>()); break;
    case 11: chord.SetRootNote(CNote(in.TakeInt(), in.TakeEnh())); break;
    case 12: chord.SetRootNoteInCompingRange(CNote(in.TakeInt(), in.TakeEnh())); break;
    case 13: chord.AddNote(CNote(in.TakeInt(), in.TakeEnh())); break;
    case 14: chord.DelNote(static_cast<unsigned long>(in.Take<uint8_t>() % 10)); break;
    // Braced initializers are evaluated left to right, which fixes the order in which the three
    // intervals are read.
    default: chord.AddIntvlSetInCompingRange(CIntvlSet{in.TakeInt(), in.TakeInt(), in.TakeInt()}); break;
  }
  CheckNotesInRange(chord);
}

// Results cast to void are not compared with anything; those calls run so that the sanitizers can
// watch them.
void Ask(Input& in, CChordHeavy const& chord) {
  (void)chord.BasicChord();
  (void)chord.KeyNrSetOfBasicChordAndBassNote();
  (void)chord.IsSlashChord();
  (void)chord.KeyNrSet();
  (void)chord.SignsCountAbs();
  (void)s_chordTypes.FindChordTypeVecAndChordTypeFromChord(chord);
  const int ix = in.TakeInt();
  (void)chord.IntvlIxToKeyNr(ix);
  // The sign test comes before the cast, which would turn a negative ix into a huge index. Such an
  // ix is still passed to Intvl, but its result is left open; an ix at or past the size must give
  // kUndefIntvl.
  if (ix < 0 || static_cast<std::size_t>(ix) >= chord.IntvlSet().size()) {
    Check(chord.Intvl(static_cast<unsigned long>(ix)) == CIntvlSet::kUndefIntvl || ix < 0);
  }
  // The size is the first index past the last note.
  Check(chord.Note(chord.Notes().size()) == CNote_Undef);
  (void)chord.HasIntvlInAnyOctaveOrRootButNotInBassNoteAlone(in.TakeInt());
  (void)chord.HasExactTheseKeyNrs(in.TakeInt(), in.TakeInt(), -1);
  (void)chord.ProbThatNoteIsRootNote(CNote(in.TakeInt(), TEnh_n));

  const CScaleHeavy scale(CKeyEnh(in.TakeInt() % 16, in.TakeEnh()), static_cast<TScaleType>(in.Take<uint8_t>() % 32));
  (void)scale.ConstructScaleForChord(chord);
  (void)scale.ChordIsDiatonicInScaleDisregardingEnh(chord);
  (void)scale.ChordBasicChordAndBassNoteIsDiatonicInScaleDisregardingEnh(chord);
  // Equal steps merge, so the set holds one to three, negative and very large ones included.
  const std::set<int> steps{in.TakeInt(), in.TakeInt(), in.TakeInt()};
  CheckNotesInRange(scale.ChordFromScaleStepSet(steps));
}

// Takes the chord by value, so detection works on a copy. The low bit of the next byte chooses the
// algorithm.
void Detect(Input& in, CChordHeavy chord) {
  chord.SetRootNoteAndEnh_ToLikeliestRegardingNoteSet(in.Take<uint8_t>() & 1 ? TSingleChordAnalysisAlgo_NeuronalNet
                                                                            : TSingleChordAnalysisAlgo_Scoring);
  CheckNotesInRange(chord);
  // A chord without notes has no root to test, so it must equal CChordHeavy_Undef and the checks
  // below are skipped.
  if (chord.Notes().empty()) {
    Check(chord == CChordHeavy_Undef);
    return;
  }
  Check(chord.RootNote().mNoteNr >= 0 && chord.RootNote().mNoteNr <= 11);
  // The bass must share the root's note number, not just its key: if key 0 wins, both are 0, and a
  // bass at 60 fails.
  Check(chord.BassNote().mNoteNr == chord.RootNote().mNoteNr);
  for (CNote const& note : chord.Notes()) Check(!note.IsUndef());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Input in(data, size);
  // Build takes at least two fields, so the position advances on every pass and the loop ends. A
  // chord cut off by the end of the input is completed from zero bytes, for which TakeInt returns
  // -40.
  while (!in.Empty()) {
    CChordHeavy chord = Build(in);
    // Checking before the up to three edits separates a fault in construction from one in editing.
    CheckNotesInRange(chord);
    for (int n = in.Take<uint8_t>() % 4; n > 0; --n) Edit(in, chord);
    Ask(in, chord);
    Detect(in, chord);
  }
  return 0;
}
