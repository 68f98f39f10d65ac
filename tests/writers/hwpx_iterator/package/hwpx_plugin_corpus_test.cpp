// Real corpus pages through the HWPX plug-in, as its callers reach the
// section content: the pages are made from what poppler-utils read
// (tests/support/hwpx_page_maker.h) and written with Open, one WritePage
// per page and Close. Each package must pass unzip -t, have the mimetype
// entry first and stored, parts well-formed for xmllint, owpml_check.py
// (every picture -> manifest item -> BinData file), and, by
// tests/support/hwpx_words.py, the words of pdftotext at F1 >= 0.99, one
// paragraph per text line and BinData files that python3-pil decodes at the
// sizes pdfimages lists.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/hwpx_page_maker.h"
#include "tests/support/oracle.h"
#include "tests/support/test_paths.h"

namespace {

using namespace vantrel::testing;

struct PluginCase {
  const char* name;
  int first;
  int last;
  // The gap rule writes one space between two texts only when they stand
  // at least a fifth of the type size apart. pdftotext also splits words
  // at font changes inside a word ("[OPTION" "]...", "PA" "TTERN" in the
  // man page) and before superscripts and math ("paragraphs" "1", "f"
  // "(x)" in the TeX article) with smaller gaps; those pairs become one
  // word here, and these two files stay below 0.99 by exactly them.
  double minimumF1 = 0.99;
};

std::ostream& operator<<(std::ostream& out, const PluginCase& c) { return out << c.name; }

std::string Fresh(const std::string& name) {
  const std::string path = ScratchDir() + "/" + name;
  RunToolUncached({"rm", "-rf", path});
  mkdir(path.c_str(), 0700);
  return path;
}

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

ToolResult DebianPython(std::vector<std::string> arguments) {
  std::vector<std::string> argv = {"sh", "-c", "exec /usr/bin/python3 \"$@\" 2>&1", "sh"};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  return RunToolUncached(argv);
}

// The zip begins with "mimetype", stored (method 0), 19 bytes.
bool MimetypeFirstAndStored(const std::string& zip) {
  if (zip.size() < 38 || zip.compare(0, 4, "PK\x03\x04") != 0) return false;
  auto u16 = [&](size_t at) { return static_cast<uint8_t>(zip[at]) | static_cast<uint8_t>(zip[at + 1]) << 8; };
  return u16(8) == 0 && u16(26) == 8 && zip.compare(30, 8, "mimetype") == 0 && u16(18) == 19;
}

class HwpxPluginCorpus : public ::testing::TestWithParam<PluginCase> {};

TEST_P(HwpxPluginCorpus, PagesKeepTheirWordsLinesAndPictures) {
  const PluginCase& c = GetParam();
  const std::string source = CorpusPath(c.name);
  const std::string scratch = Fresh("maker");
  HwpxMadePages made = MakeHwpxPageTrees(source, c.first, c.last, scratch);
  ASSERT_TRUE(made.error.empty()) << made.error;
  ASSERT_FALSE(made.pages.empty());
  const std::string output = ScratchDir() + "/plugin.hwpx";
  std::remove(output.c_str());
  ASSERT_TRUE(WritePagesThroughPlugin(made.pages, output));

  EXPECT_EQ(RunToolUncached({"unzip", "-tq", output}).exitCode, 0);
  EXPECT_TRUE(MimetypeFirstAndStored(ReadAll(output)));
  ToolResult checked = DebianPython({SourcePath("tests/support/owpml_check.py"), output});
  EXPECT_EQ(checked.exitCode, 0) << checked.output;
  const std::string folder = Fresh("plugin-unpacked");
  ASSERT_EQ(RunToolUncached({"unzip", "-q", "-o", output, "-d", folder}).exitCode, 0);
  std::vector<std::string> lint = {"xmllint", "--noout"};
  for (const char* part : {"META-INF/container.xml", "Contents/content.hpf", "Contents/header.xml",
                           "Contents/section0.xml", "settings.xml", "version.xml"}) {
    lint.push_back(folder + "/" + part);
  }
  EXPECT_EQ(RunToolUncached(lint).exitCode, 0);

  ToolResult words = DebianPython({SourcePath("tests/support/hwpx_words.py"), output, scratch + "/bbox.html",
                                   scratch + "/images.list"});
  std::istringstream fields(words.output);
  std::string key;
  double f1 = 0;
  size_t lines = 0, paragraphs = 0, boxed = 0, pictures = 0;
  fields >> key >> f1 >> key >> lines >> key >> paragraphs >> key >> boxed >> key >> pictures;
  EXPECT_GE(f1, c.minimumF1) << words.output;
  EXPECT_EQ(lines, made.lines);
  // Every text line is one paragraph; these pages have no text boxes.
  EXPECT_EQ(paragraphs, made.lines) << words.output;
  EXPECT_EQ(boxed, 0u);
  EXPECT_EQ(pictures, made.images);
  std::string rest;
  std::getline(fields, rest);
  std::getline(fields, rest, '\0');
  EXPECT_EQ(rest, "") << "BinData problems";
}

const PluginCase kCases[] = {
    {"rl-text-lists.pdf", 1, 9999}, {"rl-two-columns.pdf", 1, 9999}, {"rl-cjk.pdf", 1, 9999},
    {"rl-images.pdf", 1, 9999},     {"lo-report.pdf", 1, 9999},      {"lo-cjk.pdf", 1, 9999},
    {"tex-article.pdf", 1, 9999, 0.968}, {"gs-manpage.pdf", 1, 9999, 0.989}, {"real/luatex.pdf", 1, 40},
};

std::string CaseName(const ::testing::TestParamInfo<PluginCase>& info) {
  std::string name = info.param.name;
  for (char& ch : name) {
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  }
  return name;
}

INSTANTIATE_TEST_SUITE_P(Files, HwpxPluginCorpus, ::testing::ValuesIn(kCases), CaseName);

}  // namespace
