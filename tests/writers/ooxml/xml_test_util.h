#pragma once

// Small helpers of the XML tests: printing a node or document to a string,
// and asking xmllint whether a text is well-formed XML.

#include <string>
#include <vector>

#include "writers/ooxml/xml_document.h"

namespace vantrel::testing {

// The printed form of `node` (the document node prints the whole document).
std::string PrintToString(const XmlNodeRecord* node);

// The same on one line: every tab and line feed of the print removed.
std::string PrintToLine(const XmlNodeRecord* node);

// xmllint --noout on `text` written to a scratch file; its exit code and
// messages for failure reports.
struct XmllintResult {
  int exitCode = -1;
  std::string messages;
};
XmllintResult CheckWellFormed(const std::string& text, const std::string& fileName = "part.xml");

// Every byte value 0 to 255 once, in order.
std::string AllByteValues();

}  // namespace vantrel::testing
