#include "tessaloom/platform/strings_table.h"

#include <algorithm>
#include <fstream>
#include <utility>
#include <vector>

namespace tessaloom::platform {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

void AppendUtf8(std::string& out, unsigned cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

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

  // Reads one entry; false when it is malformed (the reader then stands at the
  // start of the next line).
  bool ReadEntry(std::string& key, std::string& value) {
    const bool ok = ReadQuoted(key) && Expect('=') && ReadQuoted(value) && Expect(';');
    if (!ok) SkipRestOfLine();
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
          int digits = 0;
          while (digits < 4 && pos_ < text_.size() && HexDigit(text_[pos_]) >= 0) {
            cp = cp * 16 + static_cast<unsigned>(HexDigit(text_[pos_++]));
            ++digits;
          }
          if (digits == 0) {
            out += e;
          } else if (cp >= 0xD800 && cp <= 0xDFFF) {
            AppendUtf8(out, 0xFFFD);  // a lone surrogate is no character
          } else {
            AppendUtf8(out, cp);
          }
          break;
        }
        default: out += e; break;  // \" \\ and any other escaped character
      }
    }
    return false;
  }

  // Tables hold one entry per line, so a malformed entry is skipped to the
  // end of the line on which it went wrong: quotes of a broken entry cannot
  // pair with those of the entries after it.
  void SkipRestOfLine() {
    const auto end = text_.find('\n', pos_);
    pos_ = end == std::string_view::npos ? text_.size() : end + 1;
  }

  std::string_view text_;
  std::size_t pos_ = 0;
};

struct Conversion {
  int position;  // 0 when not positional
  std::string conversion;  // length modifier and conversion character
};

std::vector<Conversion> FormatConversions(std::string_view s) {
  std::vector<Conversion> out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '%') continue;
    std::size_t j = i + 1;
    if (j < s.size() && s[j] == '%') {
      i = j;
      continue;
    }
    int position = 0;
    std::size_t k = j;
    while (k < s.size() && s[k] >= '0' && s[k] <= '9' && position < 1000) position = position * 10 + (s[k++] - '0');
    if (k < s.size() && s[k] == '$' && k > j) {
      j = k + 1;
    } else {
      position = 0;
    }
    while (j < s.size() && std::string_view("-+ #0'").find(s[j]) != std::string_view::npos) ++j;
    while (j < s.size() && ((s[j] >= '0' && s[j] <= '9') || s[j] == '.' || s[j] == '*')) ++j;
    std::string conversion;
    while (j < s.size() && std::string_view("hlLqjzt").find(s[j]) != std::string_view::npos) conversion += s[j++];
    if (j < s.size()) conversion += s[j];
    out.push_back({position, conversion});
    i = j;
  }
  return out;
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
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string text;
  char chunk[8192];
  while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
    text.append(chunk, static_cast<std::size_t>(in.gcount()));
    if (text.size() > kMaxFileSize) return std::nullopt;
  }
  return Parse(text);
}

std::optional<std::string_view> StringsTable::Find(std::string_view key) const {
  auto it = entries_.find(key);
  if (it == entries_.end()) return std::nullopt;
  return std::string_view(it->second);
}

bool HasSameFormatConversions(std::string_view key, std::string_view translation) {
  auto a = FormatConversions(key);
  auto b = FormatConversions(translation);
  if (a.size() != b.size()) return false;
  const auto positional = [](const std::vector<Conversion>& v) {
    return std::any_of(v.begin(), v.end(), [](const Conversion& c) { return c.position != 0; });
  };
  // Positional conversions may be reordered by a translation: compare them by
  // argument position.
  const auto by_position = [](const Conversion& x, const Conversion& y) { return x.position < y.position; };
  if (positional(a)) std::stable_sort(a.begin(), a.end(), by_position);
  if (positional(b)) std::stable_sort(b.begin(), b.end(), by_position);
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i].conversion != b[i].conversion) return false;
    if (positional(a) || positional(b)) {
      const int pa = a[i].position ? a[i].position : static_cast<int>(i) + 1;
      const int pb = b[i].position ? b[i].position : static_cast<int>(i) + 1;
      if (pa != pb) return false;
    }
  }
  return true;
}

}  // namespace tessaloom::platform
