#include "api/base64.h"

#include <cstdint>

#include "api/binary_stream.h"

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

}  // namespace

std::string Base64EncodeString(std::string_view bytes) {
  std::string text;
  text.reserve((bytes.size() + 2) / 3 * 4);
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  size_t whole = bytes.size() / 3 * 3;
  for (size_t i = 0; i < whole; i += 3) {
    uint32_t group = (uint32_t{p[i]} << 16) | (uint32_t{p[i + 1]} << 8) | p[i + 2];
    text.push_back(kAlphabet[group >> 18]);
    text.push_back(kAlphabet[(group >> 12) & 63]);
    text.push_back(kAlphabet[(group >> 6) & 63]);
    text.push_back(kAlphabet[group & 63]);
  }
  size_t rest = bytes.size() - whole;
  if (rest > 0) {
    uint32_t group = uint32_t{p[whole]} << 16;
    if (rest == 2) group |= uint32_t{p[whole + 1]} << 8;
    text.push_back(kAlphabet[group >> 18]);
    text.push_back(kAlphabet[(group >> 12) & 63]);
    text.push_back(rest == 2 ? kAlphabet[(group >> 6) & 63] : '=');
    text.push_back('=');
  }
  return text;
}

bool Base64Encode(IBinaryStream* reader, IBinaryStream* writer) {
  if (reader == nullptr || writer == nullptr) return true;
  constexpr int64_t kChunk = 2049;
  char buffer[kChunk];
  while (!reader->IsEnd()) {
    int64_t got = reader->Read(buffer, kChunk);
    if (got <= 0) break;
    std::string text = Base64EncodeString(std::string_view(buffer, static_cast<size_t>(got)));
    if (writer->Write(text.data(), static_cast<int64_t>(text.size())) != static_cast<int64_t>(text.size())) {
      return false;
    }
  }
  return true;
}
