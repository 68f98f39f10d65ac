// Every corpus file converted to HWPX by the example host, as a user
// converts it, with TMPDIR set to a fresh folder. Through --engine
// iterator and through the default route the package passes unzip -t,
// the mimetype entry first, stored and 19 bytes, and every part is
// well-formed for xmllint; the iterator's package holds one page per
// source page (counted by qpdf, or mutool where qpdf gives up) at the
// source's size, with the source's title and author.
// "--format none" converts and leaves nothing; wrong passwords and files
// beyond repair give their conversion codes and no file;
// tests/support/owpml_check.py finds broken packages.

#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <tinyxml.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/host_corpus_conversion.h"
#include "tests/support/oracle.h"
#include "tests/support/test_paths.h"
#include "writers/hwpx_iterator/header/head_element.h"
#include "writers/hwpx_iterator/model/hwpx_node.h"
#include "writers/hwpx_iterator/model/hwpx_node_factory.h"
#include "writers/hwpx_iterator/section/section_builder.h"

namespace {

using namespace vantrel::testing;
using hwpx_iterator::CHwpxNode;

// Debian's python3 (the one on PATH may lack python3-lxml) with `arguments`.
ToolResult DebianPython(std::vector<std::string> arguments) {
  std::vector<std::string> argv = {"sh", "-c", "exec /usr/bin/python3 \"$@\" 2>&1", "sh"};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  return RunToolUncached(argv);
}

std::vector<std::string> Entries(const std::string& folder) { return FolderEntries(folder); }

std::string FreshFolder(const std::string& name) {
  const std::string path = ScratchDir() + "/" + name;
  mkdir(path.c_str(), 0700);
  return path;
}

uint32_t Le(const std::vector<uint8_t>& bytes, size_t at, int size) {
  uint32_t value = 0;
  for (int i = size - 1; i >= 0; --i) value = value << 8 | bytes[at + static_cast<size_t>(i)];
  return value;
}

// The zip's first local entry: "mimetype", stored, 19 bytes of
// "application/hwp+zip".
std::string MimetypeProblem(const std::vector<uint8_t>& zip) {
  if (zip.size() < 30 || Le(zip, 0, 4) != 0x04034b50) return "no local entry first";
  const uint32_t nameLength = Le(zip, 26, 2);
  const uint32_t extraLength = Le(zip, 28, 2);
  if (zip.size() < 30 + nameLength + extraLength + 19) return "short zip";
  const std::string name(zip.begin() + 30, zip.begin() + 30 + nameLength);
  if (name != "mimetype") return "first entry " + name;
  if (Le(zip, 8, 2) != 0) return "mimetype compressed with method " + std::to_string(Le(zip, 8, 2));
  if (Le(zip, 18, 4) != 19 || Le(zip, 22, 4) != 19) return "mimetype not 19 bytes";
  const auto data = zip.begin() + 30 + nameLength + extraLength;
  if (std::string(data, data + 19) != "application/hwp+zip") return "mimetype text";
  return "";
}

int PageCount(const std::string& pdf, const std::string& password) {
  std::vector<std::string> qpdf = {"qpdf", "--show-npages"};
  if (!password.empty()) qpdf.push_back("--password=" + password);
  qpdf.push_back(pdf);
  ToolResult shown = RunTool(qpdf);
  if (shown.exitCode == 0) return std::atoi(shown.output.c_str());
  std::vector<std::string> mutool = {"mutool", "info"};
  if (!password.empty()) mutool.insert(mutool.end(), {"-p", password});
  mutool.push_back(pdf);
  const std::string info = RunTool(mutool).output;
  const size_t at = info.find("Pages:");
  return at == std::string::npos ? -1 : std::atoi(info.c_str() + at + 6);
}

struct CorpusFile {
  std::string name;      // path under the corpus folder
  std::string password;  // given with --password
};

// Files that do not load, with the conversion code the host names.
struct Refused {
  const char* name;
  const char* password;
  int code;
};
const Refused kRefused[] = {
    {"dmg-empty.pdf", "", 4},
    {"dmg-not-a-pdf.pdf", "", 4},
    {"dmg-truncated.pdf", "", 4},
    {"enc-aes-128.pdf", "wrong", 15},
    {"enc-aes-256-owneronly.pdf", "user", 15},
    {"enc-rc4-128-owneronly.pdf", "user", 15},
};

bool IsRefused(const std::string& name) {
  for (const Refused& refused : kRefused)
    if (name == refused.name && refused.password[0] == '\0') return true;
  return false;
}

void PrintTo(const CorpusFile& file, std::ostream* out) { *out << file.name; }

std::vector<CorpusFile> CorpusFiles() {
  std::vector<CorpusFile> files;
  for (const std::string& name : CorpusPdfNames()) {
    if (IsRefused(name)) continue;
    const bool userPassword = name.rfind("enc-", 0) == 0 && name.find("owneronly") == std::string::npos;
    files.push_back({name, userPassword ? "user" : ""});
  }
  for (const std::string& name : Entries(CorpusPath("real")))
    if (name.size() > 4 && name.compare(name.size() - 4, 4, ".pdf") == 0) files.push_back({"real/" + name, ""});
  return files;
}

class HwpxCorpus : public ::testing::TestWithParam<CorpusFile> {
 protected:
  static void SetUpTestSuite() {
    hwpx_iterator::RegisterHwpxHeaderNodes();
    hwpx_iterator::RegisterHwpxSectionNodes();
  }
};

// Checks the zip rules of the package at `output` and that its parts are
// well-formed.
void ExpectSoundPackage(const std::string& output) {
  EXPECT_EQ(RunToolUncached({"unzip", "-tq", output}).exitCode, 0);
  EXPECT_EQ(MimetypeProblem(ReadFileBytes(output)), "");
  const std::string folder = FreshFolder("unpacked");
  ASSERT_EQ(RunToolUncached({"unzip", "-q", "-o", output, "-d", folder}).exitCode, 0);
  const std::vector<std::string> parts = {"META-INF/container.xml", "Contents/content.hpf", "Contents/header.xml",
                                          "Contents/section0.xml", "settings.xml", "version.xml"};
  std::vector<std::string> lint = {"xmllint", "--noout"};
  for (const std::string& part : parts) lint.push_back(folder + "/" + part);
  EXPECT_EQ(RunToolUncached(lint).exitCode, 0);
}

// The reading side of the document iterator lays every page out, so the
// package through it holds each source page, leaving nothing in TMPDIR;
// the default route's package keeps the same rules.
TEST_P(HwpxCorpus, BothRoutesWriteEveryPage) {
  const CorpusFile& file = GetParam();
  const std::string source = CorpusPath(file.name);
  const std::string tmpdir = FreshFolder("tmp");
  const std::string output = ScratchDir() + "/out.hwpx";
  unlink(output.c_str());
  std::vector<std::string> arguments = {"convert", "--quiet", source, output, "--engine", "iterator"};
  if (!file.password.empty()) arguments.insert(arguments.end(), {"--password", file.password});
  ToolResult converted = RunHostWithTmpdir(tmpdir, arguments);
  ASSERT_EQ(converted.exitCode, 0) << converted.output;
  EXPECT_EQ(Entries(tmpdir), std::vector<std::string>{});
  ExpectSoundPackage(output);
  const int pages = PageCount(source, file.password);
  ASSERT_GT(pages, 0);
  // pdfinfo needs the password, and reads no document information from
  // the damaged files that the library repairs.
  if (file.password.empty() && file.name.rfind("dmg-", 0) != 0) {
    ToolResult pagesCheck = DebianPython({SourcePath("tests/writers/hwpx/pages_check.py"), source, output, "0"});
    EXPECT_EQ(pagesCheck.exitCode, 0) << pagesCheck.output;
    EXPECT_NE(pagesCheck.output.find("pages " + std::to_string(pages)), std::string::npos) << pagesCheck.output;
  }
  unlink(output.c_str());

  // The route that writes the pages: its package keeps the zip rules and
  // every part is well-formed.
  std::vector<std::string> direct = {"convert", source, output};
  if (!file.password.empty()) direct.insert(direct.end(), {"--password", file.password});
  ToolResult written = RunHostWithTmpdir(tmpdir, direct);
  ASSERT_EQ(written.exitCode, 0) << written.output;
  EXPECT_EQ(Entries(tmpdir), std::vector<std::string>{});
  ExpectSoundPackage(output);
}

TEST_P(HwpxCorpus, FormatNoneConvertsAndLeavesNothing) {
  const CorpusFile& file = GetParam();
  const std::string tmpdir = FreshFolder("tmp-none");
  const std::string folder = FreshFolder("out-none");
  std::vector<std::string> arguments = {"convert", CorpusPath(file.name), folder + "/none.hwpx", "--format", "none"};
  if (!file.password.empty()) arguments.insert(arguments.end(), {"--password", file.password});
  ToolResult converted = RunHostWithTmpdir(tmpdir, arguments);
  EXPECT_EQ(converted.exitCode, 0) << converted.output;
  EXPECT_EQ(Entries(folder), std::vector<std::string>{});
  EXPECT_EQ(Entries(tmpdir), std::vector<std::string>{});
}

std::string CaseName(const ::testing::TestParamInfo<CorpusFile>& info) {
  std::string name;
  for (char c : info.param.name) name.push_back(std::isalnum(static_cast<unsigned char>(c)) ? c : '_');
  return name;
}

INSTANTIATE_TEST_SUITE_P(Files, HwpxCorpus, ::testing::ValuesIn(CorpusFiles()), CaseName);

TEST(HwpxCorpusRefused, WrongPasswordsAndBrokenFilesGiveTheirCodesAndNoFile) {
  for (const Refused& refused : kRefused) {
    SCOPED_TRACE(refused.name);
    const std::string tmpdir = FreshFolder(std::string("tmp-") + refused.name);
    const std::string folder = FreshFolder(std::string("out-") + refused.name);
    for (const char* format : {"hwpx", "none"}) {
      // --verbose: the host's sentence is followed by the library's code.
      std::vector<std::string> arguments = {"convert", CorpusPath(refused.name), folder + "/out.hwpx", "--format",
                                            format, "--engine", "iterator", "--verbose"};
      if (refused.password[0]) arguments.insert(arguments.end(), {"--password", refused.password});
      ToolResult converted = RunHostWithTmpdir(tmpdir, arguments);
      EXPECT_NE(converted.exitCode, 0) << converted.output;
      // An empty file gets the one sentence every route gives it; the
      // others the driver's error code.
      const std::string expected = std::string(refused.name) == "dmg-empty.pdf"
                                       ? std::string("the file is empty")
                                       : "conversion error " + std::to_string(refused.code) + ":";
      EXPECT_NE(converted.output.find(expected), std::string::npos) << converted.output;
      EXPECT_EQ(Entries(folder), std::vector<std::string>{});
      EXPECT_EQ(Entries(tmpdir), std::vector<std::string>{});
    }
  }
}

// The checker finds the faults it is there for: a wrong item count, a
// reference to nothing, a part the manifest names but the zip lacks.
TEST(HwpxCorpusRefused, TheStructureCheckFindsBrokenPackages) {
  const std::string tmpdir = FreshFolder("tmp-check");
  const std::string output = ScratchDir() + "/good.hwpx";
  ASSERT_EQ(RunHostWithTmpdir(tmpdir, {"convert", "--force", CorpusPath("rl-links-outline.pdf"), output}).exitCode, 0);
  struct Break {
    const char* part;
    const char* from;
    const char* to;
    const char* found;
  };
  const Break breaks[] = {
      {"Contents/header.xml", "<hh:borderFills itemCnt=\"2\"", "<hh:borderFills itemCnt=\"3\"", "itemCnt 3"},
      {"Contents/section0.xml", "charPrIDRef=\"4\"", "charPrIDRef=\"77\"", "charPrIDRef 77"},
      {"Contents/header.xml", "borderFillIDRef=\"2\"", "borderFillIDRef=\"9\"", "borderFillIDRef 9"},
      {"settings.xml", "", "", "settings.xml missing"},
  };
  for (const Break& b : breaks) {
    SCOPED_TRACE(b.found);
    const std::string broken = ScratchDir() + "/broken.hwpx";
    ToolResult made = DebianPython(
        {"-c",
         "import sys, zipfile\n"
         "src, out, part, old, new = sys.argv[1:]\n"
         "with zipfile.ZipFile(src) as z, zipfile.ZipFile(out, 'w') as w:\n"
         "    for name in z.namelist():\n"
         "        data = z.read(name)\n"
         "        if name == part and not old: continue\n"
         "        if name == part: data = data.replace(old.encode(), new.encode(), 1)\n"
         "        w.writestr(name, data)\n",
         output, broken, b.part, b.from, b.to});
    ASSERT_EQ(made.exitCode, 0);
    ToolResult checked = DebianPython({SourcePath("tests/support/owpml_check.py"), broken});
    EXPECT_EQ(checked.exitCode, 1);
    EXPECT_NE(checked.output.find(b.found), std::string::npos) << checked.output;
  }
}

}  // namespace
