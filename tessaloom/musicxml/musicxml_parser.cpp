/*
 * Loads a score as a tree, validates it when a local DTD is found, and only then replays it as
 * events to delegates that report to the caller. Both parse calls end in the same import step, and
 * compressed files are unpacked before it. Failures travel as error values, and standard
 * exceptions, including those from the caller's callbacks, become an error in the two parse calls.
 * Tick resolution, DTD folder and presenter are read during the call, so set them beforehand. The
 * DTDs read and the notice about skipped validation last as long as the parser.
 */
#include "tessaloom/musicxml/musicxml_parser.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <mutex>

#include "tessaloom/musicxml/recursive_delegate.h"
#include "tessaloom/musicxml/timewise_regroup.h"
#include "tessaloom/platform/atomic_file.h"
#include "tessaloom/platform/file_read.h"
#include "tessaloom/platform/score_file.h"
#include "tessaloom/theory/framework_shell.h"

namespace tessaloom {
namespace {

constexpr char kCouldNotDecompress[] = "Could not decompress (compressed MusicXML file)";
constexpr char kMalformedContainer[] =
    "Compressed MusicXML file seems to be malformed (could not find \u2018full-path\u2019)";
constexpr char kCouldNotCreateTemporaryFile[] = "Could not create temporary conversion file";
constexpr char kNotMusicXml[] = "File is not a MusicXML File";

// Function-local statics are built on first use, so the domain can be read or set even while other
// globals are still being initialised.
std::mutex& DomainMutex() {
  static std::mutex mutex;
  return mutex;
}

std::string& DomainValue() {
  static std::string domain = "org.tessaloom.MusicXmlImport";
  return domain;
}

platform::Error ImportError(const char* english) {
  return platform::Error{MusicXmlImportErrorDomain(), kMusicXmlImportErrorCode, TessaloomLocalizedString(english)};
}

platform::Error FileError(const platform::FileReadResult& read, const std::string& path) {
  int code = read.error_number;
  // A read can fail without an errno, as with the size limit; EFBIG or EINVAL then stands in, so
  // the error code is never 0.
  if (code == 0) code = read.status == platform::FileReadStatus::kTooLarge ? EFBIG : EINVAL;
  return platform::Error{kMusicXmlFileErrorDomain, code,
                         MuxmlFormat(TessaloomLocalizedString("Could not read the file \u201C%@\u201D (%@)"),
                                     {path, platform::FileReadStatusText(read.status)})};
}

// The extension of the path's last component ("" for none or a name that
// only begins with a dot).
std::string_view ExtensionOf(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  // Only the last dot of the last component counts: song.v2.mxl gives mxl, while a.mxl/song and
  // .mxl give nothing.
  const std::size_t dot = name.rfind('.');
  if (dot == std::string_view::npos || dot == 0) return {};
  return name.substr(dot + 1);
}

bool IsCompressedPath(std::string_view path) { return ExtensionOf(path) == kMusicXMLFileExtCompressed_mxl; }

// A new folder of mode 0700 in the temporary directory.
std::optional<std::string> NewTemporaryFolder() {
  // The error_code overload reports a missing temporary directory instead of throwing, which lets
  // /tmp serve as the fallback.
  std::error_code ec;
  std::string base = std::filesystem::temp_directory_path(ec).string();
  if (ec || base.empty()) base = "/tmp";
  std::string pattern = base + "/TonvikMusicXMLImport-XXXXXX";
  // mkdtemp writes the chosen name over the X characters in place, so the string must be writable
  // and end in them.
  if (::mkdtemp(pattern.data()) == nullptr) return std::nullopt;
  return pattern;
}

// Where `folder` would hold the DTD of a document type: the file name of
// its system identifier (never a path the document gives).
std::optional<std::string> DtdPathInFolder(const std::string& folder, const std::string& system_id) {
  if (folder.empty()) return std::nullopt;
  // Either slash ends a directory part, so dtds\score.dtd and dtds/score.dtd both give score.dtd.
  // The names . and .. are refused because they mean directories, and a NUL because it would cut
  // the path short in C calls.
  const std::size_t slash = system_id.find_last_of("/\\");
  const std::string name = slash == std::string::npos ? system_id : system_id.substr(slash + 1);
  if (name.empty() || name == "." || name == ".." || name.find('\0') != std::string::npos) return std::nullopt;
  return folder + "/" + name;
}

bool IsRegularFile(const std::string& path) {
  // stat follows symbolic links, so a link to a file passes; a directory of that name does not.
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

std::string MusicXmlImportErrorDomain() {
  std::lock_guard<std::mutex> lock(DomainMutex());
  // The copy is made while the lock is held, so a later change of the domain cannot touch the
  // caller's string.
  return DomainValue();
}

void SetMusicXmlImportErrorDomain(std::string domain) {
  std::lock_guard<std::mutex> lock(DomainMutex());
  DomainValue() = std::move(domain);
}

MusicXmlParser::MusicXmlParser() = default;

void MusicXmlParser::SetDtdFolder(std::string folder) {
  dtd_folder_ = std::move(folder);
  while (dtd_folder_.size() > 1 && dtd_folder_.back() == '/') dtd_folder_.pop_back();
}

bool MusicXmlParser::assignLocalError(const platform::Error& error, platform::Error* outError) {
  if (outError != nullptr) *outError = error;
  return false;
}

bool MusicXmlParser::parseURL(const std::string& path, const std::shared_ptr<MusicXmlParserDelegate>& delegate,
                              platform::Error* error) {
  delegate_ = delegate;
  try {
    platform::FileReadOptions options;
    options.max_bytes = platform::kMaxScoreFileBytes;
    platform::FileReadResult file = platform::ReadWholeFile(path, options);
    if (!IsCompressedPath(path)) {
      // A plain file keeps the errno of its failed read; the compressed case below gives one
      // import error for every read failure.
      if (!file.ok()) return assignLocalError(FileError(file, path), error);
      return Import(file.bytes, error);
    }
    // A compressed score is unpacked in memory.
    if (!file.ok()) return assignLocalError(ImportError(kCouldNotDecompress), error);
    platform::ScoreFileResult score = platform::ScoreFromArchive(file.bytes);
    // There is no default case, so compilers can warn when a new status is not handled. The last
    // two statuses leave the switch for the general error after it.
    switch (score.status) {
      case platform::ScoreFileStatus::kOk:
        return Import(score.bytes, error);
      case platform::ScoreFileStatus::kNoRootFile:
        return assignLocalError(ImportError(kMalformedContainer), error);
      case platform::ScoreFileStatus::kRootFileMissing:
        return assignLocalError(ImportError(kCouldNotCreateTemporaryFile), error);
      case platform::ScoreFileStatus::kArchiveDamaged:
        return assignLocalError(score.error, error);
      case platform::ScoreFileStatus::kNotAnArchive:
      case platform::ScoreFileStatus::kUnreadable:
        break;
    }
    return assignLocalError(ImportError(kCouldNotDecompress), error);
  } catch (const std::exception& e) {
    return assignLocalError(platform::Error{platform::kXmlErrorDomain, platform::kXmlErrorStopped, e.what()}, error);
  }
}

bool MusicXmlParser::parseData(std::string_view bytes, const std::shared_ptr<MusicXmlParserDelegate>& delegate,
                               platform::Error* error) {
  delegate_ = delegate;
  try {
    return Import(bytes, error);
  } catch (const std::exception& e) {
    return assignLocalError(platform::Error{platform::kXmlErrorDomain, platform::kXmlErrorStopped, e.what()}, error);
  }
}

bool MusicXmlParser::Import(std::string_view bytes, platform::Error* error) {
  // Takes the outermost part elements only; one nested inside another part is not listed.
  static const platform::XPathQuery kParts("/descendant::part[not(ancestor::part)]");
  const platform::XmlLoadResult loaded = platform::LoadXmlDocument(bytes);
  if (!loaded.ok()) return assignLocalError(loaded.error->ToError(), error);
  // Validation runs before the root name test, so a document that breaks its DTD fails with that
  // error even when it is not a score at all.
  if (std::optional<platform::Error> invalid = CheckDocumentType(loaded.document)) {
    return assignLocalError(*invalid, error);
  }
  const std::string rootName = loaded.document.Root().Name();
  // Only the beginning of the name is compared, so a root name that goes on after these words is
  // accepted too.
  const bool timewise = rootName.starts_with("score-timewise");
  if (!timewise && !rootName.starts_with("score-partwise")) return assignLocalError(ImportError(kNotMusicXml), error);
  // A timewise score is read as the partwise score it regroups into.
  const platform::XmlDocument document = timewise ? RegroupTimewiseAsPartwise(loaded.document) : loaded.document;

  std::unique_ptr<XMLParserDelegate_RecursiveMuxml> root =
      XMLParserDelegate_RecursiveMuxml::initAsRootDelegateWithMidiTicksPerQuarter(MidiTicksPerQuarter(), document);
  // The root must be fully set up here, because it is moved into the event parser below and this
  // function then no longer holds it.
  root->SetMusicXmlParserDelegate(delegate_);
  root->Trace = trace_;
  root->AlertPresenter = [this](const MusicXmlAlert& alert) { Present(alert); };
  root->PartXMLs = kParts.Nodes(document.DocumentNode());
  MusicXmlEventParser events(std::move(root));
  // A timewise score has to walk the tree whatever the setting says: its bytes still have parts
  // inside measures, and only the regrouped document has the partwise order.
  const std::optional<platform::XmlError> failed = (walk_tree_ || timewise)
                                                       ? platform::WalkXmlEvents(document, events)
                                                       : platform::ParseXmlEvents(bytes, events);
  if (failed) return assignLocalError(failed->ToError(), error);
  return true;
}

// No value means that the import may go on: the document is valid, has no document type, or has no
// local DTD to check against.
std::optional<platform::Error> MusicXmlParser::CheckDocumentType(const platform::XmlDocument& document) {
  const std::optional<platform::XmlDocument::Doctype> type = document.DocumentType();
  if (!type) return std::nullopt;
  // A DTD read before serves again; else a file in the folder, else the
  // catalog's.
  std::optional<std::string> path = DtdPathInFolder(dtd_folder_, type->system_id);
  // A path already in the cache passes without a look at the disk, so its DTD still serves after
  // the file has gone.
  if (path && dtds_.count(*path) == 0 && !IsRegularFile(*path)) path.reset();
  if (!path && (!type->public_id.empty() || !type->system_id.empty())) {
    path = platform::LocalDtdPathFromCatalog(type->public_id, type->system_id);
  }
  if (!path) {
    if (!told_validation_skipped_) {
      // Set before the alert is shown, so a presenter that throws does not cause a second notice
      // on the next import.
      told_validation_skipped_ = true;
      const std::string& id = !type->system_id.empty() ? type->system_id
                                                        : (!type->public_id.empty() ? type->public_id : type->name);
      MusicXmlAlert alert;
      alert.message = TessaloomLocalizedString("MusicXML Validation Skipped");
      alert.informative = MuxmlFormat(
          TessaloomLocalizedString("No local DTD for \u201C%@\u201D: the score is read without validation."), {id});
      Present(alert);
    }
    return std::nullopt;
  }
  auto dtd = dtds_.find(*path);
  // A failed load is stored as well, so the next document that leads to this path gets the same
  // error without another read.
  if (dtd == dtds_.end()) dtd = dtds_.emplace(*path, platform::LoadLocalXmlDtd(*path)).first;
  if (!dtd->second.ok()) return dtd->second.error->ToError();
  if (std::optional<platform::XmlError> invalid = platform::ValidateXmlDocument(document, dtd->second.dtd)) {
    return invalid->ToError();
  }
  return std::nullopt;
}

void MusicXmlParser::Present(const MusicXmlAlert& alert) const {
  if (presenter_) {
    presenter_(alert);
  } else {
    PresentMusicXmlAlertOnStderr(alert);
  }
}

std::optional<platform::Error> MusicXmlParser::wrapCompressedMusicXMLFile(std::string* path) {
  if (path == nullptr || !IsCompressedPath(*path)) return std::nullopt;
  platform::FileReadOptions options;
  options.max_bytes = platform::kMaxScoreFileBytes;
  const platform::FileReadResult file = platform::ReadWholeFile(*path, options);
  if (!file.ok()) return ImportError(kCouldNotDecompress);
  const platform::ScoreFileResult score = platform::ScoreFromArchive(file.bytes);
  if (score.status == platform::ScoreFileStatus::kNotAnArchive ||
      score.status == platform::ScoreFileStatus::kUnreadable) {
    return ImportError(kCouldNotDecompress);
  }
  if (score.status == platform::ScoreFileStatus::kNoRootFile) return ImportError(kMalformedContainer);
  // The score's entry is known: the caller's path names the new file from
  // here on, in a folder that nobody else can have prepared.
  const std::optional<std::string> folder = NewTemporaryFolder();
  // Until this point a failure leaves the caller's path as it was.
  if (!folder) return ImportError(kCouldNotCreateTemporaryFile);
  *path = *folder + "/" + kMusicXmlImportTemporaryFileName;
  // The path already names the new file, so it stays changed when this or the next error is
  // returned, even though nothing was written.
  if (score.status == platform::ScoreFileStatus::kArchiveDamaged) return score.error;
  // A missing root file shares the error of a failed write; its status is tested first, so no
  // write is tried for it. Mode 0600 lets only the owner read and write the unpacked score.
  if (score.status != platform::ScoreFileStatus::kOk || !platform::WriteNewFile(*path, score.bytes, 0600)) {
    return ImportError(kCouldNotCreateTemporaryFile);
  }
  return std::nullopt;
}

}  // namespace tessaloom
