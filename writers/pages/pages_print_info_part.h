#pragma once

// CPagesPrintInfoPart: "printinfo.xml", the print information of the
// document: the largest page width and the largest page height met during
// the conversion, written once when the document is finished, with zero
// margins.

#include "writers/pages/pages_xml_part.h"

namespace pages {

class CPagesDocumentModel;

class CPagesPrintInfoPart : public CPagesXmlPart {
 public:
  CPagesPrintInfoPart() : CPagesXmlPart(false) {}

  // Opens the file and clears the page size; false for a null model or a
  // file that cannot be opened.
  bool Write(CPagesDocumentModel* model);
  bool AddPage(uint32_t) { return true; }
  // Keeps the larger width and, on its own, the larger height.
  static bool UpdatePageSize(CPagesDocumentModel* model, float width, float height);
  // Prints sl:slprint-info.
  bool WritePrintInfo(CPagesDocumentModel* model);
  void Release() {}
};

}  // namespace pages
