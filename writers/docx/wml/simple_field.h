#pragma once

// wml::CSimpleField: w:fldSimple, a field given by one instruction, with
// the runs of its result. Its attributes are not written by this class.

#include "writers/docx/wml/run_content.h"

namespace wml {

class CSimpleField : public CRunContent {
 public:
  using CRunContent::CRunContent;
  // A new, unattached w:fldSimple.
  explicit CSimpleField(CXmlDocument* document) : CRunContent(document, "w:fldSimple") {}
};

}  // namespace wml
