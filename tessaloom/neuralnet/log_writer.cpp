/*
 * Writes time-stamped text lines through the inherited file stream. Entries end with std::endl,
 * which flushes, so a finished entry has been handed to the system before the call returns.
 */
#include "tessaloom/neuralnet/log_writer.h"

#include "tessaloom/platform/time_text.h"

namespace tessaloom {
namespace {

constexpr const char* kRule = "----------------------------------------------------------------";

}  // namespace

void LogWriter::open(std::string path) {
  std::ofstream::open(path, std::ios::out | std::ios::trunc);
  *this << kRule << std::endl;
  *this << "New log created on ";
  append_timestamp();
  *this << kRule << std::endl;
}

void LogWriter::open_for_append(std::string path) {
  std::ofstream::open(path, std::ios::out | std::ios::app);
}

void LogWriter::append(std::string text) {
  *this << get_time() << "  \t\t\t\t\t\t\t\t\t| " << text << std::endl;
}

void LogWriter::append_plain(std::string text) { *this << text << std::endl; }

void LogWriter::append_timestamp() { *this << get_time() << std::endl; }

std::string LogWriter::get_time() { return platform::LocalAsctimeNow(); }

// The qualified name reaches the stream's own close; an unqualified call would recurse without
// end.
void LogWriter::close() { std::ofstream::close(); }

}  // namespace tessaloom
