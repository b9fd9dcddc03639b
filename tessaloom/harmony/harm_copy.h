// CHarmCopy: a repetition in a chord sequence, the later occurrence of a
// sequence found earlier: where the copy starts (in beats), how far back its
// source lies and how long it lasts (in bars). CHarmCopies: a list of them.
//
// The repeated-sequence search (harm_copy_search.h) reports its copies with
// the source 0 or more bars back as a negative offset; the MusicXML reader
// (musicxml_doc.h) reports each repeat sign or "D.S. al Coda" it lays out
// with the positive number of bars repeated as both offset and length.
//
//   CHarmCopy copy{16.0, -4, 0, 4, 0};
//   copy.TraceString();  // "CHarmCopy: TargetPos 16 Source OffsetBars -4 Chords 0, Length Bars 4 Chords 0"
#ifndef TESSALOOM_HARMONY_HARM_COPY_H_
#define TESSALOOM_HARMONY_HARM_COPY_H_

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

namespace tessaloom {

struct CHarmCopy {
  friend bool operator==(CHarmCopy const&, CHarmCopy const&) = default;

  // Trace family: the full form and the brief form are the same text.
  void Trace() const;
  void TraceBrief() const;
  const char* TraceStr() const;
  std::string TraceString() const;
  std::string TraceBriefString() const;

  // Start of the copy in beats.
  double mTargetPos = 0.0;
  // Bars from the copy back to its source's start.
  std::int32_t mSourceOffsetBars = 0;
  // Not filled: 0.
  std::int32_t mSourceOffsetChords = 0;
  // Length of the copied sequence in bars.
  std::uint64_t mLengthBars = 0;
  // Not filled: 0.
  std::uint64_t mLengthChords = 0;
};

// "CHarmCopy: TargetPos <pos> Source OffsetBars <n> Chords <n>, Length Bars
// <n> Chords <n>", numbers as a stream writes them by default (six
// significant digits), in the classic locale.
void TraceStream(std::ostream& os, CHarmCopy const& copy);
std::ostream& operator<<(std::ostream& os, CHarmCopy const& copy);

class CHarmCopies : public std::vector<CHarmCopy> {
 public:
  using std::vector<CHarmCopy>::vector;

  // Trace family: a listing with an empty title, one copy text per line;
  // the brief form is the same.
  void Trace() const;
  void TraceBrief() const;
  const char* TraceStr() const;
  std::string TraceString() const;
  std::string TraceBriefString() const;
};

void TraceStream(std::ostream& os, CHarmCopies const& copies);
std::ostream& operator<<(std::ostream& os, CHarmCopies const& copies);

}  // namespace tessaloom

#endif  // TESSALOOM_HARMONY_HARM_COPY_H_
