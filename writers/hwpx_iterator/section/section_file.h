#pragma once

// SectionFileWriter: the one section file of a package, grown page by page.
// The first save writes the declaration and an hs:sec element holding a
// placeholder; pages overwrite the placeholder and the provisional closing
// tag, later pages append, and Close writes the closing tag.

#include <cstdint>
#include <cstdio>
#include <string>

class TiXmlDocument;
class TiXmlNode;

namespace hwpx_iterator {

// "</hs:sec>".
extern const char kSectionCloseTag[];

class SectionFileWriter {
 public:
  SectionFileWriter() = default;
  ~SectionFileWriter();
  SectionFileWriter(const SectionFileWriter&) = delete;
  SectionFileWriter& operator=(const SectionFileWriter&) = delete;

  // Creates `path` ("w+b") and saves `document` into it; the next page is
  // written 16 bytes before the end ("&#160;", "</hs:sec>", newline).
  bool Open(const TiXmlDocument& document, const std::string& path);
  // Prints each child of `root` at depth 2, each followed by a newline.
  bool AppendChildren(const TiXmlNode* root);
  // Writes the closing tag at the stored offset, drops what follows it and
  // closes the file; true when no file is open.
  bool Close();

  bool IsOpen() const { return file_ != nullptr; }
  const std::string& Path() const { return path_; }
  int32_t Offset() const { return offset_; }

 private:
  std::string path_;
  FILE* file_ = nullptr;
  int32_t offset_ = 0;
};

// Writes `text` as UTF-16LE without a byte-order mark (an empty text as one
// space); characters outside the BMP become surrogate pairs, and values that
// are no characters become U+FFFD.
bool WriteWideTextFile(const std::string& path, const std::wstring& text);

}  // namespace hwpx_iterator
