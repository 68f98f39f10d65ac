#pragma once

// Helpers of the Pages writer tests: a writer opened on a scratch folder
// and saved into a file, its index.xml read back, and the checks every
// package must pass.

#include <memory>
#include <string>

#include "tests/writers/docx/docx_test_package.h"
#include "writers/pages/pages_writer.h"

namespace pages_test {

struct OpenedWriter {
  pages::CPagesWriter* writer = nullptr;
  vantrel::testing::TestMemoryStream stream;
  std::unique_ptr<vantrel::testing::TestStreamHolder> holder;
  std::string output;
  ~OpenedWriter();
  // Saves into the stream and writes the bytes to `output`.
  bool Save();
};

// A writer opened on `folder` (a fresh scratch folder when empty) with a
// stream set; its package goes to ScratchDir()/name.
std::unique_ptr<OpenedWriter> OpenWriter(const std::string& name, const std::string& folder = {});

// What unzip -t, xmllint on index.xml and pages_check.py (against `pdf`,
// or "-" with `pages` pages) find wrong with a package; empty when
// nothing.
std::string PackageProblems(const std::string& package, const std::string& pdf, int pages);

// The number of times `needle` occurs in `text`.
size_t Count(const std::string& text, const std::string& needle);

}  // namespace pages_test
