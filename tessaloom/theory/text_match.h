// Keyword matching for the name parsers: a lowered text is tested at a
// running position against short lists of keyword spellings, and a keyword
// table for the host ties keyword lists to names.
//
//   int pos = 1;
//   SetFromStringHelper::CompareLowercaseStrsAndOnMatchAdvanceStringPos(
//       SetFromStringHelper::TSpaces_AnyTextMayFollow, s_sus4Keywords, "csus4", pos);  // true, pos 5
//
// Keyword lists are lower case, hold no empty keyword and are sorted longest
// first: matching takes the first keyword in list order that fits, so a
// keyword that begins another ("sus" of "sus 4") must come after it. A blank
// is ' ' only; tabs are ordinary characters.
//
// Every operation is total: a position outside the text (negative or past
// its end) matches nothing and is left as it is; positions never overflow.
#ifndef TESSALOOM_THEORY_TEXT_MATCH_H_
#define TESSALOOM_THEORY_TEXT_MATCH_H_

#include <cstdint>
#include <iosfwd>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tessaloom {

class SetFromStringHelper {
 public:
  // How much text may follow a keyword; any other value counts as 0.
  enum TSpaces : std::int32_t {
    TSpaces_AnyTextMayFollow = 0,    // the text at the position begins with it
    TSpaces_OnlySpacesMayFollow = 1,  // the keyword, then only blanks to the end
  };
  // Matched or not, and the matched keyword's length in bytes (0 for none).
  using TMatch = std::pair<bool, std::uint64_t>;

  // Moves `pos` past the blanks at it.
  static void SkipLeadingBlanks(std::string_view text, int& pos);

  // The first keyword of the list that matches `text` at `pos`. The text must
  // already be lower case; bytes are compared as they are.
  static TMatch CompareLowercaseStrs(TSpaces spaces, std::vector<std::string> const& keywords, std::string_view text,
                                     int pos);
  static TMatch CompareLowercaseStrs(TSpaces spaces, std::span<const std::string_view> keywords,
                                     std::string_view text, int pos);
  // CompareLowercaseStrs; on a match `pos` moves past the keyword.
  static bool CompareLowercaseStrsAndOnMatchAdvanceStringPos(TSpaces spaces, std::vector<std::string> const& keywords,
                                                             std::string_view text, int& pos);
  static bool CompareLowercaseStrsAndOnMatchAdvanceStringPos(TSpaces spaces,
                                                             std::span<const std::string_view> keywords,
                                                             std::string_view text, int& pos);

  // The test of TSpaces_OnlySpacesMayFollow: whether the keyword's non-blank
  // characters are fewer or more than the text's from `pos` to its end. True
  // for a position outside the text.
  static bool _RemainingLengthWithoutSpacesDiffers(std::string_view keyword, std::string_view text, int pos);

  // Case-insensitive on the text: whether it begins with one of the keywords
  // (under 1: consists of one, trailing blanks allowed). Only ASCII letters
  // are lowered, whatever the process locale; other bytes stay.
  static bool CompareStrs(TSpaces spaces, std::vector<std::string> const& keywords, std::string_view text);

  // Stands for the list requirements above; checks and reports nothing.
  static void _AssertStringsAreNotEmptyAndSortedBySizeAndLowerCase(std::vector<std::string> const& keywords);
};

// One entry of a host's keyword table: spellings, a name and a token.
struct CKeywordsAndName {
  std::vector<std::string> mKeywords;
  std::string mName;
  char mNameToken = 0;

  // CompareStrs(spaces, mKeywords, text).
  bool MatchesKeywords(SetFromStringHelper::TSpaces spaces, std::string_view text) const;

  // Trace family: "CKeywordsAndName: Keywords ", the keywords one per line,
  // ", Name '<name>', NameToken <token>". TraceStr returns a per-thread
  // buffer that the next call on the same thread overwrites.
  void Trace() const;
  void TraceBrief() const;
  const char* TraceStr() const;
  std::string TraceString() const;
  std::string TraceBriefString() const;
};

// Entries in order: the first that matches wins.
class CKeywordsAndNames : public std::vector<CKeywordsAndName> {
 public:
  using std::vector<CKeywordsAndName>::vector;
  // The first entry whose keywords match the text, or end().
  iterator FindFirstMatching(SetFromStringHelper::TSpaces spaces, std::string_view text);
  const_iterator FindFirstMatching(SetFromStringHelper::TSpaces spaces, std::string_view text) const;
};

namespace text_match_internal {

// ASCII letters lowered, independent of the process locale; other bytes
// stay. The lowered copy every name parser matches its keywords in.
std::string LowercaseAscii(std::string_view text);

}  // namespace text_match_internal

// A list of texts one per line through the container trace functions, under
// `title`.
void TraceStream(std::ostream& os, std::vector<std::string> const& texts, std::string const& title);
void TraceStream(std::ostream& os, CKeywordsAndName const& entry);
std::ostream& operator<<(std::ostream& os, CKeywordsAndName const& entry);

}  // namespace tessaloom

#endif  // TESSALOOM_THEORY_TEXT_MATCH_H_
