#pragma once

// The reference readers' view of damaged bytes: the page counts qpdf,
// poppler (pdfinfo) and mutool (mutool info) give, 0 when they do not
// open the file. Answers are cached by the bytes, like every oracle's.

#include <string>

namespace recoverytest {

// Writes `bytes` to the scratch folder under `name`; the path.
std::string WriteMutant(const std::string& name, const std::string& bytes);

int QpdfPages(const std::string& path, const std::string& password = "");
int PopplerPages(const std::string& path, const std::string& password = "");
int MutoolPages(const std::string& path, const std::string& password = "");

}  // namespace recoverytest
