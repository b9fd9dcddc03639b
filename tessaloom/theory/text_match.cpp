// Keyword matching: the first-fit rule over a keyword list at a position,
// under the two rules of what may follow, and the host's keyword table.
#include "tessaloom/theory/text_match.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <ostream>

#include "tessaloom/platform/container_trace.h"
#include "tessaloom/platform/trace_buffer.h"
#include "tessaloom/platform/trace_text.h"

namespace tessaloom {

namespace {

using TMatch = SetFromStringHelper::TMatch;

constexpr TMatch kNoMatch{false, 0};

// Whether `pos` lies in the text or just past its end, and can be moved on
// by an int: the positions any operation accepts.
bool IsInText(std::string_view text, int pos) { return pos >= 0 && static_cast<std::size_t>(pos) <= text.size(); }

std::size_t CountBlanks(std::string_view text) {
  return static_cast<std::size_t>(std::count(text.begin(), text.end(), ' '));
}

// Compares only the numbers of non-blank characters, not the characters themselves. Together with
// the prefix test in Compare this proves that nothing but blanks follows: "min" against "min  "
// counts 3 and 3, against "min7" 3 and 4. Neither subtraction can wrap, since a text never holds
// more blanks than characters.
bool RemainingLengthWithoutSpacesDiffers(std::string_view keyword, std::string_view text, int pos) {
  if (!IsInText(text, pos)) return true;
  const std::string_view rest = text.substr(static_cast<std::size_t>(pos));
  return keyword.size() - CountBlanks(keyword) != rest.size() - CountBlanks(rest);
}

template <class Keyword>
TMatch Compare(SetFromStringHelper::TSpaces spaces, std::span<const Keyword> keywords, std::string_view text,
               int pos) {
  // The position check must come before substr, which throws for a position past the end. A
  // position equal to the length is allowed and leaves an empty rest.
  if (keywords.empty() || !IsInText(text, pos)) return kNoMatch;
  const std::string_view rest = text.substr(static_cast<std::size_t>(pos));
  // List order decides, not length: with "maj" ahead of "major", the text "major" would match
  // three bytes and leave "or" behind.
  for (const Keyword& k : keywords) {
    // The view makes one loop serve lists of strings and lists of views. It points into the list
    // element, so nothing is copied.
    const std::string_view keyword(k);
    if (spaces == SetFromStringHelper::TSpaces_OnlySpacesMayFollow &&
        RemainingLengthWithoutSpacesDiffers(keyword, text, pos)) {
      continue;
    }
    // The first byte decides most tests without a call to memcmp.
    if (keyword.size() > rest.size() || (!keyword.empty() && keyword[0] != rest[0])) continue;
    // The position after a match must stay an int.
    if (rest.starts_with(keyword) && keyword.size() <= static_cast<std::size_t>(INT_MAX - pos)) {
      // The length covers the keyword with its inner blanks, but not blanks that follow it in the
      // text; those stay for the caller to skip.
      return {true, keyword.size()};
    }
  }
  return kNoMatch;
}

template <class Keyword>
bool CompareAndAdvance(SetFromStringHelper::TSpaces spaces, std::span<const Keyword> keywords, std::string_view text,
                       int& pos) {
  // On failure the position stays put, so a caller can try one list after another at the same
  // place, as the key-signature parser does with its major and minor words. In "eb minor" at 3,
  // the keyword "minor" moves the position to 8.
  const TMatch match = Compare(spaces, keywords, text, pos);
  // The cast and the sum cannot overflow, because Compare rejects a keyword longer than INT_MAX -
  // pos.
  if (match.first) pos += static_cast<int>(match.second);
  return match.first;
}

}  // namespace

namespace text_match_internal {

std::string LowercaseAscii(std::string_view text) {
  // One byte is replaced by one byte, so a position found in the lowered copy also fits the text
  // it was made from. The key-signature parser depends on this when it looks up the upper-case M
  // in its unlowered copy.
  std::string lowered(text);
  for (char& c : lowered) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lowered;
}

}  // namespace text_match_internal

// ------------------------------------------------------------ SetFromStringHelper

void SetFromStringHelper::SkipLeadingBlanks(std::string_view text, int& pos) {
  if (!IsInText(text, pos)) return;
  // The length is tested before the character is read. The loop may stop at the very end of the
  // text, which is still a position the matching functions accept.
  while (static_cast<std::size_t>(pos) < text.size() && text[static_cast<std::size_t>(pos)] == ' ' && pos < INT_MAX) {
    ++pos;
  }
}

SetFromStringHelper::TMatch SetFromStringHelper::CompareLowercaseStrs(TSpaces spaces,
                                                                      std::vector<std::string> const& keywords,
                                                                      std::string_view text, int pos) {
  // The explicit span lets the compiler deduce the keyword type; a vector passed directly would
  // not fit the template parameter. The span only refers to the caller's list.
  return Compare(spaces, std::span<const std::string>(keywords), text, pos);
}

SetFromStringHelper::TMatch SetFromStringHelper::CompareLowercaseStrs(TSpaces spaces,
                                                                      std::span<const std::string_view> keywords,
                                                                      std::string_view text, int pos) {
  return Compare(spaces, keywords, text, pos);
}

bool SetFromStringHelper::CompareLowercaseStrsAndOnMatchAdvanceStringPos(TSpaces spaces,
                                                                         std::vector<std::string> const& keywords,
                                                                         std::string_view text, int& pos) {
  return CompareAndAdvance(spaces, std::span<const std::string>(keywords), text, pos);
}

bool SetFromStringHelper::CompareLowercaseStrsAndOnMatchAdvanceStringPos(TSpaces spaces,
                                                                         std::span<const std::string_view> keywords,
                                                                         std::string_view text, int& pos) {
  return CompareAndAdvance(spaces, keywords, text, pos);
}

bool SetFromStringHelper::_RemainingLengthWithoutSpacesDiffers(std::string_view keyword, std::string_view text,
                                                               int pos) {
  return RemainingLengthWithoutSpacesDiffers(keyword, text, pos);
}

bool SetFromStringHelper::CompareStrs(TSpaces spaces, std::vector<std::string> const& keywords, std::string_view text) {
  // Only the text is lowered, so a keyword holding an upper-case ASCII letter can never match.
  // Matching starts at 0 without skipping blanks: "Min" fits the keyword "min", " Min" does not.
  return CompareLowercaseStrs(spaces, keywords, text_match_internal::LowercaseAscii(text), 0).first;
}

void SetFromStringHelper::_AssertStringsAreNotEmptyAndSortedBySizeAndLowerCase(std::vector<std::string> const&) {}

// ------------------------------------------------------------ keyword table

bool CKeywordsAndName::MatchesKeywords(SetFromStringHelper::TSpaces spaces, std::string_view text) const {
  return SetFromStringHelper::CompareStrs(spaces, mKeywords, text);
}

CKeywordsAndNames::iterator CKeywordsAndNames::FindFirstMatching(SetFromStringHelper::TSpaces spaces,
                                                                 std::string_view text) {
  // Entry order outranks keyword length across the table. When any text may follow, an earlier
  // entry with "sus" takes "sus4" before a later entry that lists "sus4" itself.
  return std::find_if(begin(), end(), [&](CKeywordsAndName const& e) { return e.MatchesKeywords(spaces, text); });
}

CKeywordsAndNames::const_iterator CKeywordsAndNames::FindFirstMatching(SetFromStringHelper::TSpaces spaces,
                                                                       std::string_view text) const {
  return std::find_if(begin(), end(), [&](CKeywordsAndName const& e) { return e.MatchesKeywords(spaces, text); });
}

// ------------------------------------------------------------ trace

void TraceStream(std::ostream& os, std::vector<std::string> const& texts, std::string const& title) {
  // The container trace gets its count as an int, so a larger size is capped instead of being
  // narrowed to some other number.
  const int count = texts.size() > static_cast<std::size_t>(INT_MAX) ? INT_MAX : static_cast<int>(texts.size());
  TraceOutContainerBeginEndl(os, title, count, "", 2);
  for (std::string const& text : texts) {
    IndentToStream(os);
    os << text;
    TraceOutContainerEndl(os);
  }
  TraceOutContainerEndEndl(os);
}

void TraceStream(std::ostream& os, CKeywordsAndName const& entry) {
  os << "CKeywordsAndName: Keywords ";
  TraceStream(os, entry.mKeywords, "");
  // The token is a char and is therefore written as a character, not as its number.
  os << ", Name '" << entry.mName << "', NameToken " << entry.mNameToken;
}

std::ostream& operator<<(std::ostream& os, CKeywordsAndName const& entry) {
  TraceStream(os, entry);
  return os;
}

std::string CKeywordsAndName::TraceString() const {
  // The other trace methods all take their text from here, so a change to the stream form reaches
  // each of them.
  return platform::StreamText([this](std::ostream& os) { TraceStream(os, *this); });
}

std::string CKeywordsAndName::TraceBriefString() const { return TraceString(); }

void CKeywordsAndName::Trace() const { platform::WriteToStdout(TraceString()); }

void CKeywordsAndName::TraceBrief() const { platform::WriteToStdout(TraceString()); }

const char* CKeywordsAndName::TraceStr() const {
  // The string is a temporary that ends with this statement, so its characters are copied to the
  // trace buffer; a pointer into the string itself would dangle.
  return platform::CopyToTraceBuffer<CKeywordsAndName>(TraceString());
}

}  // namespace tessaloom
