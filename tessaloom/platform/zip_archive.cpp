/*
 * Reads entries out of a ZIP archive that lies in the caller's memory. Open wraps the bytes in a
 * libzip source and hands that to a read-only archive, which the object then owns until it is
 * destroyed or moved from. HasEntry and Read go from a name to an entry index, and Read pulls the
 * entry out piece by piece, counting against the caller's cap. Failures of Open and Read come back
 * as values in the zip domain, built while libzip's own error object still exists.
 */
#include "tessaloom/platform/zip_archive.h"

#include <zip.h>

#include <utility>

namespace tessaloom::platform {
namespace {

constexpr std::size_t kChunk = 64u << 10;
// Largest buffer reserved up front; bigger entries grow as they are read.
constexpr std::size_t kMaxReserve = 1u << 20;

Error ZipError(zip_error_t* error) {
  // The text belongs to `error`, so this has to run before zip_error_fini or zip_fclose releases
  // it.
  return Error{kZipErrorDomain, zip_error_code_zip(error), zip_error_strerror(error)};
}

ZipReadResult Failure(ZipReadStatus status, Error error) {
  ZipReadResult r;
  r.status = status;
  r.error = std::move(error);
  return r;
}

}  // namespace

std::optional<ZipArchive> ZipArchive::Open(std::string_view bytes, Error* error) {
  // libzip takes no bytes as a new, empty archive; for a reader that is no
  // archive at all.
  if (bytes.empty()) {
    if (error) *error = Error{kZipErrorDomain, ZIP_ER_NOZIP, "Not a zip archive"};
    return std::nullopt;
  }
  zip_error_t ze;
  zip_error_init(&ze);
  // The 0 tells libzip not to free the buffer, which stays the caller's.
  zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &ze);
  if (source == nullptr) {
    if (error) *error = ZipError(&ze);
    zip_error_fini(&ze);
    return std::nullopt;
  }
  zip_t* archive = zip_open_from_source(source, ZIP_RDONLY, &ze);
  if (archive == nullptr) {
    // A failed open leaves the source with the caller; after a successful one the archive owns it
    // and zip_discard releases it.
    zip_source_free(source);
    if (error) *error = ZipError(&ze);
    zip_error_fini(&ze);
    return std::nullopt;
  }
  zip_error_fini(&ze);
  return ZipArchive(archive);
}

// Leaves null in `other`, so its destructor has nothing to discard.
ZipArchive::ZipArchive(ZipArchive&& other) noexcept : archive_(std::exchange(other.archive_, nullptr)) {}

ZipArchive& ZipArchive::operator=(ZipArchive&& other) noexcept {
  if (this != &other) {
    if (archive_ != nullptr) zip_discard(archive_);
    archive_ = std::exchange(other.archive_, nullptr);
  }
  return *this;
}

ZipArchive::~ZipArchive() {
  // Read-only: discarding writes nothing.
  if (archive_ != nullptr) zip_discard(archive_);
}

std::vector<std::string> ZipArchive::EntryNames() const {
  std::vector<std::string> names;
  const zip_int64_t n = zip_get_num_entries(archive_, 0);
  for (zip_int64_t i = 0; i < n; ++i) {
    const char* name = zip_get_name(archive_, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_GUESS);
    if (name != nullptr) names.emplace_back(name);
  }
  return names;
}

bool ZipArchive::HasEntry(std::string_view name) const {
  const std::string n(name);
  // c_str() would end at the NUL, and "a.txt\0b" would match the entry "a.txt".
  if (n.find('\0') != std::string::npos) return false;
  return zip_name_locate(archive_, n.c_str(), ZIP_FL_ENC_GUESS) >= 0;
}

ZipReadResult ZipArchive::Read(std::string_view name, std::size_t max_bytes) const {
  const std::string n(name);
  const zip_int64_t index =
      n.find('\0') == std::string::npos ? zip_name_locate(archive_, n.c_str(), ZIP_FL_ENC_GUESS) : -1;
  if (index < 0) {
    return Failure(ZipReadStatus::kMissing, Error{kZipErrorDomain, ZIP_ER_NOENT, "No such file: " + n});
  }
  zip_stat_t st;
  zip_stat_init(&st);
  // Refuses early by the stated size, before anything is unpacked; an entry with no stated size
  // goes on to the count in the loop.
  if (zip_stat_index(archive_, static_cast<zip_uint64_t>(index), 0, &st) == 0 && (st.valid & ZIP_STAT_SIZE) &&
      st.size > max_bytes) {
    return Failure(ZipReadStatus::kTooLarge, Error{kZipErrorDomain, kZipErrorTooLarge, "Entry too large: " + n});
  }
  zip_file_t* file = zip_fopen_index(archive_, static_cast<zip_uint64_t>(index), 0);
  if (file == nullptr) {
    return Failure(ZipReadStatus::kDamaged, ZipError(zip_get_error(archive_)));
  }
  ZipReadResult result;
  // The claimed size is a hint only, and never trusted beyond a small bound.
  if (st.valid & ZIP_STAT_SIZE) result.bytes.reserve(st.size < kMaxReserve ? st.size : kMaxReserve);
  char chunk[kChunk];
  for (;;) {
    const zip_int64_t got = zip_fread(file, chunk, sizeof chunk);
    if (got < 0) {
      ZipReadResult failure = Failure(ZipReadStatus::kDamaged, ZipError(zip_file_get_error(file)));
      zip_fclose(file);
      return failure;
    }
    if (got == 0) break;
    // Tested before the append, so `bytes` never outgrows the cap: with 100000, pieces of 65536
    // and 34464 bytes pass, and one more byte fails.
    if (result.bytes.size() + static_cast<std::size_t>(got) > max_bytes) {
      zip_fclose(file);
      return Failure(ZipReadStatus::kTooLarge, Error{kZipErrorDomain, kZipErrorTooLarge, "Entry too large: " + n});
    }
    result.bytes.append(chunk, static_cast<std::size_t>(got));
  }
  zip_fclose(file);
  result.status = ZipReadStatus::kOk;
  return result;
}

}  // namespace tessaloom::platform
