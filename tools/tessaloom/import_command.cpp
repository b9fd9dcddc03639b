// `tessaloom import FILE [--ticks N]`: imports a MusicXML score (plain or
// .mxl) and prints one JSON line per callback, alert and the result, as
// they happen: {"kind":K, then the kind's fields in a fixed order, no
// blanks; integers in decimal, floats as the shortest text that reads back
// the same, strings escaped, lists in brackets, fractions as "n/d".
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>

#include "tessaloom/musicxml/musicxml_parser.h"
#include "tessaloom/musicxml/musicxml_parser_delegate.h"
#include "tessaloom/platform/number_text.h"
#include "tools/tessaloom/commands.h"
#include "tools/tessaloom/json_text.h"

namespace tessaloom_cli {

namespace {

using namespace tessaloom;

// One JSON object written field by field on one line.
class JsonLine {
 public:
  // Leaves the object open after its first member, so JsonLine("tempo") holds {"kind":"tempo" with
  // no closing brace. The kind is written here without Key() because Key() puts a comma before
  // each name, and the first member must not have one.
  explicit JsonLine(std::string_view kind) {
    text_ = "{\"kind\":";
    AppendString(kind);
  }
  // Appends one member and returns the same object, so that calls can be chained; the members
  // appear in the order of the calls.
  JsonLine& Int(std::string_view name, long long value) {
    Key(name);
    text_ += platform::IntText(value);
    return *this;
  }
  JsonLine& Unsigned(std::string_view name, unsigned long long value) {
    Key(name);
    text_ += platform::UnsignedText(value);
    return *this;
  }
  JsonLine& Bool(std::string_view name, bool value) {
    Key(name);
    text_ += value ? "true" : "false";
    return *this;
  }
  JsonLine& Float(std::string_view name, float value) {
    Key(name);
    text_ += ShortestFloat(value);
    return *this;
  }
  JsonLine& String(std::string_view name, std::string_view value) {
    Key(name);
    AppendString(value);
    return *this;
  }
  // Supplies only the brackets and the commas; `write` has to append the text of each item to this
  // same line, through text() or AppendString(). An empty range calls it not at all and gives [].
  template <class Range, class Write>
  JsonLine& List(std::string_view name, const Range& items, Write write) {
    Key(name);
    text_ += '[';
    bool first = true;
    for (const auto& item : items) {
      if (!first) text_ += ',';
      first = false;
      write(item);
    }
    text_ += ']';
    return *this;
  }
  // The unfinished line itself, for list writers that append a bare number between the brackets.
  std::string& text() { return text_; }
  void AppendString(std::string_view s);
  // Closes the object and writes it out, so it has to be the last call on a line. The flush hands
  // each line over while the import is still running, even when stdout is a pipe or a file that
  // would otherwise be buffered.
  void Print() {
    text_ += "}\n";
    std::fwrite(text_.data(), 1, text_.size(), stdout);
    std::fflush(stdout);
  }

 private:
  // The comma needs no test for a first member, since the constructor has already written the
  // kind.
  void Key(std::string_view name) {
    text_ += ',';
    AppendString(name);
    text_ += ':';
  }
  // The fewest significant digits that read back as the same float.
  static std::string ShortestFloat(float value) {
    // JSON has no number for infinity or NaN.
    if (!std::isfinite(value)) return "null";
    // Tries rising precision and stops at the first exact match: 120 fails with one digit, which
    // can only give 100, and passes with two. Nine significant digits are enough to tell any two
    // float values apart, so the loop need not go further.
    for (int digits = 1; digits <= 9; ++digits) {
      const std::string text = platform::GeneralText(value, digits);
      if (std::strtof(text.c_str(), nullptr) == value) return text;
    }
    return platform::GeneralText(value, 9);
  }

