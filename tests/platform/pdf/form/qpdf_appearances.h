#pragma once

// The form tests' reference appearances: a document's fields given their
// appearances by qpdf.

#include <string>

class CPdfiumDocument;

namespace form_test {

// `doc` saved with NeedAppearances set on its form and given its
// appearances by `qpdf --generate-appearances`: the path of qpdf's file, or
// empty (with the running test failed) when qpdf refuses.
std::string QpdfGeneratedAppearances(CPdfiumDocument* doc);

}  // namespace form_test
