#pragma once

// CPagesXmlPart: the base of the Pages part files. Each part owns one file
// in the package folder, prints finished pieces of XML into it as the
// conversion proceeds and frees them; elements that are printed and thrown
// away are made in a node pool that is emptied wholesale. The closing text
// recorded with SetTail is the last thing written when the part closes.
//
// A file that exists is opened for update and written at its end; a new
// one is created. A part whose file cannot be opened answers false from
// Open and from every later writing operation; IsWritable tells callers
// whether everything written so far reached the file.

#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "writers/ooxml/opc_xml_part.h"
#include "writers/ooxml/xml_document.h"
#include "writers/ooxml/xml_node.h"

namespace pages {

class CPagesXmlPart : public COpcXmlPart {
 public:
  explicit CPagesXmlPart(bool declaration);
  ~CPagesXmlPart() override;
  CPagesXmlPart(const CPagesXmlPart&) = delete;
  CPagesXmlPart& operator=(const CPagesXmlPart&) = delete;

  // Closes a file still open, then opens `path`; false for an empty path
  // or a file that cannot be opened.
  bool Open(const std::wstring& path);
  // Finish hook, closing text, then the file closed; nothing without a
  // file.
  void Close();
  bool IsOpen() const { return file_.is_open(); }
  // True while every write so far succeeded (and after a clean close).
  bool IsWritable() const { return !failed_; }
  // The part's whole XML document.
  bool PrintDocument();
  // `node` with its subtree (whole) or each child on its own.
  bool PrintNode(XmlNodeRecord* node, bool whole);
  // Moves the write position `count` bytes back from the end (count >= 0).
  bool SeekFromEnd(int64_t count);
  bool Write(std::string_view text);
  // Records the closing text; the first one stays.
  bool SetTail(std::string_view text);
  // Copies another file to the write position through a 1 MiB buffer.
  bool AppendFile(const std::wstring& path);
  // Close, then the file removed.
  bool Discard();
  const std::wstring& GetPath() const { return path_; }

  CXmlDocument& GetPool() { return pool_; }
  // A handle on `node` whose new children go into the pool.
  CXmlNode MakePoolNode(XmlNodeRecord* node) { return CXmlNode(&pool_, node); }
  void ResetPool() { pool_.Clear(); }

 protected:
  // Run by Close before the closing text.
  virtual void OnFinish() {}

 private:
  void NoteStream();

  CXmlDocument pool_;
  std::fstream file_;
  std::wstring path_;
  std::string tail_;
  bool failed_ = false;
};

// Detaches every child of `node` (the memory stays in its pool).
void DetachChildren(XmlNodeRecord* node);

}  // namespace pages
