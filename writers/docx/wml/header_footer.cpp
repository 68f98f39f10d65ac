/*
 * Builds a header or footer root, choosing its tag by one flag, and declares its namespaces at
 * once.
 */
#include "writers/docx/wml/header_footer.h"

#include "writers/docx/wml/part_namespaces.h"

namespace wml {

CHeaderFooter::CHeaderFooter(CXmlDocument* document, bool footer)
    : CBlockContent(document, footer ? "w:ftr" : "w:hdr") {
  WriteStoryPartNamespaces(*this, "xmlns:mc");
}

}  // namespace wml
