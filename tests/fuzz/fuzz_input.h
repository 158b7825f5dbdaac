// Reads a fuzzer's input as a few plain fields. Running out of bytes is not an
// error: every field then reads as zero or empty, so each input means
// something and the fuzzer wastes no runs on rejected ones.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace fuzz {

class FuzzInput {
 public:
  FuzzInput(const std::uint8_t* data, std::size_t size)
      : rest_(reinterpret_cast<const char*>(data), size) {}

  bool Empty() const { return rest_.empty(); }

  std::uint8_t Byte() {
    if (rest_.empty()) return 0;
    const auto byte = static_cast<std::uint8_t>(rest_.front());
    rest_.remove_prefix(1);
    return byte;
  }

  // Little-endian, as many bytes as the type has.
  template <typename Integer>
  Integer Number() {
    std::uint64_t bits = 0;
    for (std::size_t i = 0; i < sizeof(Integer); ++i) {
      bits |= static_cast<std::uint64_t>(Byte()) << (8 * i);
    }
    return static_cast<Integer>(bits);
  }

  // Up to `size` bytes, fewer when the input ends first.
  std::string_view Bytes(std::size_t size) {
    const std::string_view taken = rest_.substr(0, size);
    rest_.remove_prefix(taken.size());
    return taken;
  }

  // A piece of text: a length byte and that many bytes. A length byte of
  // 0xF0 or more stands for a run of 2048 to 32768 copies of the next byte,
  // in steps of 2048, so that short inputs reach long texts too.
  std::string Chunk() {
    const std::uint8_t length = Byte();
    if (length < 0xF0) return std::string(Bytes(length));
    const std::size_t run = (length - 0xF0 + 1) * std::size_t{2048};
    return std::string(run, static_cast<char>(Byte()));
  }

  std::string_view Rest() {
    const std::string_view rest = rest_;
    rest_ = {};
    return rest;
  }

 private:
  std::string_view rest_;
};

}  // namespace fuzz
