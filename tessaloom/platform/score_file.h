// The score bytes of a MusicXML file, plain or compressed (a ZIP archive whose
// META-INF/container.xml names the score in the full-path attribute of its
// first rootfile), read into memory; nothing is written to disk.
//
// The archive's score is the entry the container names. When container.xml
// is missing, ill-formed or names no entry, the score is the only entry
// ending in ".xml" or ".musicxml" outside META-INF/; with none or several
// the archive holds no score (kNoRootFile).
//
//   ScoreFileResult score = ReadScoreFile(path);
//   if (score.ok()) Import(score.bytes);
#ifndef TESSALOOM_PLATFORM_SCORE_FILE_H_
#define TESSALOOM_PLATFORM_SCORE_FILE_H_

#include <cstddef>
#include <string>
#include <string_view>

#include "tessaloom/platform/error.h"
#include "tessaloom/platform/file_read.h"

namespace tessaloom::platform {

// Caps: the file itself and an unpacked score, and the container file.
inline constexpr std::size_t kMaxScoreFileBytes = 256u << 20;
inline constexpr std::size_t kMaxScoreContainerBytes = 1u << 20;

inline constexpr char kScoreContainerEntry[] = "META-INF/container.xml";

enum class ScoreFileStatus {
  kOk = 0,
  kUnreadable,       // the file could not be read (see read_status)
  kNotAnArchive,     // the bytes hold no readable ZIP archive (error: domain "zip")
  kNoRootFile,       // no entry names the score, and no single score entry was found
  kRootFileMissing,  // the container names an entry that the archive lacks
  kArchiveDamaged,   // the score or container entry is damaged or over its cap (domain "zip")
};

struct ScoreFileResult {
  ScoreFileStatus status = ScoreFileStatus::kUnreadable;
  std::string bytes;            // the score's bytes when status is kOk
  bool from_archive = false;    // the bytes were unpacked from a ZIP archive
  std::string entry_name;       // the archive entry read (or asked for)
  FileReadStatus read_status = FileReadStatus::kOk;
  int error_number = 0;         // errno of a failed read
  Error error;                  // for kNotAnArchive and kArchiveDamaged
  bool ok() const { return status == ScoreFileStatus::kOk; }
};

struct ScoreFileOptions {
  std::size_t max_file_bytes = kMaxScoreFileBytes;
  std::size_t max_score_bytes = kMaxScoreFileBytes;
  std::size_t max_container_bytes = kMaxScoreContainerBytes;
  bool follow_symlinks = true;
};

// Whether the bytes begin as a ZIP archive does (a local file header, or the
// end record of an empty archive).
bool HasZipSignature(std::string_view bytes);

// The score inside the ZIP archive `archive_bytes`.
ScoreFileResult ScoreFromArchive(std::string_view archive_bytes, const ScoreFileOptions& options = {});

// The file's score: unpacked when the file has the ZIP signature, its own
// bytes otherwise.
ScoreFileResult ReadScoreFile(const std::string& path, const ScoreFileOptions& options = {});

}  // namespace tessaloom::platform

#endif  // TESSALOOM_PLATFORM_SCORE_FILE_H_
