// The fuzz input read as a sequence of fields, for targets that build values
// from arbitrary bytes rather than parse them as text.
#ifndef TESSALOOM_TESTS_FUZZ_BYTE_INPUT_H_
#define TESSALOOM_TESTS_FUZZ_BYTE_INPUT_H_

#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace fuzz {

class ByteInput {
 public:
  ByteInput(const uint8_t* data, size_t size) : data_(data), size_(size) {}

  // The next field; the bytes past the end of the input read as zero.
  template <class T>
  T Take() {
    T value{};
    const size_t n = size_ - pos_ < sizeof(T) ? size_ - pos_ : sizeof(T);
    if (n != 0) std::memcpy(&value, data_ + pos_, n);
    pos_ += n;
    return value;
  }
  // Mostly small values, sometimes the edges of int or anything: small
  // values reach the interesting branches, large ones the overflow edges.
  int TakeInt() {
    const auto selector = Take<uint8_t>();
    if (selector < 200) return static_cast<int>(Take<uint8_t>()) - 40;
    if (selector < 230) return Take<int8_t>() >= 0 ? INT_MAX - Take<uint8_t>() : INT_MIN + Take<uint8_t>();
    return Take<int>();
  }
  bool Empty() const { return pos_ >= size_; }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t pos_ = 0;
};

}  // namespace fuzz

#endif  // TESSALOOM_TESTS_FUZZ_BYTE_INPUT_H_
