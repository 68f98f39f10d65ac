/*
 * Assembles a paragraph from wrappers over its child nodes. The Add methods make a child and
 * return a wrapper to fill, the Append and Set methods link in one made elsewhere, and both rely
 * on the base class for the place. Only the properties are unique; the other content repeats, so
 * the order of calls is the order of the text. The current run is state of this wrapper, not of
 * the XML.
 */
#include "writers/docx/wml/paragraph.h"

#include "writers/docx/wml/bookmark.h"
#include "writers/docx/wml/hyperlink.h"
#include "writers/docx/wml/math.h"
#include "writers/docx/wml/paragraph_properties.h"
#include "writers/docx/wml/run.h"
#include "writers/docx/wml/simple_field.h"

namespace wml {

void CParagraph::SetRsidRPr(uint32_t id) { SetAttributeLongHex("w:rsidRPr", id); }
void CParagraph::SetRsidR(uint32_t id) { SetAttributeLongHex("w:rsidR", id); }
void CParagraph::SetRsidDel(uint32_t id) { SetAttributeLongHex("w:rsidDel", id); }
void CParagraph::SetRsidP(uint32_t id) { SetAttributeLongHex("w:rsidP", id); }
void CParagraph::SetRsidRDefault(uint32_t id) { SetAttributeLongHex("w:rsidRDefault", id); }

// Zero comes back both for an absent attribute and for a stored id of 0.
uint32_t CParagraph::GetRsidRPr() const {
  return static_cast<uint32_t>(GetAttributeHex("w:rsidRPr"));
}
uint32_t CParagraph::GetRsidR() const { return static_cast<uint32_t>(GetAttributeHex("w:rsidR")); }
uint32_t CParagraph::GetRsidDel() const {
  return static_cast<uint32_t>(GetAttributeHex("w:rsidDel"));
}
uint32_t CParagraph::GetRsidP() const { return static_cast<uint32_t>(GetAttributeHex("w:rsidP")); }
uint32_t CParagraph::GetRsidRDefault() const {
  return static_cast<uint32_t>(GetAttributeHex("w:rsidRDefault"));
}

std::shared_ptr<CParagraphProperties> CParagraph::AddPPr() {
  return AddElement<CParagraphProperties>("w:pPr", true);
}

std::shared_ptr<CParagraphProperties> CParagraph::GetPPr() const {
  return FindElement<CParagraphProperties>("w:pPr");
}

void CParagraph::SetPPr(const std::shared_ptr<CParagraphProperties>& properties) {
  // An empty pointer changes nothing, so it cannot be used to remove the properties.
  LinkChildInOrder(properties, true);
}

std::shared_ptr<CRun> CParagraph::AddRun() {
  // Assigned even when no node could be made, so a failed call clears the earlier current run.
  currentRun_ = AddElement<CRun>("w:r", false);
  return currentRun_;
}

// The current run stays what AddRun last made. A run taken from another paragraph is moved, not
// copied, and leaves that one.
void CParagraph::AppendRun(const std::shared_ptr<CRun>& run) { LinkChildInOrder(run, false); }

std::shared_ptr<CHyperlink> CParagraph::AddHyperlink() {
  return AddElement<CHyperlink>("w:hyperlink", false);
}

void CParagraph::AppendHyperlink(const std::shared_ptr<CHyperlink>& link) {
  LinkChildInOrder(link, false);
}

std::shared_ptr<CSimpleField> CParagraph::AddFldSimple() {
  return AddElement<CSimpleField>("w:fldSimple", false);
}

void CParagraph::AppendFldSimple(const std::shared_ptr<CSimpleField>& field) {
  LinkChildInOrder(field, false);
}

std::shared_ptr<CBookmarkStart> CParagraph::AddBookmarkStart() {
  // Call this before adding the marked content and AddBookmarkEnd after it, since their positions
  // set the extent.
  return AddElement<CBookmarkStart>("w:bookmarkStart", false);
}

void CParagraph::AppendBookmarkStart(const std::shared_ptr<CBookmarkStart>& bookmark) {
  LinkChildInOrder(bookmark, false);
}

std::shared_ptr<CBookmarkEnd> CParagraph::AddBookmarkEnd() {
  return AddElement<CBookmarkEnd>("w:bookmarkEnd", false);
}

void CParagraph::AppendBookmarkEnd(const std::shared_ptr<CBookmarkEnd>& bookmark) {
  LinkChildInOrder(bookmark, false);
}

std::shared_ptr<COMath> CParagraph::AddOMath() { return AddElement<COMath>("m:oMath", false); }

void CParagraph::AppendOMath(const std::shared_ptr<COMath>& math) { LinkChildInOrder(math, false); }

std::shared_ptr<COMathPara> CParagraph::AddOMathPara() {
  return AddElement<COMathPara>("m:oMathPara", false);
}

void CParagraph::AppendOMathPara(const std::shared_ptr<COMathPara>& math) {
  LinkChildInOrder(math, false);
}

}  // namespace wml
