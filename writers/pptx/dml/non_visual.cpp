/*
 * Writes the identity of a drawing object (id, name, description, hidden state) and the text-box
 * flag of a shape, all as plain attributes on the wrapped or newly made element.
 */
#include "writers/pptx/dml/non_visual.h"

#include "writers/pptx/dml/element_access.h"
#include "writers/pptx/dml/extension_list.h"

namespace dml {

using namespace access;

CNonVisualDrawingProps::CNonVisualDrawingProps(CXmlDocument* document, XmlNodeRecord* node,
                                               uint64_t id, std::wstring_view name)
    : CXmlNode(document, node) {
  // The id goes before the name because attributes appear in the order they are written.
  SetId(id);
  SetName(name);
}

CNonVisualDrawingProps::CNonVisualDrawingProps(CXmlDocument* document,
                                               std::string_view elementName)
    : CXmlNode(NewElement(document, elementName)) {}

void CNonVisualDrawingProps::SetId(uint64_t value) { SetAttributeULong("id", value); }

void CNonVisualDrawingProps::SetName(std::wstring_view value) { SetAttributeW("name", value); }

void CNonVisualDrawingProps::SetDescr(std::wstring_view value) { SetAttributeW("descr", value); }

// Written as a word, "true" or "false", whereas SetTxBox below writes a digit; keep the two forms
// apart.
void CNonVisualDrawingProps::SetHidden(bool value) { SetAttributeBool("hidden", value); }

// Starts an empty extension list in place of an earlier one, so extensions added before are lost.
std::shared_ptr<COfficeArtExtensionList> CNonVisualDrawingProps::AddExtLst() {
  return Add<COfficeArtExtensionList>(*this, "a:extLst");
}

CNonVisualDrawingShapeProps::CNonVisualDrawingShapeProps(CXmlDocument* document)
    : CXmlNode(NewElement(document, "cNvSpPr")) {}

void CNonVisualDrawingShapeProps::SetTxBox(bool value) { SetAttributeDigit("txBox", value); }

}  // namespace dml
