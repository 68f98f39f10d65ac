#pragma once

// wml::CBookmarkStart and wml::CBookmarkEnd: the two ends of a bookmark,
// which share the id; in paragraphs, the body, text boxes, tables, rows
// and cells.

#include <cstdint>
#include <string>

#include "writers/docx/wml/element.h"

namespace wml {

class CBookmarkStart : public CElement {
 public:
  using CElement::CElement;

  void SetId(int32_t id);
  void SetName(const std::wstring& name);
  // w:displacedByCustomXml: 0 "next", 1 "prev", otherwise empty.
  void SetDisplacedByCustomXml(uint32_t side);
  void SetColFirst(int32_t column);
  void SetColLast(int32_t column);
};

class CBookmarkEnd : public CElement {
 public:
  using CElement::CElement;

  void SetId(int32_t id);
  void SetDisplacedByCustomXml(uint32_t side);
};

}  // namespace wml
