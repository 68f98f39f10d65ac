#include "writers/docx/wml/web_settings.h"

#include "writers/docx/wml/part_namespaces.h"

namespace wml {

CWebSettings::CWebSettings(CXmlDocument* document, XmlNodeRecord* node) : CElement(document, node) {
  WriteNamespaces();
}

CWebSettings::CWebSettings(CXmlDocument* document) : CElement(document, "w:webSettings") {
  WriteNamespaces();
}

void CWebSettings::WriteNamespaces() { WritePartNamespaces(*this); }

}  // namespace wml
