#pragma once

// CPagesIndexPart: "index.xml", the main document. Opening it writes the
// XML declaration and the sl:document start tag and makes the four
// temporary part files beside it (print information, style sheet,
// drawables, text storage); every page moves each of them to a new page;
// finishing appends them to index.xml in that order, deletes them and
// writes "</sl:document>".

#include <memory>

#include "writers/pages/pages_drawables_part.h"
#include "writers/pages/pages_print_info_part.h"
#include "writers/pages/pages_style_sheet_part.h"
#include "writers/pages/pages_text_storage_part.h"
#include "writers/pages/pages_xml_part.h"

namespace pages {

// The first two lines of index.xml and its last bytes.
extern const char kPagesIndexStart[];
inline constexpr char kPagesIndexTail[] = "</sl:document>";

class CPagesIndexPart : public CPagesXmlPart {
 public:
  CPagesIndexPart() : CPagesXmlPart(true) {}

  // Once; false for a null model or a second call.
  bool Write(CPagesDocumentModel* model);
  // The page step of every sub-part, then the page index counted on.
  bool AddPage(CPagesDocumentModel* model);
  // The document completed; false when any part file could not be
  // written or joined (index.xml is then incomplete).
  bool Finish(CPagesDocumentModel* model);

  CPagesPrintInfoPart* GetPrintInfo() const { return printInfo_.get(); }
  CPagesStyleSheetPart* GetStyleSheet() const { return styleSheet_.get(); }
  CPagesDrawablesPart* GetDrawables() const { return drawables_.get(); }
  CPagesTextStoragePart* GetTextStorage() const { return textStorage_.get(); }

 private:
  std::unique_ptr<CPagesPrintInfoPart> printInfo_;
  std::unique_ptr<CPagesStyleSheetPart> styleSheet_;
  std::unique_ptr<CPagesDrawablesPart> drawables_;
  std::unique_ptr<CPagesTextStoragePart> textStorage_;
  bool written_ = false;
  bool opened_ = false;
  bool partsOpened_ = false;
};

}  // namespace pages
