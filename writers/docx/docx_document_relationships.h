#pragma once

// CDocxDocumentRelationships: the relationships of the main document part,
// "/word/_rels/document.xml.rels".

#include "writers/ooxml/opc_relationships.h"

class CDocxDocumentRelationships : public COpcRelationships {
 public:
  CDocxDocumentRelationships() : COpcRelationships(L"/word/", L"document.xml") {}
};
