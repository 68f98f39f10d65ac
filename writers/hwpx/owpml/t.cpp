#include "writers/hwpx/owpml/t.h"

#include <string>

#include "writers/ooxml/xml_text.h"

namespace hwpx::owpml {

void CT::SetText(std::wstring_view text) const {
  CXmlNode node = GetNode();
  node.AppendText(WideToXmlUtf8(text));
}

}  // namespace hwpx::owpml
