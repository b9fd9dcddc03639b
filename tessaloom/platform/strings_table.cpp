#include "tessaloom/platform/strings_table.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "tessaloom/platform/file_read.h"
#include "tessaloom/platform/utf16.h"

namespace tessaloom::platform {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

constexpr unsigned kReplacementCharacter = 0xFFFD;

bool IsHighSurrogate(unsigned cp) { return cp >= 0xD800 && cp <= 0xDBFF; }
bool IsLowSurrogate(unsigned cp) { return cp >= 0xDC00 && cp <= 0xDFFF; }

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}

  bool AtEnd() { SkipBlanksAndComments(); return pos_ >= text_.size(); }

  // Reads one entry; false when it is malformed. The reader then stands at
  // the start of the line after the one the entry starts on, whatever the
  // entry's text ran into: a broken entry never takes the next line's entry
  // with it.
  bool ReadEntry(std::string& key, std::string& value) {
    SkipBlanksAndComments();
    const std::size_t start = pos_;
    const bool ok = ReadQuoted(key) && Expect('=') && ReadQuoted(value) && Expect(';');
    if (!ok) {
      pos_ = start;
      SkipRestOfLine();
    }
    return ok;
  }

 private:
  void SkipBlanksAndComments() {
    while (pos_ < text_.size()) {
      if (IsBlank(text_[pos_])) {
        ++pos_;
      } else if (text_.compare(pos_, 2, "/*") == 0) {
        const auto end = text_.find("*/", pos_ + 2);
        pos_ = end == std::string_view::npos ? text_.size() : end + 2;
      } else if (text_.compare(pos_, 2, "//") == 0) {
        const auto end = text_.find('\n', pos_ + 2);
        pos_ = end == std::string_view::npos ? text_.size() : end + 1;
      } else {
        break;
      }
    }
  }

  bool Expect(char c) {
    SkipBlanksAndComments();
    if (pos_ < text_.size() && text_[pos_] == c) {
      ++pos_;
      return true;
    }
    return false;
  }

  bool ReadQuoted(std::string& out) {
    out.clear();
    if (!Expect('"')) return false;
    while (pos_ < text_.size()) {
      const char c = text_[pos_++];
      if (c == '"') return true;
      if (c != '\\') {
        out += c;
        continue;
      }
      if (pos_ >= text_.size()) return false;
      const char e = text_[pos_++];
      switch (e) {
        case 'n': out += '\n'; break;
        case 't': out += '\t'; break;
        case 'r': out += '\r'; break;
        case 'U':
        case 'u': {
          unsigned cp = 0;
          const std::size_t digits = ReadHex(pos_, cp);
          pos_ += digits;
          if (digits == 0) {
            out += e;
            break;
          }
          // A high surrogate escape directly followed by a low one is one
          // character beyond U+FFFF; a surrogate on its own is none.
          if (IsHighSurrogate(cp) && pos_ + 1 < text_.size() && text_[pos_] == '\\' &&
              (text_[pos_ + 1] == 'U' || text_[pos_ + 1] == 'u')) {
            unsigned low = 0;
            const std::size_t low_digits = ReadHex(pos_ + 2, low);
            if (low_digits > 0 && IsLowSurrogate(low)) {
              pos_ += 2 + low_digits;
              AppendUtf8(out, 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00));
              break;
            }
          }
          AppendUtf8(out, IsHighSurrogate(cp) || IsLowSurrogate(cp) ? kReplacementCharacter : cp);
          break;
        }
        default: out += e; break;  // \" \\ and any other escaped character
      }
    }
    return false;
  }

  // The value of up to four hex digits at `at`, without moving; the number
  // of digits read.
  std::size_t ReadHex(std::size_t at, unsigned& cp) const {
    cp = 0;
    std::size_t digits = 0;
    while (digits < 4 && at + digits < text_.size() && HexDigit(text_[at + digits]) >= 0) {
      cp = cp * 16 + static_cast<unsigned>(HexDigit(text_[at + digits]));
      ++digits;
    }
    return digits;
  }

  // Tables hold one entry per line, so a malformed entry is skipped to the
  // end of its line: quotes of a broken entry cannot pair with those of the
  // entries after it.
  void SkipRestOfLine() {
    const auto end = text_.find('\n', pos_);
    pos_ = end == std::string_view::npos ? text_.size() : end + 1;
  }

  std::string_view text_;
  std::size_t pos_ = 0;
};

