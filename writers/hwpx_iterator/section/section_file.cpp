/*
 * Grows one section file in place and, separately, writes wide text out as a UTF-16 file. Open
 * saves the initial document and points offset_ at the placeholder; AppendChildren and Close both
 * seek to offset_, counted from the end of the file. Once a page is written offset_ is 0, so later
 * writes simply append. Open must therefore come first, and Close last.
 */
#include "writers/hwpx_iterator/section/section_file.h"

#include <tinyxml.h>
#include <unistd.h>

#include <cstring>

namespace hwpx_iterator {

// The extern declaration in the header gives this const array external linkage; its size is also
// needed below for sizeof.
const char kSectionCloseTag[] = "</hs:sec>";

namespace {

// The placeholder text, the provisional closing tag and the newline.
constexpr int32_t kPlaceholderBytes = 7 + static_cast<int32_t>(sizeof(kSectionCloseTag) - 1);

void AppendUtf16(std::string* out, uint32_t unit) {
  out->push_back(static_cast<char>(unit & 0xFF));
  out->push_back(static_cast<char>((unit >> 8) & 0xFF));
}

}  // namespace

// The result of Close is lost here; call Close directly to learn whether the closing tag reached
// the file.
SectionFileWriter::~SectionFileWriter() { Close(); }

bool SectionFileWriter::Open(const TiXmlDocument& document, const std::string& path) {
  if (file_ || path.empty() || document.Error()) return false;
  FILE* file = std::fopen(path.c_str(), "w+b");
  if (!file) return false;
  path_ = path;
  file_ = file;
  if (!document.SaveFile(file) || std::fflush(file) != 0 || std::ferror(file)) {
    std::fclose(file_);
    file_ = nullptr;
    return false;
  }
  // This is -16, so a saved file of 200 bytes takes its first page at byte 184.
  offset_ = -kPlaceholderBytes;
  return true;
}

bool SectionFileWriter::AppendChildren(const TiXmlNode* root) {
  if (!file_ || !root) return false;
  // A page without children leaves offset_ alone, so the placeholder still waits for the next
  // page.
  if (!root->FirstChild()) return true;
  if (std::fseek(file_, offset_, SEEK_END) != 0) return false;
  for (const TiXmlNode* child = root->FirstChild(); child; child = child->NextSibling()) {
    child->Print(file_, 2);
    if (std::fputc('\n', file_) == EOF || std::ferror(file_)) return false;
  }
  offset_ = 0;
  return true;
}

bool SectionFileWriter::Close() {
  if (!file_) return true;
  bool ok = std::fseek(file_, offset_, SEEK_END) == 0;
  ok = ok && std::fputs(kSectionCloseTag, file_) != EOF;
  ok = ok && std::fflush(file_) == 0;
  if (ok && offset_ != 0) {
    // Nothing was written over the placeholder: cut what remains of it.
    long end = std::ftell(file_);
    // With 200 bytes saved and no page added, the tag ends at byte 193 and the last 7 bytes go.
    ok = end >= 0 && ftruncate(fileno(file_), end) == 0;
  }
  // fclose is the left operand so that it runs even when an earlier step failed.
  ok = std::fclose(file_) == 0 && ok;
  file_ = nullptr;
  offset_ = 0;
  return ok;
}

bool WriteWideTextFile(const std::string& path, const std::wstring& text) {
  if (path.empty()) return false;
  std::string bytes;
  if (text.empty()) {
    AppendUtf16(&bytes, 0x20);
  } else {
    bytes.reserve(text.size() * 2);
    for (wchar_t wc : text) {
      uint32_t c = static_cast<uint32_t>(wc);
      if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = 0xFFFD;
      if (c >= 0x10000) {
        // U+1F600 leaves 0xF600 here, which gives the pair 0xD83D, 0xDE00.
        c -= 0x10000;
        AppendUtf16(&bytes, 0xD800 + (c >> 10));
        AppendUtf16(&bytes, 0xDC00 + (c & 0x3FF));
      } else {
        AppendUtf16(&bytes, c);
      }
    }
  }
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  ok = std::fclose(file) == 0 && ok;
  return ok;
}

}  // namespace hwpx_iterator
