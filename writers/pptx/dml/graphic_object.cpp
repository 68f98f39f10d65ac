/*
 * Fills the "a:graphic" container that carries a picture, a word-processing shape or a table, and
 * writes the lock flags of drawing objects. The typed adders reach "a:graphicData", set its "uri"
 * to the namespace of the content, then add the content itself. The generic route places a
 * ready-made element and leaves "uri" to the caller.
 */
#include "writers/pptx/dml/graphic_object.h"

#include "writers/ooxml/namespace_uris.h"
#include "writers/pptx/dml/element_access.h"
#include "writers/pptx/dml/picture.h"
#include "writers/pptx/dml/table.h"

namespace dml {

using namespace access;

// --- CGraphicalObject

CGraphicalObject::CGraphicalObject(CXmlDocument* document, XmlNodeRecord* node)
    : CXmlNode(document, node) {
  SetAttributeString("xmlns:a", ooxml::ns::kA);
}

CGraphicalObject::CGraphicalObject(CXmlDocument* document)
    : CXmlNode(NewElement(document, "graphic")) {
  SetAttributeString("xmlns:a", ooxml::ns::kA);
}

std::shared_ptr<CXmlNode> CGraphicalObject::GetOrAddGraphicData() {
  return GetOrAdd(*this, "a:graphicData");
}

// Does not write "uri". A caller using this route sets it on the element from GetOrAddGraphicData,
// since readers choose how to interpret the content by that attribute.
void CGraphicalObject::SetGraphicDataContent(const std::shared_ptr<CXmlNode>& content) {
  CXmlNode data = GetOrAddHandle(*this, "a:graphicData");
  Attach(data, content, true);
}

// The "uri" and the child belong together. Adding replaces an earlier "pic:pic" but not content of
// another kind, so use one object for one kind of content.
std::shared_ptr<CPicture> CGraphicalObject::AddPic() {
  CXmlNode data = GetOrAddHandle(*this, "a:graphicData");
  data.SetAttributeString("uri", ooxml::ns::kPic);
  return Add<CPicture>(data, "pic:pic");
}

std::shared_ptr<CXmlNode> CGraphicalObject::AddWsp() {
  CXmlNode data = GetOrAddHandle(*this, "a:graphicData");
  data.SetAttributeString("uri", ooxml::ns::kWps);
  return Add(data, "wps:wsp");
}

std::shared_ptr<CTable> CGraphicalObject::AddTable() {
  CXmlNode data = GetOrAddHandle(*this, "a:graphicData");
  data.SetAttributeString("uri", ooxml::ns::kDrawingTable);
  return Add<CTable>(data, "a:tbl");
}

// The lookup goes through get-or-add, so asking an object without "a:graphicData" creates that
// element, with no "uri" yet. This is why the method is not const.
std::shared_ptr<CTable> CGraphicalObject::FindTable() {
  return Find<CTable>(GetOrAddHandle(*this, "a:graphicData"), "a:tbl");
}

// --- CLocking

CLocking::CLocking(CXmlDocument* document, std::string_view elementName)
    : CXmlNode(NewElement(document, elementName)) {}

// As with the other flags here, false writes an explicit "0"; it does not remove the attribute.
void CLocking::SetNoAdjustHandles(bool value) { SetAttributeDigit("noAdjustHandles", value); }

void CLocking::SetNoChangeArrowheads(bool value) {
  SetAttributeDigit("noChangeArrowheads", value);
}

void CLocking::SetNoChangeAspect(bool value) { SetAttributeDigit("noChangeAspect", value); }

void CLocking::SetNoChangeShapeType(bool value) {
  SetAttributeDigit("noChangeShapeType", value);
}

void CLocking::SetNoCrop(bool value) { SetAttributeDigit("noCrop", value); }

void CLocking::SetNoEditPoints(bool value) { SetAttributeDigit("noEditPoints", value); }

// Forbids grouping the object with others, a flag often set on the frame of a table.
void CLocking::SetNoGrp(bool value) { SetAttributeDigit("noGrp", value); }

void CLocking::SetNoMove(bool value) { SetAttributeDigit("noMove", value); }

void CLocking::SetNoResize(bool value) { SetAttributeDigit("noResize", value); }

void CLocking::SetNoRot(bool value) { SetAttributeDigit("noRot", value); }

void CLocking::SetNoSelect(bool value) { SetAttributeDigit("noSelect", value); }

void CLocking::SetNoTextEdit(bool value) { SetAttributeDigit("noTextEdit", value); }

}  // namespace dml
