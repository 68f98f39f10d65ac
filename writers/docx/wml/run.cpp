/*
 * Fills a w:r element with its properties and its pieces of content. Properties are a unique
 * child, while content pieces are added as repeatable children, so the order of those calls is the
 * order of the text in the document. Pieces with a structure of their own are returned as handles
 * to fill in, or linked from an element built elsewhere. Enumerated arguments are indexes that the
 * name functions turn into attribute words.
 */
#include "writers/docx/wml/run.h"

#include "writers/docx/wml/drawing.h"
#include "writers/docx/wml/enumerations.h"
#include "writers/docx/wml/object.h"
#include "writers/docx/wml/run_properties.h"
#include "writers/ooxml/xml_text.h"

namespace wml {

namespace {
// The defaults of w:br, which are not written.
constexpr uint32_t kClearNone = 2;
// Equal to kClearNone by coincidence: each is an index into its own list, all, left, none, right
// for clear and column, page, textWrapping for type.
constexpr uint32_t kTypeTextWrapping = 2;
}  // namespace

// The id is written as padded hexadecimal, so 0xA1B2C3 becomes "00A1B2C3".
void CRun::SetRsidRPr(uint32_t id) { SetAttributeLongHex("w:rsidRPr", id); }
void CRun::SetRsidDel(uint32_t id) { SetAttributeLongHex("w:rsidDel", id); }
void CRun::SetRsidR(uint32_t id) { SetAttributeLongHex("w:rsidR", id); }

// May be called after content has been added: the ordered insertion still puts w:rPr first.
std::shared_ptr<CRunProperties> CRun::AddRPr() { return AddElement<CRunProperties>("w:rPr", true); }
std::shared_ptr<CRunProperties> CRun::GetRPr() const {
  return FindElement<CRunProperties>("w:rPr");
}
void CRun::SetRPr(const std::shared_ptr<CRunProperties>& properties) {
  LinkChildInOrder(properties, true);
}

// AddBreak(2, 1) writes a w:br with just w:type "page"; AddBreak(2, 2) writes a bare w:br, an
// ordinary line break.
void CRun::AddBreak(uint32_t clear, uint32_t type) {
  XmlNodeRecord* node = AddChildInOrder("w:br", false);
  // Without a node there is nothing to put attributes on, so the break is dropped silently.
  if (!node) return;
  CXmlNode br(GetDocument(), node);
  if (clear != kClearNone) br.SetAttributeString("w:clear", BreakClearName(clear));
  if (type != kTypeTextWrapping) br.SetAttributeString("w:type", BreakTypeName(type));
}

void CRun::AddText(std::wstring_view text, bool preserve) {
  XmlNodeRecord* node = AddChildInOrder("w:t", false);
  if (!node) return;
  CXmlNode t(GetDocument(), node);
  // Without this attribute a reader may strip spaces at the ends of the text, joining words across
  // neighbouring runs.
  if (preserve) t.SetAttributeString("xml:space", "preserve");
  // Empty text leaves a w:t with no value; the element itself is still written.
  if (!text.empty()) t.SetValue(WideToXmlUtf8(text));
}

// Holds field code text inside a deletion. Unlike AddText, the caller gives the xml:space value
// itself instead of a flag.
void CRun::AddDelInstrText(std::wstring_view text, std::string_view space) {
  XmlNodeRecord* node = AddChildInOrder("w:delInstrText", false);
  if (!node) return;
  CXmlNode t(GetDocument(), node);
  if (!space.empty()) t.SetAttributeString("xml:space", space);
  if (!text.empty()) t.SetValue(WideToXmlUtf8(text));
}

// Common path of the pieces that carry no attributes. They may repeat, so two AddTab calls give
// two tabs.
void CRun::AddEmpty(std::string_view name) { AddChildInOrder(name, false); }
void CRun::AddNoBreakHyphen() { AddEmpty("w:noBreakHyphen"); }
void CRun::AddSoftHyphen() { AddEmpty("w:softHyphen"); }
void CRun::AddDayShort() { AddEmpty("w:dayShort"); }
void CRun::AddYearShort() { AddEmpty("w:yearShort"); }
void CRun::AddDayLong() { AddEmpty("w:dayLong"); }
void CRun::AddYearLong() { AddEmpty("w:yearLong"); }
void CRun::AddAnnotationRef() { AddEmpty("w:annotationRef"); }
void CRun::AddSeparator() { AddEmpty("w:separator"); }
void CRun::AddContinuationSeparator() { AddEmpty("w:continuationSeparator"); }
void CRun::AddPgNum() { AddEmpty("w:pgNum"); }
void CRun::AddCr() { AddEmpty("w:cr"); }
void CRun::AddTab() { AddEmpty("w:tab"); }

// The code is hexadecimal and belongs to the given font: 0xF0B7 is written "F0B7", and 0x41 is
// padded to "0041".
void CRun::AddSym(uint32_t character, const std::wstring& font) {
  CXmlNode sym(GetDocument(), AddChildInOrder("w:sym", false));
  sym.SetAttributeShortHex("w:char", character);
  sym.SetAttributeW("w:font", font);
}

std::shared_ptr<CObject> CRun::AddObject() { return AddElement<CObject>("w:object", false); }
void CRun::AppendObject(const std::shared_ptr<CObject>& object) { LinkChildInOrder(object, false); }

// The id must match the w:id of a comment in the comments part.
void CRun::AddCommentReference(int32_t id) {
  CXmlNode(GetDocument(), AddChildInOrder("w:commentReference", false)).SetAttributeInt("w:id", id);
}

std::shared_ptr<CDrawing> CRun::AddDrawing() { return AddElement<CDrawing>("w:drawing", false); }
void CRun::AppendDrawing(const std::shared_ptr<CDrawing>& drawing) {
  LinkChildInOrder(drawing, false);
}

std::shared_ptr<CXmlNode> CRun::AddAlternateContent() {
  return AddElement<CXmlNode>("mc:AlternateContent", false);
}
// Links content built beforehand; repeats are allowed, so earlier blocks stay.
void CRun::AppendAlternateContent(const std::shared_ptr<CXmlNode>& content) {
  LinkChildInOrder(content, false);
}

void CRun::AddPtab(uint32_t alignment, uint32_t leader, uint32_t relativeTo) {
  CXmlNode ptab(GetDocument(), AddChildInOrder("w:ptab", false));
  ptab.SetAttributeString("w:alignment", PTabAlignmentName(alignment));
  ptab.SetAttributeString("w:leader", PTabLeaderName(leader));
  ptab.SetAttributeString("w:relativeTo", PTabRelativeToName(relativeTo));
}

}  // namespace wml
