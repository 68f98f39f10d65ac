#pragma once

// CPagesContentPart: the base of the drawables and text-storage parts,
// with the text writers they share: paragraphs (sf:p), spans (sf:span),
// links (sf:link) and the text storage of a text box. Elements are made
// in the document of the parent handle they are given.

#include <string>

#include "writers/pages/pages_xml_part.h"

namespace pages {

class CPagesDocumentModel;
class CPagesStyleSheetPart;

class CPagesContentPart : public CPagesXmlPart {
 public:
  explicit CPagesContentPart(CPagesStyleSheetPart* styles) : CPagesXmlPart(false), styles_(styles) {}
  ~CPagesContentPart() override = 0;

  // A new sf:p in `container` with the current paragraph record's style;
  // an sf:br ends the sf:p before it.
  CXmlNode WriteParagraph(CPagesDocumentModel* model, CXmlNode container);
  // An sf:span holding `text` with the current character record's style.
  bool WriteSpan(const std::wstring& text, CPagesDocumentModel* model, CXmlNode parent);
  // An sf:link in `parent`; no node for a target written as plain text.
  CXmlNode WriteLink(const std::wstring& url, int32_t kind, CXmlNode parent);
  // A text box's sf:text-storage in `parent`; its sf:text-body, or no node
  // unless the model's text-box flag is set.
  CXmlNode WriteTextBoxStorage(CPagesDocumentModel* model, CXmlNode parent);

  CPagesStyleSheetPart* GetStyleSheet() const { return styles_; }

 private:
  CPagesStyleSheetPart* styles_;
};

}  // namespace pages
