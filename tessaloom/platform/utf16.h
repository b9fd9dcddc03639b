// A strict UTF-16 codec for the text fields of binary files.
//
//   DecodeUtf16("\xFF\xFE" "A\0")          // "A"
//   EncodeUtf16Le("A", /*with_bom=*/true)  // "\xFF\xFE" "A\0"
//
// Decoding takes a leading FF FE as little-endian and FE FF as big-endian and
// drops the mark; without a mark the bytes are little-endian. An odd byte
// count or an unpaired surrogate does not decode. Encoding refuses text that
// is not valid UTF-8 (overlong forms, encoded surrogates, code points above
// U+10FFFF, truncated sequences).
#ifndef TESSALOOM_PLATFORM_UTF16_H_
#define TESSALOOM_PLATFORM_UTF16_H_

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tessaloom::platform {

// Appends the UTF-8 form of the code point `cp` (at most U+10FFFF).
void AppendUtf8(std::string& out, std::uint32_t cp);

// Reads the code point of the UTF-8 sequence at `i` (below the size of
// `text`) into `cp` and moves `i` past it; false, `i` unchanged, when no
// valid sequence starts there (the forms refused are listed above).
bool ReadUtf8CodePoint(std::string_view text, std::size_t& i, std::uint32_t& cp);

// UTF-16 bytes to UTF-8 text; no value when they do not decode.
std::optional<std::string> DecodeUtf16(std::string_view bytes);

// UTF-8 text to UTF-16 little-endian bytes, preceded by FF FE when
// `with_bom`; no value when the text is not valid UTF-8.
std::optional<std::string> EncodeUtf16Le(std::string_view utf8, bool with_bom);

// The number of UTF-16 code units of valid UTF-8 text; no value otherwise.
std::optional<std::size_t> Utf16Length(std::string_view utf8);

}  // namespace tessaloom::platform

#endif  // TESSALOOM_PLATFORM_UTF16_H_
