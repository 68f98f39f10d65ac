// Real conversions through the example host: page counts against qpdf,
// whole-page images against pdftoppm, progress, the staged output on
// success, failure and Ctrl-C, and engine mode 1 on the scripted SDK
// beside a copied host.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

#include "platform/image/image_codec.h"
#include "platform/image/pixel_image.h"
#include "tests/tools/run_program.h"
#include "tests/support/oracle.h"
#include "tests/support/raster_compare.h"
#include "tests/support/test_paths.h"

namespace {

using vantrel::testing::HostTool;
using vantrel::testing::CorpusPath;
using vantrel::testing::ProgramOptions;
using vantrel::testing::RunProgram;
using vantrel::testing::ScratchDir;

// Runs the host's convert, info and save commands as child processes, then looks at exit codes,
// printed text and the files that are left. References come from other tools, and from a
// one-thread run in the thread test. Tests about leftovers make a tmp folder inside their scratch
// folder and pass it as TMPDIR, so that List over both shows a stray file. The runs whose
// percentages are read have the terminal option set, and so do the interrupted ones, which wait
// for a percent sign.
bool Exists(const std::string& path) {
  struct stat status {};
  // lstat does not follow links, so a dangling link left under the name counts as existing.
  return lstat(path.c_str(), &status) == 0;
}

// The names in a folder, sorted.
std::vector<std::string> List(const std::string& folder) {
  // With -A the listing includes names that start with a dot, so a hidden staged file shows up
  // too; ls itself does the sorting.
  auto result = vantrel::testing::RunToolUncached({"ls", "-A", folder});
  std::vector<std::string> names;
  std::istringstream lines(result.output);
  std::string line;
  while (std::getline(lines, line)) names.push_back(line);
  return names;
}

bool IsEncryptedWithUserPassword(const std::string& name) {
  // Files with owneronly in the name open without a password, so they are left out:
  // enc-aes-128.pdf gives true, a name without the enc- prefix false.
  return name.rfind("enc-", 0) == 0 && name.find("owneronly") == std::string::npos;
}

// The percentages of the host's progress line, in order.
std::vector<double> Percentages(const std::string& output) {
  std::vector<double> values;
  size_t at = 0;
  while ((at = output.find('\r', at)) != std::string::npos) {
    // Steps past the carriage return, or the next search would find the same one again.
    ++at;
    char* end = nullptr;
    double value = std::strtod(output.c_str() + at, &end);
    // Only a number directly followed by a percent sign counts. From "\r12%\r57%" come 12 and 57;
    // text after a carriage return that is no number leaves end at its start and is dropped.
    if (end && *end == '%') values.push_back(value);
  }
  return values;
}

vantrel::testing::RgbImage DecodePng(const std::string& path) {
  image::PixelImage decoded;
  vantrel::testing::RgbImage rgb;
  // A file that does not load gives an image without pixels rather than a failure here, so the
  // caller has to judge the result.
  if (image::Load(path, image::ImageFormat::kPng, &decoded) != image::Status::kOk) return rgb;
  rgb.width = decoded.Width();
  rgb.height = decoded.Height();
  for (int y = 0; y < decoded.Height(); ++y) {
    for (int x = 0; x < decoded.Width(); ++x) {
      image::Color c = decoded.GetPixelColor(x, y, false);
      rgb.rgb.insert(rgb.rgb.end(), {c.r, c.g, c.b});
    }
  }
  return rgb;
}

// The "fi" of "confidential" in gs-pdfa2.pdf has a text map target of
// U+6600 U+6900, the letters with each UTF-16 unit's bytes swapped. pdftotext
// prints that target as it stands (CJK characters); the host reads it as the
// letters, so the word can be searched. lo-report.pdf, from the same kind of
// producer, has the word without the ligature and keeps it.
TEST(HostConversion, ByteSwappedLigaturesReadAsTheirLetters) {
  const std::string swapped = "\xE6\x98\x80\xE6\xA4\x80";  // U+6600 U+6900 in UTF-8
  auto reference = vantrel::testing::RunTool({"pdftotext", "-enc", "UTF-8", CorpusPath("gs-pdfa2.pdf"), "-"});
  ASSERT_EQ(reference.exitCode, 0);
  // Proves that the fixture really holds the swapped letters; without this the checks for their
  // absence would say nothing.
  EXPECT_NE(reference.output.find("con" + swapped + "dential"), std::string::npos);

  const std::string scratch = ScratchDir();
  for (const char* name : {"gs-pdfa2", "lo-report"}) {
    const std::string txt = scratch + "/" + name + ".txt";
    const std::string docx = scratch + "/" + name + ".docx";
    for (const std::string& output : {txt, docx}) {
      auto run = RunProgram({HostTool(), "convert", CorpusPath(std::string(name) + ".pdf"), output, "--quiet"});
      ASSERT_EQ(run.exitCode, 0) << name << ": " << run.output;
    }
    auto text = vantrel::testing::RunToolUncached({"cat", txt});
    EXPECT_NE(text.output.find("Annual report - confidential"), std::string::npos) << name;
    // Each swapped character is looked for alone, so a word put right only by half fails too.
    EXPECT_EQ(text.output.find("\xE6\x98\x80"), std::string::npos) << name;  // U+6600
    EXPECT_EQ(text.output.find("\xE6\xA4\x80"), std::string::npos) << name;  // U+6900
    // In the DOCX the line stands in the page header, which is a separate part of the archive.
    auto header = vantrel::testing::RunToolUncached({"unzip", "-p", docx, "word/header1.xml"});
    EXPECT_NE(header.output.find("confidential"), std::string::npos) << name;
    EXPECT_EQ(header.output.find(swapped), std::string::npos) << name;
  }
}

TEST(HostConversion, InfoCountsThePagesQpdfCounts) {
  for (const std::string& name : vantrel::testing::CorpusPdfNames()) {
    if (name.rfind("dmg-", 0) == 0) continue;
    SCOPED_TRACE(name);
    std::string password = IsEncryptedWithUserPassword(name) ? "user" : "";
    std::vector<std::string> argv = {HostTool(), "info", CorpusPath(name)};
    if (!password.empty()) argv.insert(argv.end(), {"--password", password});
    auto result = RunProgram(argv);
    ASSERT_EQ(result.exitCode, 0) << result.output;
    std::vector<std::string> qpdf = {"qpdf"};
    if (!password.empty()) qpdf.push_back("--password=" + password);
    qpdf.insert(qpdf.end(), {"--show-npages", CorpusPath(name)});
    std::string pages = vantrel::testing::RunTool(qpdf).output;
    EXPECT_NE(result.output.find("pages: " + pages), std::string::npos) << result.output;
  }
}

// `info` names the encryption method and the permissions as qpdf reads
// them from the file: the encrypted corpus files, and a copy saved with
// low-resolution printing, form filling and no copying.
TEST(HostConversion, InfoReportsEncryptionAndPermissionsAsQpdfReadsThem) {
  const std::string restricted = ScratchDir() + "/restricted.pdf";
  // The lines expected further down follow from these options: --encrypt 4 has to read as AES
  // 128-bit, --print 1 as low resolution, --change 2 as form filling and --no-copy as copying not
  // allowed.
  auto saved = RunProgram({HostTool(), "save", CorpusPath("lo-report.pdf"), restricted, "--encrypt", "4", "--user", "u",
                           "--owner", "o", "--print", "1", "--change", "2", "--no-copy", "--quiet"});
  ASSERT_EQ(saved.exitCode, 0) << saved.output;
  struct Case {
    std::string path;
    std::string password;
    std::string method;
  };
  const Case cases[] = {
      {CorpusPath("enc-rc4-40.pdf"), "user", "RC4 40-bit"},
      {CorpusPath("enc-rc4-128.pdf"), "user", "RC4 128-bit"},
      {CorpusPath("enc-aes-128.pdf"), "user", "AES 128-bit"},
      {CorpusPath("enc-aes-256.pdf"), "user", "AES 256-bit"},
      {CorpusPath("lo-report.pdf"), "", "none"},
      {restricted, "u", "AES 128-bit"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    std::vector<std::string> argv = {HostTool(), "info", c.path};
    if (!c.password.empty()) argv.insert(argv.end(), {"--password", c.password});
    auto result = RunProgram(argv);
    ASSERT_EQ(result.exitCode, 0) << result.output;
    EXPECT_NE(result.output.find("encryption: " + c.method + "\n"), std::string::npos) << result.output;
    std::vector<std::string> qpdf = {"qpdf", "--show-encryption"};
    if (!c.password.empty()) qpdf.push_back("--password=" + c.password);
    qpdf.push_back(c.path);
    const std::string shown = vantrel::testing::RunTool(qpdf).output;
    // For a plain file qpdf lists no permissions, so everything counts as allowed. The colon is
    // part of the search text, which keeps "not allowed" from matching.
    auto allowed = [&shown](const std::string& what) {
      return shown.find("File is not encrypted") != std::string::npos ||
             shown.find(what + ": allowed") != std::string::npos;
    };
    // High resolution is asked first, since a file that allows it allows low resolution as well
    // and would otherwise be taken for the lesser right. The restricted copy fails the first
    // question and passes the second.
    const std::string print = allowed("print high resolution") ? "full"
                              : allowed("print low resolution") ? "low resolution"
                                                                : "none";
    EXPECT_NE(result.output.find("printing: " + print + "\n"), std::string::npos) << result.output << shown;
    const std::string copying = allowed("extract for any purpose") ? "allowed" : "not allowed";
    EXPECT_NE(result.output.find("copying: " + copying + "\n"), std::string::npos) << result.output << shown;
    if (c.path == restricted) {
      EXPECT_NE(result.output.find("changes: form filling\n"), std::string::npos) << result.output;
    }
  }
}

TEST(HostConversion, WholePageImagesMatchPdftoppm) {
  for (const std::string& name : vantrel::testing::CorpusPdfNames()) {
    if (name.rfind("rl-", 0) != 0 && name.rfind("lo-", 0) != 0) continue;
    SCOPED_TRACE(name);
    std::string folder = ScratchDir() + "/pages";
    ProgramOptions terminal;
    terminal.terminal = true;
    auto result =
        RunProgram({HostTool(), "convert", CorpusPath(name), folder, "--format", "images", "--dpi", "96"}, terminal);
    ASSERT_EQ(result.exitCode, 0) << result.output;
    std::vector<double> progress = Percentages(result.standardError);
    // Has to stop the test, as back() below is undefined on an empty list.
    ASSERT_FALSE(progress.empty());
    // A repeated value fails as well: 40 followed by 40 is no rise.
    for (size_t i = 1; i < progress.size(); ++i) EXPECT_GT(progress[i], progress[i - 1]) << "progress only rises";
    EXPECT_DOUBLE_EQ(progress.back(), 100.0);
    std::vector<std::string> files = List(folder);
    int pages = std::atoi(vantrel::testing::RunTool({"qpdf", "--show-npages", CorpusPath(name)}).output.c_str());
    // Exactly one file for each page; an extra file in the folder fails too.
    ASSERT_EQ(static_cast<int>(files.size()), pages);
    for (int page = 1; page <= pages; ++page) {
      // Page numbers start at 1 and have no leading zeros, so page 10 is page10_1.png. The files
      // are opened by name because a sorted listing would put it before page2_1.png.
      std::string file = folder + "/page" + std::to_string(page) + "_1.png";
      auto ours = DecodePng(file);
      // The 96 has to equal the --dpi of the conversion, or the two images differ in size.
      auto theirs = vantrel::testing::PdftoppmPage(CorpusPath(name), page, 96);
      auto comparison = vantrel::testing::CompareImages(ours, theirs);
      // Two renderers smooth edges differently, so the images need not be equal, but both limits
      // must hold.
      EXPECT_GE(comparison.withinShare, 0.95) << file;
      EXPECT_LE(comparison.meanDifference, 8.0) << file;
    }
  }
}

TEST(HostConversion, ThreadsGiveTheSameTextAndRisingProgress) {
  const std::string pdf = CorpusPath("real/tug2003-slides.pdf");
  std::vector<uint8_t> first;
  for (const char* threads : {"1", "6"}) {
    SCOPED_TRACE(threads);
    std::string out = ScratchDir() + "/threads" + threads + ".txt";
    ProgramOptions terminal;
    terminal.terminal = true;
    auto result = RunProgram({HostTool(), "convert", pdf, out, "--threads", threads}, terminal);
    ASSERT_EQ(result.exitCode, 0) << result.output;
    std::vector<double> progress = Percentages(result.standardError);
    ASSERT_FALSE(progress.empty());
    for (size_t i = 1; i < progress.size(); ++i) EXPECT_GT(progress[i], progress[i - 1]) << "progress only rises";
    EXPECT_DOUBLE_EQ(progress.back(), 100.0);
    std::vector<uint8_t> text = vantrel::testing::ReadFileBytes(out);
    // An empty first text would leave first empty, and the six-thread run would then be stored as
    // the reference instead of compared.
    ASSERT_FALSE(text.empty());
    if (first.empty()) {
      first = text;
    } else {
      // Compared inside EXPECT_TRUE, so a failure prints the message and not the bytes of both
      // texts.
      EXPECT_TRUE(text == first) << "the text differs between 1 and 6 threads";
    }
  }
}

TEST(HostConversion, AFailedConversionLeavesNothingBehind) {
  std::string dir = ScratchDir();
  std::string tmp = dir + "/tmp";
  mkdir(tmp.c_str(), 0700);
  ProgramOptions options;
  options.environment = {{"TMPDIR", tmp}};
  // Without the password the document does not open.
  auto locked = RunProgram({HostTool(), "convert", CorpusPath("enc-aes-128.pdf"), dir + "/locked", "--format", "images"},
                           options);
  EXPECT_EQ(locked.exitCode, 1) << locked.output;
  // A presentation of a file that does not load.
  auto ppt = RunProgram({HostTool(), "convert", CorpusPath("dmg-not-a-pdf.pdf"), dir + "/out.ppt"}, options);
  EXPECT_EQ(ppt.exitCode, 1) << ppt.output;
  EXPECT_EQ(List(dir), (std::vector<std::string>{"tmp"})) << "nothing under the output names, no staged files";
  EXPECT_TRUE(List(tmp).empty());
  // An image folder that exists already is not written into.
  std::string existing = dir + "/existing";
  // Made only now because the exact listing of dir above would fail with it there.
  mkdir(existing.c_str(), 0700);
  auto refused = RunProgram({HostTool(), "convert", CorpusPath("rl-tables.pdf"), existing, "--format", "images"});
  EXPECT_EQ(refused.exitCode, 1) << refused.output;
  EXPECT_NE(refused.output.find("already exists"), std::string::npos);
  EXPECT_TRUE(List(existing).empty());
}

TEST(HostConversion, ACommandThatEndsWellLeavesItsOutputWholeAndNoTemporaryFile) {
  // The host ends without unloading the library: what it printed through a
  // pipe still arrives whole, and its scratch folder is gone.
  std::string dir = ScratchDir();
  std::string tmp = dir + "/tmp";
  mkdir(tmp.c_str(), 0700);
  ProgramOptions options;
  options.environment = {{"TMPDIR", tmp}};
  struct Case {
    std::vector<std::string> args;
    std::string printed;  // on standard output
  };
  const std::vector<Case> cases = {
      {{"convert", CorpusPath("real/luatex.pdf"), dir + "/one.txt", "--pages", "1", "--quiet"}, ""},
      {{"convert", CorpusPath("rl-tables.pdf"), dir + "/tables.txt"}, ""},
      {{"info", CorpusPath("real/luatex.pdf")}, "pages: 324\n"},
      {{"--version"}, "libvantrel "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.front() + " " + c.args.back());
    std::vector<std::string> argv = {HostTool()};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    auto result = RunProgram(argv, options);
    EXPECT_EQ(result.exitCode, 0) << result.output;
    EXPECT_NE(result.standardOutput.find(c.printed), std::string::npos) << result.standardOutput;
    if (!c.printed.empty()) {
      // A final line end shows that the tail of the output arrived; a case that expects no text
      // has none to check.
      EXPECT_EQ(result.standardOutput.back(), '\n');
    }
    EXPECT_TRUE(List(tmp).empty());
  }
  // The page's text was written whole: pdftotext's first words are there.
  std::ifstream text(dir + "/one.txt");
  // Read after all the runs, so the file is what the host left on exit. A missing file gives an
  // empty string and fails both searches.
  std::string written((std::istreambuf_iterator<char>(text)), std::istreambuf_iterator<char>());
  EXPECT_NE(written.find("LuaTEX"), std::string::npos);
  EXPECT_NE(written.find("Reference"), std::string::npos);
}

TEST(HostConversion, CtrlCCancelsAndLeavesNothing) {
  std::string dir = ScratchDir();
  std::string tmp = dir + "/tmp";
  mkdir(tmp.c_str(), 0700);
  ProgramOptions options;
  options.environment = {{"TMPDIR", tmp}};
  // The interrupt waits for the first percent sign, so it comes while the conversion is under way;
  // the document has 324 pages, which leaves plenty to do.
  options.interruptAfter = "%";
  options.terminal = true;
  auto result = RunProgram({HostTool(), "convert", CorpusPath("real/luatex.pdf"), dir + "/pages", "--format", "images"},
                           options);
  // 130 is the usual code for an end by Ctrl-C: 128 plus signal number 2.
  EXPECT_EQ(result.exitCode, 130) << result.output;
  EXPECT_NE(result.output.find("vantrel: cancelled"), std::string::npos) << result.output;
  EXPECT_EQ(List(dir), (std::vector<std::string>{"tmp"}));
  EXPECT_TRUE(List(tmp).empty());
}

TEST(HostConversion, EngineSdkRunsOnTheConversionSdkBesideTheHost) {
  // A copy of the host with the library and the scripted SDK beside it.
  std::string dir = ScratchDir();
  std::string bin = vantrel::testing::BinaryDir() + "/bin";
  std::string sdk = vantrel::testing::BinaryDir() + "/tests/tools/sdk/libSolidFramework.so";
  // The SDK is expected in the folder of the program, so host, library and SDK have to end up
  // together; a failed copy stops the test before the host is run.
  for (const std::string& file : {bin + "/vantrel", bin + "/libvantrel.so.0", sdk}) {
    ASSERT_EQ(vantrel::testing::RunToolUncached({"cp", file, dir}).exitCode, 0) << file;
  }
  std::string host = dir + "/vantrel";
  std::string out = ScratchDir() + "/out.docx";
  ProgramOptions options;
  options.environment = {{"VANTREL_FAKESDK_STEPS", "5"}};
  options.terminal = true;
  auto converted = RunProgram({host, "convert", CorpusPath("lo-report.pdf"), out, "--engine", "sdk"}, options);
  EXPECT_EQ(converted.exitCode, 0) << converted.output;
  EXPECT_FALSE(Percentages(converted.standardError).empty());
  EXPECT_TRUE(Exists(out));

  std::string cancelled = ScratchDir() + "/cancelled.docx";
  // The run goes on until the host cancels it.
  options.environment = {{"VANTREL_FAKESDK_STEPS", "5"}, {"VANTREL_FAKESDK_HOLD", "1"}};
  options.interruptAfter = "%";
  auto stopped = RunProgram({host, "convert", CorpusPath("lo-report.pdf"), cancelled, "--engine", "sdk"}, options);
  EXPECT_EQ(stopped.exitCode, 130) << stopped.output;
  EXPECT_FALSE(Exists(cancelled));

  // The installed host has no SDK beside it.
  auto absent = RunProgram({HostTool(), "convert", CorpusPath("lo-report.pdf"), ScratchDir() + "/x.docx", "--engine", "sdk"});
  EXPECT_EQ(absent.exitCode, 1) << absent.output;
  EXPECT_NE(absent.output.find("is libSolidFramework.so beside vantrel?"), std::string::npos) << absent.output;
  // The plain message names the missing library and leaves out the error code, which has to appear
  // with --verbose, as the next run checks.
  EXPECT_EQ(absent.output.find("0x80131534"), std::string::npos) << absent.output;
  auto verbose = RunProgram(
      {HostTool(), "convert", CorpusPath("lo-report.pdf"), ScratchDir() + "/x.docx", "--engine", "sdk", "--verbose"});
  EXPECT_NE(verbose.output.find("0x80131534"), std::string::npos) << verbose.output;
}

}  // namespace
