/*
 * Writes an XML document, or text handed over already printed, to a file opened relative to a
 * folder. Save splits a path into folder and name for SaveBelow, which streams the print through a
 * zip IO or, when unchanged saves are skipped, passes on to SaveBelowIfChanged. That one prints
 * into memory, compares with the last save and writes through a file descriptor.
 */
#include "writers/ooxml/opc_xml_part.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <ostream>
#include <rapidxml/rapidxml.hpp>
#include <streambuf>

#include "api/utf8_conversion.h"
#include "writers/ooxml/directory.h"
#include "writers/ooxml/xml_printer.h"

namespace {

// Unbuffered stream buffer writing through a zip IO, so that a short write
// shows in the stream's state.
class CZipIoStreamBuffer : public std::streambuf {
 public:
  explicit CZipIoStreamBuffer(minizpp::IZipIo& io) : io_(io) {}

 protected:
  std::streamsize xsputn(const char* text, std::streamsize count) override {
    // A count below the one asked for makes the ostream set its bad bit, which SaveBelow reads
    // through good().
    return static_cast<std::streamsize>(io_.Write(text, static_cast<size_t>(count)));
  }
  int_type overflow(int_type c) override {
    // An eof argument carries no character to write; the answer must differ from eof, which would
    // mean failure.
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    char byte = traits_type::to_char_type(c);
    return io_.Write(&byte, 1) == 1 ? c : traits_type::eof();
  }

 private:
  minizpp::IZipIo& io_;
};

struct IoDestroyer {
  void operator()(minizpp::IZipIo* io) const { io->Destroy(); }
};

struct DirectoryDestroyer {
  void operator()(minizpp::IDirectory* dir) const { dir->Destroy(); }
};

}  // namespace

COpcXmlPart::COpcXmlPart(bool withDeclaration, std::string_view declaration) {
  if (!withDeclaration) return;
  if (declaration.empty()) declaration = kXmlPartDeclaration;
  document_.GetNode()->append_node(document_.NewNode(kXmlNodePi, declaration, {}));
}

COpcXmlPart::~COpcXmlPart() = default;

bool COpcXmlPart::SaveBelow(const std::string& root, const std::string& relative) {
  if (root.empty()) return false;
  if (skipUnchanged_) return SaveBelowIfChanged(root, relative);
  std::unique_ptr<minizpp::IDirectory, DirectoryDestroyer> dir(
      minizpp::OpenDirectoryObject(root.c_str()));
  if (!dir) return false;
  // Declared after the folder, so the file is destroyed before it.
  std::unique_ptr<minizpp::IZipIo, IoDestroyer> file(
      dir->OpenFile(relative.c_str(), minizpp::kZipIoWrite | minizpp::kZipIoCreate));
  if (!file) return false;
  bool written = true;
  if (!printed_.empty()) {
    written = file->Write(printed_.data(), printed_.size()) == printed_.size();
  } else {
    CZipIoStreamBuffer buffer(*file);
    std::ostream out(&buffer);
    PrintText(printBuffer_, &out);
    written = out.good();
  }
  // Close comes first in the condition so that it runs after a failed write too.
  return file->Close() && written;
}

bool COpcXmlPart::SaveBelowIfChanged(const std::string& root, const std::string& relative) {
  // Text printed elsewhere is written as it is, without a copy.
  std::vector<char> print;
  if (printed_.empty()) PrintText(print, nullptr);
  const std::vector<char>& printed = printed_.empty() ? print : printed_;
  minizpp::CDirectory directory;
  if (!directory.Open(root.c_str())) return false;
  // Without O_TRUNC the old bytes and length survive for the check below; O_NONBLOCK keeps the
  // open from hanging on a FIFO, which S_ISREG then turns down.
  const int fd = directory.OpenDescriptor(relative.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK, 0666);
  if (fd < 0) return false;
  struct stat st {};
  bool ok = fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  // Document prints are compared byte by byte with the kept copy; handed-over text needs only the
  // flag, which SetPrinted resets.
  const bool saved = printed_.empty() ? !lastSaved_.empty() && print == lastSaved_ : printedSaved_;
  if (ok && saved && static_cast<uint64_t>(st.st_size) == printed.size()) {
    close(fd);
    return true;
  }
  // Forgotten before the first write, so that after a failure midway the next save writes
  // everything again.
  lastSaved_.clear();
  printedSaved_ = false;
  // The file is written over and cut to the new length rather than cut to
  // nothing first, which would have the file system start writing it back
  // at every close.
  for (size_t at = 0; ok && at < printed.size();) {
    // May take fewer bytes than asked: if 60 of 100 are taken, the next round writes 40 at offset
    // 60.
    const ssize_t written = pwrite(fd, printed.data() + at, printed.size() - at, static_cast<off_t>(at));
    if (written <= 0) ok = false;
    else at += static_cast<size_t>(written);
  }
  // An old file of 100 bytes overwritten with 80 still ends in 20 old ones until it is cut.
  if (ok && static_cast<uint64_t>(st.st_size) != printed.size() &&
      ftruncate(fd, static_cast<off_t>(printed.size())) != 0)
    ok = false;
  if (close(fd) != 0) ok = false;
  if (ok && printed_.empty()) lastSaved_ = std::move(print);
  else if (ok) printedSaved_ = true;
  return ok;
}

void COpcXmlPart::PrintInto(std::vector<uint8_t>* bytes) {
  if (!printed_.empty()) {
    bytes->assign(printed_.begin(), printed_.end());
    return;
  }
  std::vector<char> print;
  PrintText(print, nullptr);
  bytes->assign(print.begin(), print.end());
}

void COpcXmlPart::PrintText(std::vector<char>& buffer, std::ostream* out) {
  if (out) {
    PrintXmlNode(*out, document_.GetNode(), buffer);
  } else {
    AppendXmlNode(buffer, document_.GetNode());
  }
}

bool COpcXmlPart::Save(const std::wstring& path) {
  std::string narrow;
  WideToUtf8(path.data(), path.size(), &narrow);
  // "/a.xml" gives folder "/", since the empty text before the slash would be refused by
  // SaveBelow; a bare "a.xml" goes below ".".
  size_t slash = narrow.find_last_of('/');
  if (narrow.empty() || slash == std::string::npos) return SaveBelow(".", narrow);
  std::string folder = slash == 0 ? "/" : narrow.substr(0, slash);
  return SaveBelow(folder, narrow.substr(slash + 1));
}
