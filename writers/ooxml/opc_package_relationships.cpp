/*
 * An empty owner name leaves just ".rels" in folder "/_rels/".
 */
#include "writers/ooxml/opc_package_relationships.h"

COpcPackageRelationships::COpcPackageRelationships() : COpcRelationships(L"/", L"") {}
