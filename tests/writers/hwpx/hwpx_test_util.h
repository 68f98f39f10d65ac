#pragma once

// Helpers of the HWPX writer tests: a writer opened on a scratch folder and
// saved into a file, and the checks every package must pass.

#include <memory>
#include <string>

#include "tests/writers/docx/docx_test_package.h"
#include "writers/hwpx/hwpx_writer.h"

namespace hwpx_test {

struct OpenedWriter {
  hwpx::CHwpxWriter* writer = nullptr;
  vantrel::testing::TestMemoryStream stream;
  std::unique_ptr<vantrel::testing::TestStreamHolder> holder;
  std::string output;
  ~OpenedWriter();
  // Saves into the stream and writes the bytes to `output`.
  bool Save();
};

// A writer opened on a fresh scratch folder with a stream set; its package
// goes to ScratchDir()/name.
std::unique_ptr<OpenedWriter> OpenWriter(const std::string& name);

// What unzip -t, the mimetype rule (first, stored), xmllint on every part
// and owpml_check.py find wrong with a package; empty when nothing.
std::string PackageProblems(const std::string& hwpx);

// The number of times `needle` occurs in `text`.
size_t Count(const std::string& text, const std::string& needle);

}  // namespace hwpx_test
