// A plain-text log file: ordinary entries are preceded by the local time.
// The writer is an output file stream; its state (open, failed) is the
// stream's. One writer belongs to one thread at a time.
#ifndef TESSALOOM_NEURALNET_LOG_WRITER_H_
#define TESSALOOM_NEURALNET_LOG_WRITER_H_

#include <fstream>
#include <string>

namespace tessaloom {

class LogWriter : public std::ofstream {
 public:
  // Opens the file emptied and writes the header block: 64 hyphens, "New log
  // created on " with the time and a blank line, 64 hyphens.
  void open(std::string path);
  // Opens the file for writing at its end; writes nothing.
  void open_for_append(std::string path);
  // The time on one line, then two blanks, nine tabs, "| " and the text.
  void append(std::string text);
  // The text and a line end.
  void append_plain(std::string text);
  // The time and a line end (which leaves a blank line).
  void append_timestamp();
  // The local time as "Sat Dec 19 12:05:31 2026\n", its line end included.
  std::string get_time();
  // Closes the file; a failed close sets the stream's failure state.
  void close();
};

}  // namespace tessaloom

#endif  // TESSALOOM_NEURALNET_LOG_WRITER_H_
