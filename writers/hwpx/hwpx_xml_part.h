#pragma once

// CHwpxXmlPart: an XML part of the HWPX package with its root element,
// appended to the part's document after the XML declaration.

#include <string>
#include <string_view>

#include "writers/hwpx/owpml/element.h"
#include "writers/ooxml/opc_part.h"

namespace hwpx {

class CHwpxXmlPart : public COpcPart {
 public:
  // A part saved as folder + name below the working folder, whose root is
  // a new element `rootName`; with `namespaces` the root first gets the ten
  // namespace declarations every package root carries.
  CHwpxXmlPart(std::wstring folder, std::wstring name, std::string_view rootName, bool namespaces);

  const owpml::CElement& GetRoot() const { return root_; }

 private:
  owpml::CElement root_;
};

}  // namespace hwpx
