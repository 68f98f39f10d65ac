/*
 * Writes the attributes of a VML text box and manages its single w:txbxContent child, which
 * carries the shape's text as ordinary Word content. AddTxbxContent starts a new one, while
 * SetTxbxContent links one built elsewhere.
 */
#include "writers/docx/vml/textbox.h"

#include "writers/docx/vml/enumerations.h"
#include "writers/docx/wml/txbx_content.h"

namespace vml {

void CTextbox::SetId(std::string_view id) { SetAttributeString("id", id); }
void CTextbox::SetInset(std::string_view inset) { SetAttributeString("inset", inset); }
// The o: prefix resolves through the xmlns:o declaration on the w:document root.
void CTextbox::SetInsetmode(uint32_t mode) {
  SetAttributeString("o:insetmode", InsetModeName(mode));
}
void CTextbox::SetSingleclick(bool on) { SetAttributeBool("o:singleclick", on); }
void CTextbox::SetStyle(std::string_view style) { SetAttributeString("style", style); }

std::shared_ptr<wml::CTxbxContent> CTextbox::AddTxbxContent() {
  return AddElement<wml::CTxbxContent>("w:txbxContent", true);
}
std::shared_ptr<wml::CTxbxContent> CTextbox::GetTxbxContent() const {
  return FindElement<wml::CTxbxContent>("w:txbxContent");
}
// The child's own element name decides its place; a null pointer leaves the text box as it was.
void CTextbox::SetTxbxContent(const std::shared_ptr<wml::CTxbxContent>& content) {
  LinkChildInOrder(content, true);
}

}  // namespace vml
