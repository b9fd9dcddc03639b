/*
 * Converts between UTF-8 and UTF-16 one code point at a time. The encoder and the length count
 * both read through ReadUtf8CodePoint, so they accept exactly the same texts, and the decoder
 * writes through AppendUtf8. One bad sequence discards the whole result rather than being
 * replaced.
 */
#include "tessaloom/platform/utf16.h"

#include <cstdint>

namespace tessaloom::platform {

bool ReadUtf8CodePoint(std::string_view s, std::size_t& i, std::uint32_t& cp) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char lead = byte(i);
  int extra = 0;
  std::uint32_t min = 0;
  if (lead < 0x80) {
    cp = lead;
    ++i;
    return true;
  } else if ((lead & 0xE0) == 0xC0) {
    // min is the smallest value that needs this length, which exposes overlong forms: C0 80 gives
    // 0, below 0x80, and is refused.
    extra = 1, cp = lead & 0x1F, min = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2, cp = lead & 0x0F, min = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3, cp = lead & 0x07, min = 0x10000;
  } else {
    return false;
  }
  // The lead byte and its continuation bytes must all be present. The subtraction relies on i
  // being below the size.
  if (s.size() - i <= static_cast<std::size_t>(extra)) return false;
  for (int k = 1; k <= extra; ++k) {
    const unsigned char c = byte(i + k);
    if ((c & 0xC0) != 0x80) return false;
    cp = (cp << 6) | (c & 0x3F);
  }
  // cp may already hold a partial or refused value here, so callers may use it only after true.
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
  i += extra + 1;
  return true;
}

std::optional<std::string> DecodeUtf16(std::string_view bytes) {
  if (bytes.size() % 2 != 0) return std::nullopt;
  bool little = true;
  std::size_t i = 0;
  if (bytes.size() >= 2) {
    const auto b0 = static_cast<unsigned char>(bytes[0]);
    const auto b1 = static_cast<unsigned char>(bytes[1]);
    if (b0 == 0xFF && b1 == 0xFE) {
      i = 2;
    } else if (b0 == 0xFE && b1 == 0xFF) {
      little = false;
      i = 2;
    }
  }
  // Reads byte k + 1 unchecked: the size is even and i moves in twos, so a unit that starts inside
  // the input also ends inside it.
  const auto unit = [&](std::size_t k) -> std::uint32_t {
    const auto a = static_cast<unsigned char>(bytes[k]);
    const auto b = static_cast<unsigned char>(bytes[k + 1]);
    return little ? (a | (b << 8)) : ((a << 8) | b);
  };
  std::string out;
  out.reserve((bytes.size() - i) / 2);
  while (i < bytes.size()) {
    const std::uint32_t u = unit(i);
    i += 2;
    if (u >= 0xDC00 && u <= 0xDFFF) return std::nullopt;  // low surrogate first
    if (u >= 0xD800 && u <= 0xDBFF) {
      if (i >= bytes.size()) return std::nullopt;
      const std::uint32_t low = unit(i);
      if (low < 0xDC00 || low > 0xDFFF) return std::nullopt;
      i += 2;
      // Each surrogate carries ten bits: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
      AppendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00));
    } else {
      AppendUtf8(out, u);
    }
  }
  return out;
}

std::optional<std::string> EncodeUtf16Le(std::string_view utf8, bool with_bom) {
  std::string out;
  out.reserve(utf8.size() * 2 + 2);
  if (with_bom) out += "\xFF\xFE";
  const auto put = [&](std::uint32_t u) {
    out += static_cast<char>(u & 0xFF);
    out += static_cast<char>(u >> 8);
  };
  std::size_t i = 0;
  while (i < utf8.size()) {
    std::uint32_t cp = 0;
    if (!ReadUtf8CodePoint(utf8, i, cp)) return std::nullopt;
    if (cp >= 0x10000) {
      // The inverse of the decoder's sum: 0x1F600 leaves 0xF600, whose upper bits 0x3D give D83D
      // and lower ten bits 0x200 give DE00.
      cp -= 0x10000;
      put(0xD800 + (cp >> 10));
      put(0xDC00 + (cp & 0x3FF));
    } else {
      put(cp);
    }
  }
  return out;
}

std::optional<std::size_t> Utf16Length(std::string_view utf8) {
  std::size_t units = 0;
  std::size_t i = 0;
  while (i < utf8.size()) {
    std::uint32_t cp = 0;
    if (!ReadUtf8CodePoint(utf8, i, cp)) return std::nullopt;
    units += cp >= 0x10000 ? 2 : 1;
  }
  return units;
}

// Checks nothing, so the caller must keep surrogates and values above 0x10FFFF out. 0x20AC takes
// the three-byte branch and becomes E2 82 AC.
void AppendUtf8(std::string& out, std::uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

}  // namespace tessaloom::platform
