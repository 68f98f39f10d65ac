#pragma once

// Checks WordprocessingML parts against the child sequences of ECMA-376
// Part 1 (wml.xsd): for every element of a listed type, each child element
// must stand at a place of its parent's sequence no earlier than the place
// of the child before it, and must be one the sequence allows. The
// sequences are transcribed here from the schema, apart from the writers'
// own tables, so that the writers' output is checked against the standard.

#include <string>
#include <vector>

namespace vantrel::testing {

// The parents whose children are checked (qualified names such as "w:pPr").
const std::vector<std::string>& WmlCheckedParents();

// Every violation in the XML text `xml`, as "parent/child: ..." messages;
// empty when the text keeps every sequence. A text that does not parse
// gives one message saying so.
std::vector<std::string> CheckWmlOrder(const std::string& xml);

}  // namespace vantrel::testing
