// Read-only ZIP archives held in memory, over libzip. Entry names are matched
// exactly (case and folders count); an entry is read in 64 KiB pieces up to
// a cap the caller sets, and no buffer is sized from what the archive claims,
// so a damaged or hostile archive costs at most the cap.
//
//   Error error;
//   std::optional<ZipArchive> zip = ZipArchive::Open(bytes, &error);
//   ZipReadResult r = zip->Read("META-INF/container.xml", 1u << 20);
#ifndef TESSALOOM_PLATFORM_ZIP_ARCHIVE_H_
#define TESSALOOM_PLATFORM_ZIP_ARCHIVE_H_

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tessaloom/platform/error.h"

struct zip;

namespace tessaloom::platform {

// The domain of every archive error; codes are libzip's (ZIP_ER_*), or
// kZipErrorTooLarge for an entry over its cap.
inline constexpr char kZipErrorDomain[] = "zip";
inline constexpr int kZipErrorTooLarge = 1000;

enum class ZipReadStatus {
  kOk = 0,
  kMissing,   // no entry of that name
  kTooLarge,  // more bytes than the cap
  kDamaged,   // the entry could not be read (bad data, checksum, encryption...)
};

struct ZipReadResult {
  ZipReadStatus status = ZipReadStatus::kDamaged;
  std::string bytes;  // the entry's bytes when status is kOk
  Error error;        // domain "zip" otherwise
  bool ok() const { return status == ZipReadStatus::kOk; }
};

class ZipArchive {
 public:
  // Opens the archive in `bytes`, which must stay alive and unchanged while
  // the archive is used. No value (and `error`, when given, in domain "zip")
  // when the bytes hold no readable archive.
  static std::optional<ZipArchive> Open(std::string_view bytes, Error* error = nullptr);

  ZipArchive(ZipArchive&& other) noexcept;
  ZipArchive& operator=(ZipArchive&& other) noexcept;
  ZipArchive(const ZipArchive&) = delete;
  ZipArchive& operator=(const ZipArchive&) = delete;
  ~ZipArchive();

  // Names of the entries in archive order, as UTF-8 (folders end in '/').
  std::vector<std::string> EntryNames() const;
  bool HasEntry(std::string_view name) const;
  // The bytes of the entry `name`, at most `max_bytes` of them.
  ZipReadResult Read(std::string_view name, std::size_t max_bytes) const;

 private:
  explicit ZipArchive(::zip* archive) : archive_(archive) {}
  ::zip* archive_ = nullptr;
};

}  // namespace tessaloom::platform

#endif  // TESSALOOM_PLATFORM_ZIP_ARCHIVE_H_
