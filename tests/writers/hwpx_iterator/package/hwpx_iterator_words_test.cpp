// Words of a small page through --engine iterator, as a user converts it:
// a heading drawn twice a third of a point apart (simulated bold) keeps
// its text once, next to the page's plain line.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "tests/platform/pdf/parser/test_pdf_builder.h"
#include "tests/support/oracle.h"
#include "tests/support/test_paths.h"

namespace {

using namespace vantrel::testing;

// Counts matches that do not overlap, stepping past each one. The word must not be empty, or the
// search would never advance.
size_t Count(const std::string& text, const std::string& word) {
  size_t count = 0;
  for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + word.size())) ++count;
  return count;
}

TEST(HwpxIteratorWords, TextDrawnTwiceIsWrittenOnce) {
  const std::string content =
      "BT /F1 16 Tf 72 700 Td (Quarterly) Tj ET BT /F1 16 Tf 72.3 700.1 Td (Quarterly) Tj ET\n"
      "BT /F1 11 Tf 72 660 Td (plain body line) Tj ET\n";
  // The references fit objects numbered from 1 in list order: font 3, page 4, content 5. /Length
  // is taken from the content itself, so the text can change without breaking the stream.
  const std::string pdf = parser_test::BuildPdf({
      "<< /Type /Catalog /Pages 2 0 R >>",
      "<< /Type /Pages /Kids [4 0 R] /Count 1 >>",
      "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>",
      "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources << /Font << /F1 3 0 R >> >> "
      "/Contents 5 0 R >>",
      "<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content + "endstream",
  }).bytes;
  const std::string dir = ScratchDir();
  const std::string source = dir + "/drawn-twice.pdf";
  const std::string output = dir + "/drawn-twice.hwpx";
  std::ofstream(source, std::ios::binary) << pdf;
  // A package left by an earlier run must not pass for this run's result.
  std::remove(output.c_str());
  // The second sh fills $0, and 2>&1 puts error text into run.output for the failure message.
  ToolResult run = RunToolUncached({"sh", "-c", "\"$@\" 2>&1", "sh", BinaryDir() + "/bin/vantrel", "convert", "--quiet",
                                    source, output, "--engine", "iterator"});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const std::string section = RunToolUncached({"unzip", "-p", output, "Contents/section0.xml"}).output;
  // Two would mean both drawings were kept; none, that the heading was lost or its word split in
  // the XML.
  EXPECT_EQ(Count(section, "Quarterly"), 1u) << section;
  EXPECT_EQ(Count(section, "plain"), 1u) << section;
}

}  // namespace