// One argument a format reads: its position (0 when not positional) and
// what reads it ("*" for a width or precision, else the length modifier and
// conversion character).
struct FormatArgument {
  int position;
  std::string type;
};

// An argument position "n$" at `j`: n, with `j` moved past it; 0 (and `j`
// unchanged) when there is none.
int ReadArgumentPosition(std::string_view s, std::size_t& j) {
  int position = 0;
  std::size_t k = j;
  while (k < s.size() && s[k] >= '0' && s[k] <= '9' && position < 1000) position = position * 10 + (s[k++] - '0');
  if (k == j || k >= s.size() || s[k] != '$') return 0;
  j = k + 1;
  return position;
}

// A field width or precision at `j`: digits, or '*' (optionally "*m$"),
// which reads an int argument of its own.
void ReadFieldSize(std::string_view s, std::size_t& j, std::vector<FormatArgument>& out) {
  if (j < s.size() && s[j] == '*') {
    ++j;
    const int position = ReadArgumentPosition(s, j);
    out.push_back({position, "*"});
    return;
  }
  while (j < s.size() && s[j] >= '0' && s[j] <= '9') ++j;
}

std::vector<FormatArgument> FormatArguments(std::string_view s) {
  std::vector<FormatArgument> out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '%') continue;
    std::size_t j = i + 1;
    if (j < s.size() && s[j] == '%') {
      i = j;
      continue;
    }
    const int position = ReadArgumentPosition(s, j);
    while (j < s.size() && std::string_view("-+ #0'").find(s[j]) != std::string_view::npos) ++j;
    ReadFieldSize(s, j, out);
    if (j < s.size() && s[j] == '.') {
      ++j;
      ReadFieldSize(s, j, out);
    }
    std::string type;
    while (j < s.size() && std::string_view("hlLqjzt").find(s[j]) != std::string_view::npos) type += s[j++];
    if (j < s.size()) type += s[j];
    out.push_back({position, std::move(type)});
    i = j;
  }
  return out;
}

// What reads each argument, in argument order: positional arguments by
// their position (an unused position stays empty), others in the order they
// are read. No value when a format mixes the two forms or reads one position
// in two ways: printf's behaviour is undefined then.
std::optional<std::vector<std::string>> ArgumentTypes(std::string_view s) {
  const std::vector<FormatArgument> arguments = FormatArguments(s);
  const auto positional = [](const FormatArgument& a) { return a.position != 0; };
  const bool any_positional = std::any_of(arguments.begin(), arguments.end(), positional);
  std::vector<std::string> types;
  if (!any_positional) {
    for (const FormatArgument& a : arguments) types.push_back(a.type);
    return types;
  }
  if (!std::all_of(arguments.begin(), arguments.end(), positional)) return std::nullopt;
  for (const FormatArgument& a : arguments) {
    const std::size_t at = static_cast<std::size_t>(a.position) - 1;
    if (types.size() <= at) types.resize(at + 1);
    if (!types[at].empty() && types[at] != a.type) return std::nullopt;
    types[at] = a.type;
  }
  return types;
}

}  // namespace

StringsTable StringsTable::Parse(std::string_view text) {
  StringsTable table;
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  Reader reader(text);
  std::string key, value;
  while (!reader.AtEnd()) {
    if (reader.ReadEntry(key, value)) table.entries_[key] = value;
  }
  return table;
}

std::optional<StringsTable> StringsTable::Load(const std::string& path) {
  FileReadOptions options;
  options.max_bytes = kMaxFileSize;
  const FileReadResult file = ReadWholeFile(path, options);
  if (!file.ok()) return std::nullopt;
  return Parse(file.bytes);
}

std::optional<std::string_view> StringsTable::Find(std::string_view key) const {
  auto it = entries_.find(key);
  if (it == entries_.end()) return std::nullopt;
  return std::string_view(it->second);
}

bool HasSameFormatConversions(std::string_view key, std::string_view translation) {
  const auto a = ArgumentTypes(key);
  const auto b = ArgumentTypes(translation);
  return a && b && *a == *b;
}

}  // namespace tessaloom::platform
