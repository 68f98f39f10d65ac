#pragma once

// Small tree operations the presentation parts and slide items share.

#include "writers/ooxml/xml_node.h"

// Makes `root` the only top-level element of `document`, after the XML
// declaration.
void AppendRootElement(CXmlDocument* document, const CXmlNode& root);

// Unlinks the element from its parent (it stays in the pool); nothing for
// a handle without node or a node without parent.
void DetachElement(const CXmlNode& element);
