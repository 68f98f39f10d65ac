#pragma once

#include "writers/ooxml/opc_relationships.h"

// The package relationships part, /_rels/.rels.
class COpcPackageRelationships : public COpcRelationships {
 public:
  COpcPackageRelationships();
};
