#include "writers/pages/pages_content_part.h"

#include <rapidxml/rapidxml.hpp>

#include "api/utf8_conversion.h"
#include "writers/pages/pages_document_model.h"
#include "writers/pages/pages_link_target.h"
#include "writers/pages/pages_style_sheet_part.h"

namespace pages {

CPagesContentPart::~CPagesContentPart() = default;

CXmlNode CPagesContentPart::WriteParagraph(CPagesDocumentModel* model, CXmlNode container) {
  if (!container.GetNode()) return {};
  if (XmlNodeRecord* last = LastChildOf(container.GetNode())) {
    CXmlNode previous(container.GetDocument(), last);
    if (previous.GetName() == "sf:p") previous.AddChild("sf:br");
  }
  CXmlNode paragraph(container.GetDocument(), container.AddChild("sf:p"));
  std::string id;
  if (styles_ && styles_->RegisterParagraphStyle(model, &id) && !id.empty())
    paragraph.SetAttributeString("sf:style", id);
  return paragraph;
}

bool CPagesContentPart::WriteSpan(const std::wstring& text, CPagesDocumentModel* model, CXmlNode parent) {
  if (!model || !parent.GetNode()) return false;
  std::string narrow;
  WideToUtf8(text.data(), text.size(), &narrow);
  // Blanks between words go into the span before them: readers drop text
  // that is nothing but whitespace.
  bool blank = !narrow.empty() && narrow.find_first_not_of(" \t") == std::string::npos;
  XmlNodeRecord* last = blank ? LastChildOf(parent.GetNode()) : nullptr;
  if (last) {
    CXmlNode previous(parent.GetDocument(), last);
    if (previous.GetName() == "sf:span") {
      previous.SetValue(narrow);
      return true;
    }
  }
  CXmlNode span(parent.GetDocument(), parent.AddChild("sf:span"));
  if (!narrow.empty()) span.SetValue(narrow);
  std::string id;
  if (styles_ && styles_->RegisterCharacterStyle(model, &id) && !id.empty())
    span.SetAttributeString("sf:style", id);
  return true;
}

CXmlNode CPagesContentPart::WriteLink(const std::wstring& url, int32_t kind, CXmlNode parent) {
  std::wstring href;
  if (!parent.GetNode() || !MakeLinkTarget(url, kind, &href)) return {};
  CXmlNode link(parent.GetDocument(), parent.AddChild("sf:link"));
  link.SetAttributeW("href", href);
  return link;
}

CXmlNode CPagesContentPart::WriteTextBoxStorage(CPagesDocumentModel* model, CXmlNode parent) {
  if (!model || model->textBoxFlag != 1 || !parent.GetNode()) return {};
  CXmlNode storage(parent.GetDocument(), parent.AddChild("sf:text-storage"));
  storage.SetAttributeString("sf:kind", "textbox");
  CXmlNode(parent.GetDocument(), storage.AddChild("sf:stylesheet-ref"))
      .SetAttributeString("sfa:IDREF", "style-sheet-default");
  return CXmlNode(parent.GetDocument(), storage.AddChild("sf:text-body"));
}

}  // namespace pages
