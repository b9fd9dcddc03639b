// Builds ZIP archives in memory for tests: entries stored uncompressed, or
// given as raw deflate data, with sizes and checksums that can be set wrong
// on purpose.
#ifndef TESSALOOM_TESTS_SUPPORT_STORED_ZIP_H_
#define TESSALOOM_TESTS_SUPPORT_STORED_ZIP_H_

#include <cstdint>
#include <string>
#include <vector>

namespace test_zip {

inline std::uint32_t Crc32(const std::string& data) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (unsigned char c : data) {
    crc ^= c;
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

struct Entry {
  std::string name;
  std::string data;            // stored bytes (or raw deflate data when deflated)
  bool deflated = false;
  std::uint32_t size = 0;      // uncompressed size; 0 means data.size() for stored entries
  std::uint32_t crc = 0;       // 0 means computed from data (stored entries)
  bool wrong_crc = false;
};

class Writer {
 public:
  Writer& Add(std::string name, std::string data) {
    Entry e;
    e.name = std::move(name);
    e.data = std::move(data);
    entries_.push_back(std::move(e));
    return *this;
  }
  Writer& Add(Entry e) {
    entries_.push_back(std::move(e));
    return *this;
  }

  std::string Bytes() const {
    std::string out, central;
    for (const Entry& e : entries_) {
      const std::uint32_t offset = static_cast<std::uint32_t>(out.size());
      const std::uint32_t size = e.size != 0 || e.deflated ? e.size : static_cast<std::uint32_t>(e.data.size());
      std::uint32_t crc = e.crc != 0 || e.deflated ? e.crc : Crc32(e.data);
      if (e.wrong_crc) crc ^= 0x5A5A5A5Au;
      const std::uint16_t method = e.deflated ? 8 : 0;
      Header(out, 0x04034b50u, e, method, crc, size, false, 0);
      out += e.name;
      out += e.data;
      Header(central, 0x02014b50u, e, method, crc, size, true, offset);
      central += e.name;
    }
    const std::uint32_t central_offset = static_cast<std::uint32_t>(out.size());
    out += central;
    Le32(out, 0x06054b50u);
    Le16(out, 0);
    Le16(out, 0);
    Le16(out, static_cast<std::uint16_t>(entries_.size()));
    Le16(out, static_cast<std::uint16_t>(entries_.size()));
    Le32(out, static_cast<std::uint32_t>(central.size()));
    Le32(out, central_offset);
    Le16(out, 0);
    return out;
  }

 private:
  static void Le16(std::string& s, std::uint16_t v) {
    s += static_cast<char>(v & 0xFF);
    s += static_cast<char>(v >> 8);
  }
  static void Le32(std::string& s, std::uint32_t v) {
    Le16(s, static_cast<std::uint16_t>(v & 0xFFFF));
    Le16(s, static_cast<std::uint16_t>(v >> 16));
  }
  static void Header(std::string& s, std::uint32_t signature, const Entry& e, std::uint16_t method,
                     std::uint32_t crc, std::uint32_t size, bool central, std::uint32_t offset) {
    Le32(s, signature);
    if (central) Le16(s, 20);  // made by
    Le16(s, 20);               // needed to extract
    Le16(s, 0x0800);           // names are UTF-8
    Le16(s, method);
    Le16(s, 0);  // time
    Le16(s, 0);  // date
    Le32(s, crc);
    Le32(s, static_cast<std::uint32_t>(e.data.size()));
    Le32(s, size);
    Le16(s, static_cast<std::uint16_t>(e.name.size()));
    Le16(s, 0);  // extra
    if (central) {
      Le16(s, 0);  // comment
      Le16(s, 0);  // disk
      Le16(s, 0);  // internal attributes
      Le32(s, 0);  // external attributes
      Le32(s, offset);
    }
  }

  std::vector<Entry> entries_;
};

// Raw deflate data (fixed Huffman codes) that inflates to `count` zero bytes
// with far fewer bytes: a literal 0, then copies of length 258 at distance 1.
inline std::string DeflatedZeros(std::uint64_t count) {
  std::string out;
  std::uint32_t bits = 0;
  int nbits = 0;
  auto put = [&](std::uint32_t value, int n) {  // LSB first
    bits |= value << nbits;
    nbits += n;
    while (nbits >= 8) {
      out += static_cast<char>(bits & 0xFF);
      bits >>= 8;
      nbits -= 8;
    }
  };
  // Huffman codes are sent most significant bit first.
  auto put_code = [&](std::uint32_t code, int n) {
    std::uint32_t reversed = 0;
    for (int i = 0; i < n; ++i) reversed |= ((code >> i) & 1u) << (n - 1 - i);
    put(reversed, n);
  };
  put(1, 1);  // final block
  put(1, 2);  // fixed Huffman codes
  put_code(0x30, 8);  // literal 0
  std::uint64_t left = count == 0 ? 0 : count - 1;
  while (left >= 258) {
    put_code(0xC5, 8);  // length code 285: length 258
    put_code(0, 5);     // distance code 0: distance 1
    left -= 258;
  }
  while (left >= 3) {  // the rest as length 3 copies (code 257)
    put_code(1, 7);
    put_code(0, 5);
    left -= 3;
  }
  while (left > 0) {
    put_code(0x30, 8);
    --left;
  }
  put_code(0, 7);  // end of block (code 256)
  if (nbits > 0) put(0, 8 - nbits);
  return out;
}

}  // namespace test_zip

#endif  // TESSALOOM_TESTS_SUPPORT_STORED_ZIP_H_
