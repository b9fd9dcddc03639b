// MusicXmlParser: the entry of the score import. It reads a MusicXML file
// (plain, or compressed with the extension "mxl"), loads it as a tree,
// checks the root element and sends what the score holds to the caller's
// delegate (MusicXmlParserDelegate) in document order; the call returns
// success, or failure with an error.
//
//   auto receiver = std::make_shared<MyReceiver>();  // a MusicXmlParserDelegate
//   MusicXmlParser parser;
//   parser.SetMidiTicksPerQuarter(480);
//   platform::Error error;
//   if (!parser.parseURL("song.mxl", receiver, &error)) std::puts(error.description.c_str());
//
// Nothing is fetched from the network and no entity is expanded: a document
// that declares an entity fails. A document type is validated only against
// a DTD in a local file, found in the parser's DTD folder (by the file name
// of the system identifier) or through the system's XML catalog; each DTD
// is read once per parser. Without a local DTD the document is read
// unvalidated and the alert presenter is told so once per parser.
//
// Errors: the import's own in MusicXmlImportErrorDomain() with code 259,
// the tree's in "xml", damaged archives in "zip", unreadable files in
// "file" (with the errno). Everything runs on the caller's thread; a parser
// serves one import at a time and may be reused.
#ifndef TESSALOOM_MUSICXML_MUSICXML_PARSER_H_
#define TESSALOOM_MUSICXML_MUSICXML_PARSER_H_

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "tessaloom/musicxml/musicxml_parser_delegate.h"
#include "tessaloom/platform/error.h"
#include "tessaloom/platform/xml_tree.h"

namespace tessaloom {

// The extension of compressed MusicXML files (compared case-sensitively).
inline constexpr char kMusicXMLFileExtCompressed_mxl[] = "mxl";
// Name of the file that wrapCompressedMusicXMLFile writes.
inline constexpr char kMusicXmlImportTemporaryFileName[] = "TonvikMusicXMLImport.xml";
// The code of every error the import raises itself.
inline constexpr int kMusicXmlImportErrorCode = 259;
// Domain of errors of unreadable files; their code is the errno.
inline constexpr char kMusicXmlFileErrorDomain[] = "file";

// The domain of the import's own errors: a setting, by default
// "org.tessaloom.MusicXmlImport". Safe from several threads.
std::string MusicXmlImportErrorDomain();
void SetMusicXmlImportErrorDomain(std::string domain);

struct TMusicXmlParserSettings {
  // Stored and returned only.
  bool ImportCueNotes = false;
};

class MusicXmlParser {
 public:
  MusicXmlParser();
  MusicXmlParser(const MusicXmlParser&) = delete;
  MusicXmlParser& operator=(const MusicXmlParser&) = delete;

  // Imports the file at `path`, reporting to `delegate` (which may be null;
  // it is held weakly). True when the whole score was read; false with the
  // error stored through `error` (when not null) otherwise. Callbacks sent
  // before a failure stand.
  bool parseURL(const std::string& path, const std::shared_ptr<MusicXmlParserDelegate>& delegate,
                platform::Error* error);
  // The same for the bytes of a plain MusicXML document.
  bool parseData(std::string_view bytes, const std::shared_ptr<MusicXmlParserDelegate>& delegate,
                 platform::Error* error);

  // For a path ending in ".mxl": unpacks the score into a new folder (mode
  // 0700, made for this call; the caller owns and removes it) as
  // kMusicXmlImportTemporaryFileName and sets *path to that file once the
  // score's entry is known. No value on success and for other paths (left
  // unchanged); the error otherwise.
  std::optional<platform::Error> wrapCompressedMusicXMLFile(std::string* path);

  // Stores `error` through `outError` when it is not null; returns false.
  static bool assignLocalError(const platform::Error& error, platform::Error* outError);

  std::shared_ptr<MusicXmlParserDelegate> GetMusicXmlParserDelegate() const { return delegate_.lock(); }
  void SetMusicXmlParserDelegate(const std::shared_ptr<MusicXmlParserDelegate>& delegate) { delegate_ = delegate; }
  TMusicXmlParserSettings Settings() const { return settings_.load(); }
  void SetSettings(TMusicXmlParserSettings settings) { settings_.store(settings); }
  // Ticks per quarter note of every position and length reported; 960.
  std::int32_t MidiTicksPerQuarter() const { return ticks_per_quarter_.load(); }
  void SetMidiTicksPerQuarter(std::int32_t ticks) { ticks_per_quarter_.store(ticks); }
  bool Trace() const { return trace_; }
  void SetTrace(bool trace) { trace_ = trace; }

  // A folder of local DTD files; empty (the default) for none.
  const std::string& DtdFolder() const { return dtd_folder_; }
  void SetDtdFolder(std::string folder);
  // Where alerts go; the default writes one line to standard error.
  void SetAlertPresenter(MusicXmlAlertPresenter presenter) { presenter_ = std::move(presenter); }

  // Whether the event pass walks the loaded tree (the default: it reads the
  // bytes once) or parses the bytes a second time; both send the same events.
  bool EventPassWalksTree() const { return walk_tree_; }
  void SetEventPassWalksTree(bool walk) { walk_tree_ = walk; }

 private:
  bool Import(std::string_view bytes, platform::Error* error);
  std::optional<platform::Error> CheckDocumentType(const platform::XmlDocument& document);
  void Present(const MusicXmlAlert& alert) const;

  std::weak_ptr<MusicXmlParserDelegate> delegate_;
  std::atomic<TMusicXmlParserSettings> settings_{TMusicXmlParserSettings{}};
  std::atomic<std::int32_t> ticks_per_quarter_{960};
  bool trace_ = false;
  bool walk_tree_ = true;
  std::string dtd_folder_;
  MusicXmlAlertPresenter presenter_;
  bool told_validation_skipped_ = false;
  // DTDs read so far, by path (a failed read is kept as its error).
  std::map<std::string, platform::XmlDtdLoadResult> dtds_;
};

}  // namespace tessaloom

#endif  // TESSALOOM_MUSICXML_MUSICXML_PARSER_H_
