#pragma once

// CHwpxSectionPart: "Contents/section0.xml", the one section (hs:sec) that
// holds the paragraphs of every page in the order they are written.
//
// The paragraphs live in a pool of their own. Once the pages written so far
// are complete, PrintParagraphs prints them into the part's file and resets
// that pool, so the section is never held in memory whole; Save then prints
// what is left and closes the file. A section never printed in pieces is
// written whole by Save, the same bytes either way.

#include <cstdint>
#include <memory>
#include <string>

#include "writers/hwpx/hwpx_xml_part.h"
#include "writers/hwpx/owpml/p.h"
#include "writers/ooxml/xml_document.h"

namespace minizpp {
class IZipIo;
}  // namespace minizpp

namespace hwpx {

class CHwpxSectionPart : public CHwpxXmlPart {
 public:
  CHwpxSectionPart();
  ~CHwpxSectionPart() override;

  // A new last hp:p of the section, without attributes.
  owpml::CP AddParagraph() const { return owpml::CP(paragraphRoot_.AddElement("hp:p")); }

  // Prints the paragraphs added since the last call into the part's file
  // below `workingFolder` (made, with the declaration and the section's
  // start tag, by the first call that has paragraphs), then frees them:
  // every handle on a paragraph or anything inside one is dangling
  // afterwards, so it is called only when no builder holds one. False when
  // the file cannot be made or a write fails; the part then stays failed
  // and drops what it is given.
  bool PrintParagraphs(const std::wstring& workingFolder);
  // The whole section, or after PrintParagraphs the paragraphs left, the
  // end tag and the file's close; false when anything printed failed. A
  // second Save after printing in pieces answers the first one's result.
  bool Save(const std::wstring& workingFolder) override;

 private:
  struct FileCloser {
    void operator()(minizpp::IZipIo* file) const;
  };

  bool OpenFile(const std::wstring& workingFolder);
  // Writes the print buffer out when it holds a block's worth, or always
  // with `all`.
  void WriteBuffer(bool all);

  CXmlDocument paragraphs_;
  owpml::CElement paragraphRoot_;
  std::unique_ptr<minizpp::IZipIo, FileCloser> file_;
  bool failed_ = false;
  bool finished_ = false;
};

}  // namespace hwpx
