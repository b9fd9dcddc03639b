// Enharmonic spelling of a key: the alteration of a letter name, as a signed
// byte, and the rules that turn a missing or impossible spelling into one the
// key can have.
#ifndef TESSALOOM_THEORY_ENH_H_
#define TESSALOOM_THEORY_ENH_H_

#include <cstdint>
#include <iosfwd>
#include <string>

namespace tessaloom {

// The alteration in semitones is the value minus 2. Value 6 is unused.
enum TEnh : std::int8_t {
  TEnh_bbb = -1,   // triple flat
  TEnh_bb = 0,     // double flat
  TEnh_b = 1,      // flat
  TEnh_n = 2,      // natural ("neutral")
  TEnh_s = 3,      // sharp
  TEnh_ss = 4,     // double sharp
  TEnh_sss = 5,    // triple sharp
  TEnh_Undef = 7,  // no spelling
};

// How MakeSensefulEnhForKeyNr replaces a spelling the key cannot have.
enum TMakeSensefulEnh : std::int32_t {
  TMakeSensefulEnh_AssumingCMajor = 0,
  TMakeSensefulEnh_MajorScaleRootWithLeastSigns = 1,
  TMakeSensefulEnh_PreferSharps = 2,
  TMakeSensefulEnh_PreferFlats = 3,
  TMakeSensefulEnh_OnBlackKeyPreferGivenTEnh = 4,
};

// Alteration in semitones: value - 2 for -1..5, 0 for anything else.
int EnhToSemitone(TEnh e);
// The alteration clamped to -3..3, as a spelling.
TEnh SemitoneToEnh(int semitones);

// Writes "triple flat" .. "triple sharp", "undef", or "unknown TEnh <n>".
std::ostream& operator<<(std::ostream& os, TEnh const& e);

// The spelling whose word (as operator<< writes it) equals the text exactly;
// TEnh_Undef for every other text, "undef" included.
TEnh EnhFromStdString(std::string const& text);
// As EnhFromStdString; a null pointer gives TEnh_Undef.
TEnh EnhFromString(char const* text);

// The enumerator name ("TEnh_bbb" .. "TEnh_Undef"), or "unknown TEnh <n>".
std::string StringForInitializerList(TEnh const& e);
// Spellings write no initializer-list trace; present so that generic trace
// code can call it on every value type.
void TraceForInitializerList(TEnh const& e);

// True when some natural letter altered by e sounds as the key. Key 15 accepts
// only TEnh_Undef; other keys are taken modulo 12.
bool IsSensefulEnhForKeyNr(int key, TEnh e);

// A spelling valid for the key, chosen by the policy; TEnh_Undef for key 15 or
// an unknown policy.
TEnh MakeSensefulEnhForKeyNr(int key, TEnh e, TMakeSensefulEnh policy);
TEnh MakeSensefulEnhForKeyNrAssumingCMajor(int key, TEnh e);
TEnh MakeSensefulEnhForKeyNrMajorScaleRootWithLeastSigns(int key, TEnh e);
TEnh MakeSensefulEnhForKeyNrPreferSharps(int key, TEnh e);
TEnh MakeSensefulEnhForKeyNrPreferFlats(int key, TEnh e);
TEnh MakeSensefulEnhForKeyNrOnBlackKeyPreferGivenTEnh(int key, TEnh e);

// One-step respelling: with the next letter up (towards flats), with the next
// letter down (towards sharps), and the toggle between the two.
TEnh EnhShiftToFlats(int key, TEnh e);
TEnh EnhShiftToSharps(int key, TEnh e);
TEnh EnhShift(int key, TEnh e);

}  // namespace tessaloom

#endif  // TESSALOOM_THEORY_ENH_H_
