/*
 * Joins the pages' plain text, encodes it as UTF-16 or UTF-8 and writes it to a file in one go.
 */
#include <cstdio>

#include "platform/ocr/ocr_export.h"
#include "platform/ocr/ocr_text.h"

namespace ocr {

OcrResult WriteOcrFile(const std::string& path, const std::string& bytes, std::wstring* error) {
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) {
    if (error) *error = L"the output file cannot be made";
    return kOcrFail;
  }
  bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  // Buffered bytes may reach the disk only on closing, so a full disk can show up here first.
  if (std::fclose(file) != 0) written = false;
  if (!written) {
    // No partly written file is left behind.
    std::remove(path.c_str());
    if (error) *error = L"the output file cannot be written";
    return kOcrFail;
  }
  return kOcrOk;
}

OcrResult ExportOcrText(const std::vector<OcrExportPage>& pages, const std::string& path, int32_t encoding,
                        const OcrExportProgress& progress, std::wstring* error) {
  std::wstring text;
  for (size_t i = 0; i < pages.size(); ++i) {
    // Added even when a page has no model, so three pages always give two separators.
    if (i > 0) text += L'\f';
    if (pages[i].model) text += PlainTextOf(*pages[i].model);
    // Cancelling here leaves an existing output file untouched, since nothing is opened until all
    // pages are done.
    if (OcrExportCancelled(progress, i, pages.size(), error)) return kOcrAborted;
  }
  std::string bytes;
  if (encoding == kOcrTextUtf16) {
    // The little-endian byte order mark, matching the low byte first in `unit`.
    bytes = "\xFF\xFE";
    for (wchar_t c : text) {
      uint32_t value = static_cast<uint32_t>(c);
      if (value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) continue;
      auto unit = [&bytes](uint32_t u) {
        bytes += static_cast<char>(u & 0xFF);
        bytes += static_cast<char>(u >> 8);
      };
      if (value >= 0x10000) {
        // U+1F600 becomes 0xF600, whose upper bits 0x3D give 0xD83D and lower ten 0x200 give
        // 0xDE00.
        value -= 0x10000;
        unit(0xD800 | (value >> 10));
        unit(0xDC00 | (value & 0x3FF));
      } else {
        unit(value);
      }
    }
  } else {
    bytes = OcrUtf8(text);
  }
  return WriteOcrFile(path, bytes, error);
}

}  // namespace ocr
