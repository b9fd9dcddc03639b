/*
 * Loads a score in two stages: the file is read into bytes, then the parser feeds them to a
 * delegate that collects the events, lays them out and hands over a finished document. Failures of
 * either stage go through Fail. A fault in the XML or in the layout still leaves the document with
 * what was collected, while an unreadable file leaves it empty.
 */
#include "tessaloom/harmony/musicxml_doc.h"

#include <cerrno>
#include <cstring>
#include <memory>

#include "tessaloom/harmony/musicxml_harmony_delegate.h"
#include "tessaloom/platform/file_read.h"
#include "tessaloom/platform/score_file.h"
#include "tessaloom/platform/xml_events.h"

namespace tessaloom {

namespace {

bool Fail(platform::Error const& e, platform::Error* error) {
  if (error != nullptr) *error = e;
  return false;
}

platform::Error FileError(platform::ScoreFileResult const& score, std::string const& path) {
  if (score.status != platform::ScoreFileStatus::kUnreadable) {
    // The archive reader's own error is passed on when it has one; the text below is built only
    // when its domain is empty.
    if (!score.error.domain.empty()) return score.error;
    const char* what = score.status == platform::ScoreFileStatus::kNoRootFile ? "names no score"
                                                                               : "lacks the score it names";
    return {"zip", 0, path + ": the archive " + what + (score.entry_name.empty() ? "" : " (" + score.entry_name + ")")};
  }
  int code = score.error_number;
  // A failed read without an errno still gets a nonzero code: EFBIG for a file that is too large,
  // EINVAL otherwise.
  if (code == 0) code = score.read_status == platform::FileReadStatus::kTooLarge ? EFBIG : EINVAL;
  return {"file", code, path + ": " + platform::FileReadStatusText(score.read_status)};
}

}  // namespace

void TMusicXMLDoc::clear() {
  Title.clear();
  HarmSignKeys.clear();
  Harmonies.clear();
}

bool TMusicXMLDoc::LoadFromMusicXMLBytes(std::string_view bytes, platform::Error* error) {
  clear();
  auto delegate = std::make_shared<MusicXmlParserHarmonyDelegate>();
  const std::optional<platform::XmlError> parse_error = platform::ParseXmlEvents(bytes, *delegate);
  // After a fatal error, what was read is laid out all the same.
  delegate->LayOut();
  *this = delegate->TakeDoc();
  // The document is already replaced at this point, so both failures keep the partial result. A
  // parse error is reported ahead of a stopped walk.
  if (parse_error) return Fail(parse_error->ToError(), error);
  if (delegate->WalkStopped()) {
    return Fail({kMusicXMLDocErrorDomain, kMusicXMLDocErrorWalkLimit,
                 "The repeats and jumps of the score do not end"},
                error);
  }
  return true;
}

bool TMusicXMLDoc::LoadFromMusicXMLFile(std::string const& path, platform::Error* error) {
  clear();
  const platform::ScoreFileResult score = platform::ReadScoreFile(path);
  if (!score.ok()) {
    // Nothing was read: no list keeps what an earlier file left.
    *this = TMusicXMLDoc();
    return Fail(FileError(score, path), error);
  }
  return LoadFromMusicXMLBytes(score.bytes, error);
}

}  // namespace tessaloom
