#include "pdf/annot/format/base64_codec.h"

#include <cstring>
#include <string>
#include <string_view>

#include "api/base64.h"

namespace {

constexpr size_t kEncodeChunk = 2049;  // 683 groups of three bytes
constexpr size_t kDecodeChunk = 4096;

uint8_t SextetOf(unsigned char c) {
  if (c >= 'A' && c <= 'Z') return static_cast<uint8_t>(c - 'A');
  if (c >= 'a' && c <= 'z') return static_cast<uint8_t>(c - 'a' + 26);
  if (c >= '0' && c <= '9') return static_cast<uint8_t>(c - '0' + 52);
  if (c == '+') return 62;
  if (c == '/') return 63;
  return 255;
}

// A decoder that keeps its partial group between calls, so input may be
// cut anywhere.
class Base64Decoder {
 public:
  // Decodes `length` bytes of text into `out` (3 x ceil(length / 4) + 2
  // bytes); returns the count written.
  size_t Feed(const char* text, size_t length, uint8_t* out) {
    size_t written = 0;
    for (size_t i = 0; i < length && !done_; ++i) {
      unsigned char c = static_cast<unsigned char>(text[i]);
      if (c == '=') {
        written += Flush(out + written);
        done_ = true;
        break;
      }
      uint8_t v = SextetOf(c);
      if (v == 255) continue;
      group_ = group_ << 6 | v;
      if (++count_ == 4) {
        out[written++] = static_cast<uint8_t>(group_ >> 16);
        out[written++] = static_cast<uint8_t>(group_ >> 8);
        out[written++] = static_cast<uint8_t>(group_);
        group_ = 0;
        count_ = 0;
      }
    }
    return written;
  }

  // The bytes of a partial group (two or three characters).
  size_t Flush(uint8_t* out) {
    size_t written = 0;
    if (count_ == 2) {
      out[written++] = static_cast<uint8_t>(group_ >> 4);
    } else if (count_ == 3) {
      out[written++] = static_cast<uint8_t>(group_ >> 10);
      out[written++] = static_cast<uint8_t>(group_ >> 2);
    }
    group_ = 0;
    count_ = 0;
    return written;
  }

  bool Done() const { return done_; }

 private:
  uint32_t group_ = 0;
  int count_ = 0;
  bool done_ = false;
};

}  // namespace

void Base64Encode(const uint8_t* input, char* output, uint32_t length) {
  if (output == nullptr) return;
  if (input == nullptr || length < 1) {
    output[0] = '\0';
    return;
  }
  std::string text = Base64EncodeString(std::string_view(reinterpret_cast<const char*>(input), length));
  std::memcpy(output, text.c_str(), text.size() + 1);
}

size_t Base64Decode(const char* text, size_t length, uint8_t* output) {
  if (text == nullptr || output == nullptr) return 0;
  Base64Decoder decoder;
  size_t n = decoder.Feed(text, strnlen(text, length), output);
  return n + decoder.Flush(output + n);
}

void Base64EncodeStream(IDataStream* input, IDataStream* output) {
  if (input == nullptr || output == nullptr) return;
  char bytes[kEncodeChunk];
  while (!input->IsEof()) {
    uint64_t got = input->Read(bytes, kEncodeChunk);
    if (got == 0) break;
    std::string text = Base64EncodeString(std::string_view(bytes, got));
    output->WriteText(text.c_str());
  }
}

void Base64DecodeStream(IDataStream* input, IDataStream* output) {
  if (input == nullptr || output == nullptr) return;
  Base64Decoder decoder;
  char text[kDecodeChunk];
  uint8_t bytes[kDecodeChunk / 4 * 3 + 3];
  while (!input->IsEof() && !decoder.Done()) {
    uint64_t got = input->Read(text, kDecodeChunk);
    if (got == 0) break;
    size_t n = decoder.Feed(text, got, bytes);
    if (n > 0) output->Write(bytes, n);
  }
  size_t n = decoder.Flush(bytes);
  if (n > 0) output->Write(bytes, n);
}

void Base64EncodeFile(FILE* input, FILE* output) {
  if (input == nullptr || output == nullptr) return;
  char bytes[kEncodeChunk];
  for (;;) {
    size_t got = std::fread(bytes, 1, kEncodeChunk, input);
    if (got == 0) break;
    std::fputs(Base64EncodeString(std::string_view(bytes, got)).c_str(), output);
  }
}

void Base64DecodeFile(FILE* input, FILE* output) {
  if (input == nullptr || output == nullptr) return;
  Base64Decoder decoder;
  char text[kDecodeChunk];
  uint8_t bytes[kDecodeChunk / 4 * 3 + 3];
  while (!decoder.Done()) {
    size_t got = std::fread(text, 1, kDecodeChunk, input);
    if (got == 0) break;
    size_t n = decoder.Feed(text, got, bytes);
    if (n > 0) std::fwrite(bytes, 1, n, output);
  }
  size_t n = decoder.Flush(bytes);
  if (n > 0) std::fwrite(bytes, 1, n, output);
}
