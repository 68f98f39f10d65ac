#pragma once

#include <string>

namespace settings_test {

// xmllint's messages for the document, empty when it is well-formed and
// valid against settings.xsd (the documents as this library writes them).
std::string XmllintMessages(const std::string& document);

}  // namespace settings_test
