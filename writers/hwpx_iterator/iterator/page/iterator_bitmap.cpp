/*
 * Builds, reads and saves a BMP file kept as one byte vector. Width and height are not stored
 * apart but decoded from the header bytes at each call, so replacing the bytes changes them at
 * once. SaveToFile remembers where the last successful save went, to spare a second write to the
 * same path.
 */
#include "writers/hwpx_iterator/iterator/page/iterator_bitmap.h"

#include <cstdio>

#include "api/file_utils.h"
#include "api/utf8_conversion.h"

namespace hwpx_iterator {
namespace {

// Little-endian: the bytes 20 03 00 00 (hex) give 0x20 + 0x300 = 800.
uint32_t ReadU32(const std::vector<uint8_t>& bytes, size_t at) {
  if (bytes.size() < at + 4) return 0;
  return static_cast<uint32_t>(bytes[at]) | static_cast<uint32_t>(bytes[at + 1]) << 8 |
         static_cast<uint32_t>(bytes[at + 2]) << 16 | static_cast<uint32_t>(bytes[at + 3]) << 24;
}

void PutU32(std::vector<uint8_t>* bytes, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) (*bytes)[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

}  // namespace

CIteratorBitmap::CIteratorBitmap() : bytes(kBmpMinimumSize, 0) {
  bytes[0] = 'B';
  bytes[1] = 'M';
  // The pixel rows start at 54, which is the 14-byte file header plus the 40-byte information
  // header.
  PutU32(&bytes, 10, 54);
  PutU32(&bytes, 14, 40);
  bytes[26] = 1;   // planes
  bytes[28] = 24;  // bits per pixel
}

std::shared_ptr<CIteratorElement> CIteratorBitmap::Clone() const {
  return std::shared_ptr<CIteratorElement>(new CIteratorBitmap(*this));
}

uint32_t CIteratorBitmap::GetWidth() const { return ReadU32(bytes, 18); }
uint32_t CIteratorBitmap::GetHeight() const { return ReadU32(bytes, 22); }

const uint8_t* CIteratorBitmap::GetData(const uint8_t** first, const uint8_t** end) const {
  const uint8_t* stop = bytes.data() + bytes.size();
  const uint8_t* begin = bytes.size() > kBmpFileHeaderSize ? bytes.data() + kBmpFileHeaderSize : stop;
  if (first) *first = begin;
  if (end) *end = stop;
  return stop;
}

bool CIteratorBitmap::IsEmpty() const { return bytes.size() < kBmpMinimumSize || GetWidth() == 0 || GetHeight() == 0; }

bool CIteratorBitmap::SaveToFile(std::wstring* saved, const std::wstring& path) {
  // An empty path never matches, so each such call writes another temporary file.
  if (!savedPath.empty() && path == savedPath) {
    if (saved) *saved = savedPath;
    return true;
  }
  std::wstring target = path;
  std::string narrow;
  if (target.empty()) {
    if (!GetTempFilePath(&narrow)) return false;
    Utf8ToWide(narrow.data(), narrow.size(), &target);
  } else {
    WideToUtf8(target.data(), target.size(), &narrow);
  }
  FILE* file = std::fopen(narrow.c_str(), "wb");
  if (!file) return false;
  size_t written = bytes.empty() ? 0 : std::fwrite(bytes.data(), 1, bytes.size(), file);
  // fclose stands first in the test so that the file is closed even after a short write; its
  // result also catches a failed final flush.
  bool ok = std::fclose(file) == 0 && written == bytes.size();
  if (!ok) return false;
  savedPath = target;
  if (saved) *saved = savedPath;
  return true;
}

}  // namespace hwpx_iterator
