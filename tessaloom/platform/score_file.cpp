/*
 * Finds the score in a file and returns its bytes together with a status that tells which stage
 * failed. ReadScoreFile loads the file and looks at its first bytes: plain content is returned
 * unchanged, an archive goes to ScoreFromArchive. That function picks an entry, by the container
 * or else by its name, and unpacks it under a size cap.
 */
#include "tessaloom/platform/score_file.h"

#include <optional>
#include <utility>
#include <vector>

#include "tessaloom/platform/xml_tree.h"
#include "tessaloom/platform/zip_archive.h"

namespace tessaloom::platform {
namespace {

// The full-path of the container's first rootfile; no value when the
// container is ill-formed or names nothing.
std::optional<std::string> RootFileFromContainer(std::string_view container) {
  // Built once, on the first call, and shared by later ones.
  static const XPathQuery kFullPath(".//container//rootfiles//rootfile//@full-path");
  const XmlLoadResult loaded = LoadXmlDocument(container);
  if (!loaded.ok()) return std::nullopt;
  const XmlNode found = kFullPath.First(loaded.document.DocumentNode());
  if (!found) return std::nullopt;
  std::string path = found.StringValue();
  if (path.empty()) return std::nullopt;
  return path;
}

// The only entry that looks like a score outside META-INF/.
std::optional<std::string> OnlyScoreEntry(const ZipArchive& archive) {
  std::optional<std::string> found;
  for (const std::string& name : archive.EntryNames()) {
    if (name.rfind("META-INF/", 0) == 0 || name.empty() || name.back() == '/') continue;
    if (!name.ends_with(".xml") && !name.ends_with(".musicxml")) continue;
    // A second candidate makes the choice ambiguous: "a.xml" beside "b.musicxml" gives no value.
    // The suffix test is case-sensitive, so "A.XML" is no candidate.
    if (found) return std::nullopt;
    found = name;
  }
  return found;
}

// Sets from_archive for failures too, so callers can tell them from a failed file read.
ScoreFileResult WithStatus(ScoreFileStatus status) {
  ScoreFileResult r;
  r.status = status;
  r.from_archive = true;
  return r;
}

}  // namespace

bool HasZipSignature(std::string_view bytes) {
  return bytes.size() >= 4 && bytes[0] == 'P' && bytes[1] == 'K' &&
         ((bytes[2] == '\x03' && bytes[3] == '\x04') || (bytes[2] == '\x05' && bytes[3] == '\x06'));
}

ScoreFileResult ScoreFromArchive(std::string_view archive_bytes, const ScoreFileOptions& options) {
  Error open_error;
  std::optional<ZipArchive> archive = ZipArchive::Open(archive_bytes, &open_error);
  if (!archive) {
    ScoreFileResult r = WithStatus(ScoreFileStatus::kNotAnArchive);
    r.error = open_error;
    return r;
  }
  std::optional<std::string> entry;
  if (archive->HasEntry(kScoreContainerEntry)) {
    ZipReadResult container = archive->Read(kScoreContainerEntry, options.max_container_bytes);
    // A container that is present but cannot be unpacked ends the call; the search by name is used
    // only when it is absent or yields no path.
    if (!container.ok()) {
      ScoreFileResult r = WithStatus(ScoreFileStatus::kArchiveDamaged);
      r.entry_name = kScoreContainerEntry;
      r.error = container.error;
      return r;
    }
    entry = RootFileFromContainer(container.bytes);
  }
  if (!entry) entry = OnlyScoreEntry(*archive);
  if (!entry) return WithStatus(ScoreFileStatus::kNoRootFile);

  ZipReadResult score = archive->Read(*entry, options.max_score_bytes);
  ScoreFileResult r = WithStatus(ScoreFileStatus::kOk);
  // Set before the outcome is known, so that a failure also names the entry asked for.
  r.entry_name = *entry;
  switch (score.status) {
    case ZipReadStatus::kOk:
      r.bytes = std::move(score.bytes);
      break;
    case ZipReadStatus::kMissing:
      // A path from the container is not checked against the archive beforehand, and no other
      // entry is tried in its place.
      r.status = ScoreFileStatus::kRootFileMissing;
      break;
    case ZipReadStatus::kTooLarge:
    case ZipReadStatus::kDamaged:
      r.status = ScoreFileStatus::kArchiveDamaged;
      r.error = score.error;
      break;
  }
  return r;
}

ScoreFileResult ReadScoreFile(const std::string& path, const ScoreFileOptions& options) {
  FileReadOptions read_options;
  // This cap bounds the file as stored; an unpacked score is bounded separately by
  // max_score_bytes, since a small archive can expand greatly.
  read_options.max_bytes = options.max_file_bytes;
  read_options.follow_symlinks = options.follow_symlinks;
  FileReadResult file = ReadWholeFile(path, read_options);
  if (!file.ok()) {
    ScoreFileResult r;
    r.status = ScoreFileStatus::kUnreadable;
    r.read_status = file.status;
    r.error_number = file.error_number;
    return r;
  }
  // The content decides, not the file's extension.
  if (HasZipSignature(file.bytes)) return ScoreFromArchive(file.bytes, options);
  ScoreFileResult r;
  r.status = ScoreFileStatus::kOk;
  r.bytes = std::move(file.bytes);
  return r;
}

}  // namespace tessaloom::platform