  // The object from its opening brace to the last member added; the closing brace is missing until
  // Print().
  std::string text_;
};

// Appends a quoted and escaped string with no name or comma of its own, which lets the kind,
// member names, string values and list items share it.
void JsonLine::AppendString(std::string_view s) { AppendJsonString(text_, s); }

// Keeps no state between callbacks: each one builds its own line and prints it before returning,
// so the order of the output is the order of the parser's calls.
class Printer : public MusicXmlParserDelegate {
 public:
  void didEncounterDocumentStartWithProgressBarInfo(const TMuxmlProgressBarInfo& info) override {
    // The temporary line lives until the end of the full expression, so the references returned
    // along the chain stay valid up to Print().
    JsonLine("documentStart").Int("scoreParts", info.mScorePartCount).Print();
  }
  void didEncounterDocumentEnd() override { JsonLine("documentEnd").Print(); }
  void didEncounterPartStart(const CMuxmlPart& part) override {
    JsonLine("partStart")
        .Int("tick", part.mPositionAsMidiTicks)
        .String("id", part.mID)
        .String("name", part.FindBestPartName())
        .Unsigned("instruments", part.mScoreInstruments.size())
        .Bool("strings", part.mHasStringsInstrument)
        .Print();
  }
  void didEncounterPartEnd(const CMuxmlPartGatheredInfo& info) override {
    // A named line rather than a temporary, because the list writers below must append to the same
    // object that List() is filling.
    JsonLine line("partEnd");
    line.Int("tick", info.mPartEndPosAsMidiTicks).Int("lowest", info.mLowestNoteNr).Int("highest", info.mHighestNoteNr);
    line.List("voices", info.mFoundVoices, [&](int v) { line.text() += platform::IntText(v); });
    // Written as a string such as "3/4", since JSON has no notation for fractions and a decimal
    // could not hold a third exactly.
    const auto fraction = [&](const TMuxmlWholeNoteFraction& f) {
      line.AppendString(platform::UnsignedText(f.numerator()) + "/" + platform::UnsignedText(f.denominator()));
    };
    line.List("positions", info.mFoundBinaryAndTripletNotePosInBarAsDurDiv, fraction);
    line.List("lengths", info.mFoundBinaryAndTripletNoteLengthsAsDurDiv, fraction);
    line.Print();
  }
  void didEncounterMeasureStart(std::int64_t position) override { JsonLine("measureStart").Int("tick", position).Print(); }
  void didEncounterMeasureEnd(const CMuxmlMeasure& m) override {
    JsonLine("measureEnd")
        .Int("tick", m.mPositionAsMidiTicks)
        .Int("end", m.mEndPositionAsMidiTicks)
        .String("number", m.mNumber)
        .Unsigned("divisions", m.mDivisions)
        .Unsigned("staves", m.mStaves)
        .Print();
  }
  void didEncounterDirection(const CPositionedXMLElement& d) override {
    JsonLine("direction").Int("tick", d.PositionAsMidiTicks()).Int("divisions", d.CurrentDivisions()).Print();
  }
  void didEncounterTempoChange(const CMuxmlTempoChange& t) override {
    JsonLine("tempo").Int("tick", t.mPositionAsMidiTicks).Float("tempo", t.mTempo).Print();
  }
  void didEncounterSignTime(const CMuxmlSignTime& t) override {
    JsonLine("signTime")
        .Int("tick", t.mPositionAsMidiTicks)
        .Int("beats", t.mNomAkaBeats)
        .Int("beatType", t.mDenomAkaBeatTypeAsInt)
        .Int("printObject", t.mPrintObject)
        .Bool("senzaMisura", t.mSenzaMisura)
        .Print();
  }
  void didEncounterSignKey(const CMuxmlSignKey& k) override {
    JsonLine("signKey")
        .Int("tick", k.mPositionAsMidiTicks)
        .Int("fifths", k.mFifths)
        .Int("mode", k.mMode)
        .Unsigned("staff", k.mStaffNumber)
        .Float("chromatic", k.mPartTransposeAtSignKey.mChromatic)
        .Print();
  }
  void didEncounterClef(const CMuxmlClef& c) override {
    JsonLine("clef")
        .Int("tick", c.mPositionAsMidiTicks)
        .Int("sign", c.mSign)
        .Int("line", c.mStaffLine)
        .Int("octaveChange", c.mClefOctaveChange)
        .Unsigned("staff", c.mStaffNumber)
        .Print();
  }
  void didEncounterTranspose(const CMuxmlTranspose& t) override {
    JsonLine("transpose")
        .Int("tick", t.mPositionAsMidiTicks)
        .Unsigned("staff", t.mStaffNumber)
        .Int("diatonic", t.mDiatonic)
        .Float("chromatic", t.mChromatic)
        .Int("octaveChange", t.mOctaveChange)
        .Bool("double", t.mDouble)
        .Print();
  }
  void didEncounterNote(const CMuxmlNote& n) override {
    // Named for the same reason as in the part end: the writer for the ties needs access to the
    // line.
    JsonLine line("note");
    line.Int("tick", n.mPositionAsMidiTicks)
        .Int("length", n.mLengthAsMidiTicks)
        .Int("duration", n.mLengthAsDuration)
        .Int("noteNr", n.mNoteNr)
        .Int("noteType", n.mNoteType)
        .Int("velocity", n.mVelocity)
        .Int("staff", n.mStaff)
        .Int("voice", n.mVoice)
        .Bool("chord", n.mIsChordNote)
        .Bool("grace", n.mIsGraceNote)
        .Bool("cue", n.mIsCueNote);
    line.List("ties", n.mNoteTies, [&](int t) { line.text() += platform::IntText(t); });
    line.Print();
  }
};

// Handed to the parser as a plain function beside the delegate; it prints to the same stream, so
// alerts stand between the callback lines in the order they occur.
void PrintAlert(const MusicXmlAlert& alert) {
  JsonLine("alert").String("message", alert.message).String("info", alert.informative).Print();
}

}  // namespace

int RunImport(const Args& args) {
  std::string file;
  std::int32_t ticks = 960;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--ticks") {
      if (i + 1 >= args.size()) return Usage();
      // Moving `i` here consumes the number, so the loop does not read it again as the file name
      // or, with a minus sign, as an option.
      const std::string& n = args[++i];
      char* end = nullptr;
      // strtol reports overflow only through errno and does not clear it on success, so an old
      // value would look like a failure.
      errno = 0;
      const long value = std::strtol(n.c_str(), &end, 10);
      // "480x" is refused because `end` stops at the x. The empty text needs its own test, as
      // `end` then points at the terminator just as after a full read. The range test matters
      // where long is wider than 32 bits.
      if (n.empty() || *end != '\0' || errno != 0 || value < INT32_MIN || value > INT32_MAX) return Usage();
      ticks = static_cast<std::int32_t>(value);
    } else if (args[i].size() > 1 && args[i][0] == '-') {
      // A lone "-" does not get here: it is too short for an option and is taken as a file name.
      return Usage();
    } else if (file.empty()) {
      file = args[i];
    } else {
      return Usage();
    }
  }
  // Catches both a missing file argument and an empty one.
  if (file.empty()) return Usage();

  MusicXmlParser parser;
  parser.SetMidiTicksPerQuarter(ticks);
  parser.SetAlertPresenter(PrintAlert);
  const auto printer = std::make_shared<Printer>();
  platform::Error error;
  const bool ok = parser.parseURL(file, printer, &error);
  // Printed after parseURL has returned, for success and failure alike; the error members are
  // added only on failure.
  JsonLine result("result");
  result.Bool("ok", ok);
  if (!ok) result.String("domain", error.domain).Int("code", error.code).String("description", error.description);
  result.Print();
  // 1 stands for an import that failed, apart from the 2 of a usage error.
  return ok ? 0 : 1;
}

}  // namespace tessaloom_cli
