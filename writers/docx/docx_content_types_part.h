#pragma once

// CDocxContentTypesPart: the "[Content_Types].xml" of a Word package.

#include "writers/ooxml/opc_content_types_part.h"

class CDocxContentTypesPart : public COpcContentTypesPart {
 public:
  using COpcContentTypesPart::COpcContentTypesPart;
};
