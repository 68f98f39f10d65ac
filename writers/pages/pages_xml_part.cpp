/*
 * Streams a part's XML into its own file piece by piece. Open sets the path and clears the failure
 * flag, the print and write calls put bytes at the current position, and Close runs the finish
 * hook, writes the tail and closes the file. A stream error sets the flag, which stays set until
 * the next Open.
 */
#include "writers/pages/pages_xml_part.h"

#include <rapidxml/rapidxml.hpp>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include "api/utf8_conversion.h"
#include "writers/ooxml/xml_printer.h"
#include "writers/pages/pages_xml_printer.h"

namespace pages {

namespace {

std::string Narrow(const std::wstring& text) {
  std::string narrow;
  WideToUtf8(text.data(), text.size(), &narrow);
  return narrow;
}

constexpr size_t kCopyBlock = 1 << 20;

}  // namespace

void DetachChildren(XmlNodeRecord* node) {
  if (node) node->remove_all_nodes();
}

CPagesXmlPart::CPagesXmlPart(bool declaration) : COpcXmlPart(declaration) {}

CPagesXmlPart::~CPagesXmlPart() {
  // Neither the finish hook nor the tail runs here, so an owner that needs a complete file must
  // call Close first.
  if (file_.is_open()) file_.close();
}

bool CPagesXmlPart::Open(const std::wstring& path) {
  Close();
  // Cleared only after Close, which may still set the flag for the previous file.
  failed_ = false;
  if (path.empty()) return false;
  path_ = path;
  std::string narrow = Narrow(path);
  if (narrow.empty()) {
    failed_ = true;
    return false;
  }
  struct stat status {};
  if (lstat(narrow.c_str(), &status) == 0) {
    // An existing regular file is updated at its end; anything else (a
    // link, a folder) is not ours to write into.
    if (!S_ISREG(status.st_mode)) {
      failed_ = true;
      return false;
    }
    // Opening for input as well keeps the existing bytes; output alone would empty the file. The
    // position starts at 0, hence the seek.
    file_.open(narrow, std::ios::in | std::ios::out | std::ios::binary);
    if (file_.is_open()) file_.seekp(0, std::ios::end);
  } else {
    file_.open(narrow, std::ios::out | std::ios::trunc | std::ios::binary);
  }
  if (!file_.is_open() || !file_) {
    failed_ = true;
    if (file_.is_open()) file_.close();
    return false;
  }
  return true;
}

void CPagesXmlPart::NoteStream() {
  if (!file_) failed_ = true;
}

void CPagesXmlPart::Close() {
  if (!file_.is_open()) return;
  // The hook runs while the file is open, so an override can still print ahead of the tail.
  OnFinish();
  if (!tail_.empty()) file_.write(tail_.data(), static_cast<std::streamsize>(tail_.size()));
  file_.flush();
  NoteStream();
  file_.close();
  if (file_.fail()) failed_ = true;
  // An empty tail lets SetTail accept a new text after the next Open.
  tail_.clear();
}

bool CPagesXmlPart::PrintDocument() {
  if (!file_.is_open()) return false;
  // True means the text was handed to the stream; a failed write shows only through IsWritable.
  PrintXmlNode(file_, GetDocument()->GetNode(), GetPrintBuffer());
  NoteStream();
  return true;
}

bool CPagesXmlPart::PrintNode(XmlNodeRecord* node, bool whole) {
  if (!file_.is_open() || !node) return false;
  std::vector<char>& buffer = GetPrintBuffer();
  buffer.clear();
  if (whole) {
    AppendPagesNode(buffer, node, 0);
  } else {
    // The tags of the node itself are left out, and its children start at depth 0.
    for (XmlNodeRecord* child = node->first_node(); child; child = child->next_sibling())
      AppendPagesNode(buffer, child, 0);
  }
  file_.write(buffer.data(), static_cast<std::streamsize>(buffer.size()));
  buffer.clear();
  NoteStream();
  return true;
}

// Later writes overwrite from the new position: with count 10 on a file of 100 bytes, the next
// write starts at offset 90.
bool CPagesXmlPart::SeekFromEnd(int64_t count) {
  if (!file_.is_open() || count < 0) return false;
  file_.seekp(-static_cast<std::streamoff>(count), std::ios::end);
  NoteStream();
  return static_cast<bool>(file_);
}

bool CPagesXmlPart::Write(std::string_view text) {
  if (!file_.is_open()) return false;
  file_.write(text.data(), static_cast<std::streamsize>(text.size()));
  NoteStream();
  return static_cast<bool>(file_);
}

bool CPagesXmlPart::SetTail(std::string_view text) {
  if (!file_.is_open() || !tail_.empty()) return false;
  tail_ = text;
  return true;
}

bool CPagesXmlPart::AppendFile(const std::wstring& path) {
  if (!file_.is_open() || path.empty()) return false;
  std::string narrow = Narrow(path);
  struct stat status {};
  if (narrow.empty() || lstat(narrow.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return false;
  FILE* source = std::fopen(narrow.c_str(), "rb");
  if (!source) return false;
  std::vector<char> block(kCopyBlock);
  size_t got = 0;
  while ((got = std::fread(block.data(), 1, block.size(), source)) > 0) {
    file_.write(block.data(), static_cast<std::streamsize>(got));
    if (!file_) break;
  }
  bool readFailed = std::ferror(source) != 0;
  std::fclose(source);
  NoteStream();
  // Part of the source may already be copied, so a read error marks this part as failed; a source
  // that cannot be opened only returns false.
  if (readFailed) failed_ = true;
  return !readFailed && static_cast<bool>(file_);
}

bool CPagesXmlPart::Discard() {
  if (path_.empty()) return false;
  // Close still runs the hook and writes the tail before the file is removed.
  Close();
  std::string narrow = Narrow(path_);
  return !narrow.empty() && unlink(narrow.c_str()) == 0;
}

}  // namespace pages
