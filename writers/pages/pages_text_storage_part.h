#pragma once

// CPagesTextStoragePart: "textstorage.xml", the body text of the document.
// All visible text lives in text boxes, so the body carries the page
// structure only: for every page an sf:page-start and one section whose
// paragraph ends in a section break (a plain break on the last page).

#include "writers/pages/pages_content_part.h"

namespace pages {

inline constexpr char kPagesTextStorageStart[] =
    "<sf:text-storage sf:kind=\"body\">\n\t<sf:stylesheet-ref sfa:IDREF=\"style-sheet-default\"/>\n"
    "\t<sf:text-body>\n";
inline constexpr char kPagesTextStorageTail[] = "</sf:text-body>    </sf:text-storage>";

class CPagesTextStoragePart : public CPagesContentPart {
 public:
  explicit CPagesTextStoragePart(CPagesStyleSheetPart* styles);

  // Opens the file and writes the open sf:text-body; false for a null
  // model, a set text-box flag or a file that cannot be opened.
  bool Write(CPagesDocumentModel* model);
  // Prints the page before, then the new page's start and section.
  bool AddPage(CPagesDocumentModel* model);
  void Release() {}

 protected:
  void OnFinish() override;

 private:
  void FlushPage();

  XmlNodeRecord* body_ = nullptr;
  XmlNodeRecord* lastBreak_ = nullptr;
};

}  // namespace pages
