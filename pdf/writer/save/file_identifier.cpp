#include "pdf/writer/save/file_identifier.h"

#include <array>

#include "pdf/writer/checked_operations.h"
#include "pdf/writer/writer_errors.h"
#include "platform/pdf/security/random_bytes.h"

namespace {

// Random bytes below 255: bytes of 255 are drawn again, so the others stay
// equally likely.
void FillIdentifierBytes(std::array<uint8_t, kFileIdentifierLength>& bytes) {
  size_t filled = 0;
  while (filled < bytes.size()) {
    std::array<uint8_t, kFileIdentifierLength> drawn{};
    if (!PdfiumRandomBytes(drawn.data(), drawn.size())) ThrowWriterError(writer_errors::kBadAllocation);
    for (uint8_t byte : drawn) {
      if (byte != 255 && filled < bytes.size()) bytes[filled++] = byte;
    }
  }
}

}  // namespace

CWriterObject MakeByteStringObject(const uint8_t* bytes, uint32_t length) {
  // The top bit of the length would mean "up to the NUL".
  if (length & 0x80000000u) ThrowWriterError(writer_errors::kBadAllocation);
  CWriterObject string = CWriterObject::NewString(reinterpret_cast<const char*>(bytes), length);
  if (!string.HasObject()) ThrowWriterError(writer_errors::kBadAllocation);
  return string;
}

CWriterObject NewFileIdentifier() {
  CWriterObject identifier = MakeArrayChecked();
  for (int i = 0; i < 2; ++i) {
    std::array<uint8_t, kFileIdentifierLength> bytes{};
    FillIdentifierBytes(bytes);
    ArrayAppendChecked(identifier, MakeByteStringObject(bytes.data(), kFileIdentifierLength));
  }
  return identifier;
}
