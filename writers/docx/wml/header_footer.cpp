#include "writers/docx/wml/header_footer.h"

#include "writers/ooxml/namespace_uris.h"

namespace wml {

CHeaderFooter::CHeaderFooter(CXmlDocument* document, bool footer)
    : CBlockContent(document, footer ? "w:ftr" : "w:hdr") {
  SetAttributeString("xmlns:mc", ooxml::ns::kMc);
  SetAttributeString("xmlns:o", ooxml::ns::kO);
  SetAttributeString("xmlns:r", ooxml::ns::kR);
  SetAttributeString("xmlns:m", ooxml::ns::kM);
  SetAttributeString("xmlns:v", ooxml::ns::kV);
  SetAttributeString("xmlns:wp", ooxml::ns::kWp);
  SetAttributeString("xmlns:w10", ooxml::ns::kW10);
  SetAttributeString("xmlns:w", ooxml::ns::kW);
  SetAttributeString("xmlns:wne", ooxml::ns::kWne);
}

}  // namespace wml
