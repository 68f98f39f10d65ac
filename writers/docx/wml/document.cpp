/*
 * Creates the w:document root with its namespace declarations and manages the single w:body under
 * it. The constructor for a new root walks a fixed table and sets one attribute per entry, so
 * elements added below can use these prefixes without declaring them again.
 */
#include "writers/docx/wml/document.h"

#include "writers/docx/wml/body.h"
#include "writers/ooxml/namespace_uris.h"

namespace wml {

namespace {

struct Declaration {
  const char* name;
  const char* value;
};

// Table order is the order of the attributes in the output. Each prefix listed in mc:Ignorable
// must also be declared here, as w14, w15, w16se, w16cid and wp14 are; the xml prefix of xml:space
// is predefined and needs no entry.
constexpr Declaration kDeclarations[] = {
    {"xmlns:wpc", ooxml::ns::kWpc},     {"xmlns:cx", ooxml::ns::kCx},
    {"xmlns:cx1", ooxml::ns::kCx1},     {"xmlns:cx2", ooxml::ns::kCx2},
    {"xmlns:cx3", ooxml::ns::kCx3},     {"xmlns:cx4", ooxml::ns::kCx4},
    {"xmlns:cx5", ooxml::ns::kCx5},     {"xmlns:cx6", ooxml::ns::kCx6},
    {"xmlns:cx7", ooxml::ns::kCx7},     {"xmlns:cx8", ooxml::ns::kCx8},
    {"xmlns:mc", ooxml::ns::kMc},       {"xmlns:aink", ooxml::ns::kAink},
    {"xmlns:am3d", ooxml::ns::kAm3d},   {"xmlns:o", ooxml::ns::kO},
    {"xmlns:r", ooxml::ns::kR},         {"xmlns:m", ooxml::ns::kM},
    {"xmlns:v", ooxml::ns::kV},         {"xmlns:wp14", ooxml::ns::kWp14},
    {"xmlns:wp", ooxml::ns::kWp},       {"xmlns:w10", ooxml::ns::kW10},
    {"xmlns:w", ooxml::ns::kW},         {"xmlns:w14", ooxml::ns::kW14},
    {"xmlns:w15", ooxml::ns::kW15},     {"xmlns:w16cid", ooxml::ns::kW16cid},
    {"xmlns:w16se", ooxml::ns::kW16se}, {"xmlns:wpg", ooxml::ns::kWpg},
    {"xmlns:wpi", ooxml::ns::kWpi},     {"xmlns:wne", ooxml::ns::kWne},
    {"xmlns:wps", ooxml::ns::kWps},     {"mc:Ignorable", "w14 w15 w16se w16cid wp14"},
    {"xml:space", "preserve"},
};

}  // namespace

// Only this constructor writes the table; wrapping an existing node with an inherited one adds no
// attributes.
CDocument::CDocument(CXmlDocument* document) : CElement(document, "w:document") {
  for (const Declaration& d : kDeclarations) SetAttributeString(d.name, d.value);
}

std::shared_ptr<CBody> CDocument::AddBody() { return AddElement<CBody>("w:body", true); }

std::shared_ptr<CBody> CDocument::GetBody() const { return FindElement<CBody>("w:body"); }

void CDocument::SetBody(const std::shared_ptr<CBody>& body) { LinkChildInOrder(body, true); }

}  // namespace wml
