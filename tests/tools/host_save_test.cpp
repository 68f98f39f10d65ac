// `vantrel save` on corpus files with each option: qpdf finds the output
// clean, the pages and the text are the source's, page 1 renders the same,
// and the cross-reference section has the form asked for; usage errors and
// unreadable inputs get their sentence and status.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/pdf/model/pdf_builder.h"
#include "tests/support/oracle.h"
#include "tests/support/test_paths.h"
#include "tests/tools/run_program.h"

namespace {

using vantrel::testing::CorpusPath;
using vantrel::testing::HostTool;
using vantrel::testing::ReadFileBytes;
using vantrel::testing::RunProgram;
using vantrel::testing::RunTool;
using vantrel::testing::RunToolUncached;
using vantrel::testing::ScratchDir;

std::string Bytes(const std::string& path) {
  std::vector<uint8_t> bytes = ReadFileBytes(path);
  return std::string(bytes.begin(), bytes.end());
}

// The page-1 image at 72 dpi, as PPM bytes.
std::string PageOne(const std::string& path, const std::string& out) {
  RunToolUncached({"pdftoppm", "-q", "-upw", "user", "-r", "72", "-f", "1", "-l", "1", "-singlefile", path, out});
  return Bytes(out + ".ppm");
}

struct Options {
  std::vector<std::string> arguments;
  bool table;
  int perStream;  // the most members an object stream may have; 0: none
};

TEST(HostSave, CorpusFilesWithEachOption) {
  const Options sets[] = {
      {{}, false, 100},
      {{"--xref", "table", "--pdf-version", "1.4"}, true, 0},
      {{"--no-compress", "--keep-numbers", "--pdf-version", "1.7"}, false, 100},
      {{"--objects-per-stream", "5", "--pdf-version", "1.5"}, false, 5},
  };
  for (const char* name : {"rl-text-lists.pdf", "qpdf-objstm.pdf", "tex-article.pdf", "enc-rc4-128.pdf",
                           "gs-pdfa2.pdf", "dmg-bad-xref.pdf"}) {
    const std::string source = CorpusPath(name);
    // Without --pdf-version the input's version decides: a table below 1.5.
    const bool oldVersion = Bytes(source).compare(0, 8, "%PDF-1.5") < 0;
    // rl-text-lists' MediaBox 595.2756 has more digits than the float it is
    // read into; written as that float (595.275574) it shifts poppler's
    // anti-aliasing, so its pages are compared by text only.
    const bool sameRender = std::string(name) != "rl-text-lists.pdf";
    const std::string text = RunTool({"pdftotext", "-q", "-upw", "user", source, "-"}).output;
    const std::string pages = RunTool({"qpdf", "--password=user", "--show-npages", source}).output;
    const std::string scratch = ScratchDir();
    const std::string image = PageOne(source, scratch + "/source");
    for (const Options& set : sets) {
      std::string label = name;
      for (const std::string& argument : set.arguments) label += " " + argument;
      SCOPED_TRACE(label);
      const std::string output = scratch + "/saved.pdf";
      std::vector<std::string> argv = {HostTool(), "save", source, output, "--password", "user", "--force"};
      argv.insert(argv.end(), set.arguments.begin(), set.arguments.end());
      const auto run = RunProgram(argv);
      ASSERT_EQ(run.exitCode, 0) << run.output;
      // An encrypted input keeps its security: the outputs are read with
      // its user password too.
      EXPECT_EQ(RunToolUncached({"qpdf", "--password=user", "--check", output}).exitCode, 0);
      if (!pages.empty()) {
        EXPECT_EQ(RunToolUncached({"qpdf", "--password=user", "--show-npages", output}).output, pages);
      }
      EXPECT_TRUE(RunToolUncached({"pdftotext", "-q", "-upw", "user", output, "-"}).output == text)
          << "the text differs";
      if (sameRender) {
        EXPECT_TRUE(PageOne(output, scratch + "/saved") == image) << "page 1 renders differently";
      }
      const bool table = set.table || (oldVersion && set.arguments.empty());
      const std::string xref = RunToolUncached({"qpdf", "--password=user", "--show-xref", output}).output;
      EXPECT_EQ(Bytes(output).find("/Type /XRef") == std::string::npos, table);
      // No object stream holds more members than asked for.
      int largest = 0;
      for (size_t at = xref.find("index = "); at != std::string::npos; at = xref.find("index = ", at + 1)) {
        largest = std::max(largest, std::stoi(xref.substr(at + 8)) + 1);
      }
      EXPECT_LE(largest, set.perStream);
      if (table) {
        EXPECT_EQ(largest, 0);
      }
    }
  }
}

// The security options: new security of each method with both passwords,
// checked with qpdf; an encrypted input's security replaced or removed
// only with its owner password.
TEST(HostSave, SecurityOptionsMatchQpdf) {
  const std::string output = ScratchDir() + "/secured.pdf";
  const std::string plain = CorpusPath("rl-text-lists.pdf");
  const std::string text = RunTool({"pdftotext", "-q", plain, "-"}).output;
  const struct {
    std::string source;
    std::vector<std::string> arguments;
    const char* shows;  // in qpdf --show-encryption with the new owner password
    const char* method = "";  // also shown there
  } cases[] = {
      {plain, {"--encrypt", "1", "--print", "1", "--change", "0", "--no-copy"}, "R = 2\nP = -1852\n"},
      {plain, {"--encrypt", "2"}, "R = 3\nP = -4\n"},
      {plain, {"--encrypt", "3", "--change", "3"}, "R = 4\nP = -1036\n"},
      // The document's own writer: the crypt filter keeps V 4 and R 4 with
      // the metadata encrypted, as the writing library's does.
      {plain, {"--encrypt", "3", "--engine"}, "R = 4\n", "stream encryption method: RC4\n"},
      {plain, {"--encrypt", "4", "--engine"}, "R = 4\n", "stream encryption method: AESv2\n"},
      {plain, {"--encrypt", "4", "--print", "0", "--no-copy"}, "R = 4\nP = -2072\n"},
      {plain, {"--encrypt", "5"}, "R = 5\nP = -4\n"},
      {plain, {"--encrypt", "6", "--print", "1"}, "R = 6\nP = -2052\n"},
      {CorpusPath("enc-rc4-40.pdf"), {"--password", "owner", "--encrypt", "6"}, "R = 6\nP = -4\n"},
      {CorpusPath("enc-aes-128.pdf"), {"--password", "owner", "--encrypt", "2"}, "R = 3\nP = -4\n"},
  };
  for (const auto& item : cases) {
    std::vector<std::string> argv = {HostTool(), "save", item.source, output, "--force", "--quiet",
                                     "--user", "U", "--owner", "O"};
    argv.insert(argv.end(), item.arguments.begin(), item.arguments.end());
    const auto run = RunProgram(argv);
    SCOPED_TRACE(item.arguments[1] + " " + item.source);
    ASSERT_EQ(run.exitCode, 0) << run.standardError;
    const std::string shown = RunToolUncached({"qpdf", "--show-encryption", "--password=O", output}).output;
    EXPECT_NE(shown.find(item.shows), std::string::npos) << shown;
    EXPECT_NE(shown.find(item.method), std::string::npos) << shown;
    EXPECT_NE(shown.find("Supplied password is owner password"), std::string::npos);
    EXPECT_EQ(RunToolUncached({"qpdf", "--check", "--password=U", output}).exitCode, 0);
    if (item.source == plain) {
      EXPECT_TRUE(RunToolUncached({"pdftotext", "-q", "-upw", "U", output, "-"}).output == text);
    }
  }
  // --decrypt needs the owner password of an AES-256 file.
  const std::string aes = CorpusPath("enc-aes-256.pdf");
  auto run = RunProgram({HostTool(), "save", aes, output, "--force", "--password", "user", "--decrypt"});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.standardError.find("needs its owner password"), std::string::npos);
  run = RunProgram({HostTool(), "save", aes, output, "--force", "--password", "owner", "--decrypt"});
  ASSERT_EQ(run.exitCode, 0) << run.standardError;
  EXPECT_NE(RunToolUncached({"qpdf", "--show-encryption", output}).output.find("File is not encrypted"),
            std::string::npos);
  EXPECT_EQ(RunToolUncached({"qpdf", "--check", output}).exitCode, 0);
  run = RunProgram({HostTool(), "save", aes, output, "--force", "--password", "user", "--encrypt", "4"});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.standardError.find("needs its owner password"), std::string::npos);
}

// --set writes the Info entry and its XMP property; the rest of
// gs-pdfa2's XMP survives.
TEST(HostSave, SetShowsInPdfinfoAndInTheXmp) {
  const std::string output = ScratchDir() + "/titled.pdf";
  const auto run = RunProgram({HostTool(), "save", CorpusPath("gs-pdfa2.pdf"), output, "--force", "--quiet", "--set",
                               "Title=Neuer Titel", "--set", "Author=A. Autor"});
  ASSERT_EQ(run.exitCode, 0) << run.standardError;
  const std::string info = RunToolUncached({"pdfinfo", output}).output;
  EXPECT_NE(info.find("Title:           Neuer Titel\n"), std::string::npos) << info;
  EXPECT_NE(info.find("Author:          A. Autor\n"), std::string::npos) << info;
  const std::string xmp = RunToolUncached({"pdfinfo", "-meta", output}).output;
  EXPECT_NE(xmp.find("<rdf:li xml:lang=\"x-default\">Neuer Titel</rdf:li>"), std::string::npos) << xmp;
  EXPECT_NE(xmp.find("A. Autor"), std::string::npos);
  EXPECT_NE(xmp.find("<pdfaid:part>2</pdfaid:part>"), std::string::npos);
  EXPECT_NE(xmp.find("uuid:e076cc37-392b-11fd-0000-159c8b0d2e74"), std::string::npos);
  EXPECT_EQ(RunToolUncached({"qpdf", "--check", output}).exitCode, 0);
}

// Reals come back as the file wrote them, by either writer: no rounding
// through a shorter or a longer form.
TEST(HostSave, RealsKeepTheirText) {
  const std::string source = vantrel::testing::SourcePath("tests/pdf/writer/combine/fixtures/huge-count.pdf");
  const std::string dir = ScratchDir();
  for (const bool engine : {false, true}) {
    SCOPED_TRACE(engine ? "--engine" : "default");
    const std::string out = dir + (engine ? "/engine.pdf" : "/default.pdf");
    std::vector<std::string> argv = {HostTool(), "save", source, out};
    if (engine) argv.push_back("--engine");
    const auto saved = RunProgram(argv);
    ASSERT_EQ(saved.exitCode, 0) << saved.output;
    const std::string text = RunToolUncached({"qpdf", "--qdf", "--object-streams=disable", out, "-"}).output;
    for (const char* real : {"595.2756\n", "841.8898\n", "/UserUnit 0.123456\n"}) {
      EXPECT_NE(text.find(real), std::string::npos) << real << text;
    }
  }
}

// A Flate stream cut short is not encoded again from the part that
// decodes: the save keeps the bytes as they were stored.
TEST(HostSave, DamagedFlateDataIsKeptAsStored) {
  // "BT /F1 12 Tf (damaged flate) Tj ET" 20 times, deflated and cut at 40
  // of its 51 bytes.
  const std::string cut = {'\x78', '\x9c', '\x73', '\x0a', '\x51', '\xd0', '\x77', '\x33', '\x54', '\x30',
                           '\x34', '\x52', '\x08', '\x49', '\x53', '\xd0', '\x48', '\x49', '\xcc', '\x4d',
                           '\x4c', '\x4f', '\x4d', '\x51', '\x48', '\xcb', '\x49', '\x2c', '\x49', '\xd5',
                           '\x54', '\x08', '\xc9', '\x52', '\x70', '\x0d', '\xe1', '\x72', '\x1a', '\x55'};
  const std::string bytes =
      model_test::BuildPdf({"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                            "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Contents 4 0 R >>",
                            "<< /Length 40 /Filter /FlateDecode >>\nstream\n" + cut + "\nendstream"})
          .bytes;
  const std::string dir = ScratchDir();
  const std::string source = dir + "/cut.pdf";
  ASSERT_TRUE(vantrel::testing::WriteFileBytes(source, bytes.data(), bytes.size()));
  const std::string out = dir + "/saved.pdf";
  const auto saved = RunProgram({HostTool(), "save", source, out});
  ASSERT_EQ(saved.exitCode, 0) << saved.output;
  const std::vector<uint8_t> written = ReadFileBytes(out);
  EXPECT_NE(std::string(written.begin(), written.end()).find(cut), std::string::npos);
}

TEST(HostSave, UsageErrorsAndUnreadableInputs) {
  const std::string output = ScratchDir() + "/out.pdf";
  const std::string text = CorpusPath("rl-text-lists.pdf");
  const struct {
    std::vector<std::string> arguments;
    int status;
    const char* says;
  } cases[] = {
      {{"save", text}, 2, "save needs INPUT and OUTPUT"},
      {{"save", text, output, "--xref", "list"}, 2, "unknown cross-reference form \"list\""},
      {{"save", text, output, "--objects-per-stream", "0"}, 2, "bad object count \"0\" (1 to 100)"},
      {{"save", text, output, "--pdf-version", "2.0"}, 2, "unknown PDF version \"2.0\""},
      {{"save", text, output, "--xref", "stream", "--pdf-version", "1.3"}, 2, "needs --pdf-version 1.5 or later"},
      {{"save", text, output, "--xref", "table", "--no-compress"}, 2, "need a cross-reference stream"},
      {{"save", text, output, "--pages", "1"}, 2, "save takes only"},
      {{"save", CorpusPath("rl-tables.pdf"), output, "--xref", "stream"}, 2, "is PDF 1.4"},
      {{"info", text, "--keep-numbers"}, 2, "are for save"},
      {{"save", text, text}, 2, ""},
      {{"save", text, output, "--encrypt", "7"}, 2, "unknown encryption method \"7\" (1 to 6)"},
      {{"save", text, output, "--encrypt", "4", "--decrypt"}, 2, "exclude each other"},
      {{"save", text, output, "--user", "u"}, 2, "need --encrypt"},
      {{"save", text, output, "--set", "Colour=red"}, 2, "bad --set \"Colour=red\""},
      {{"save", text, output, "--set", "Title"}, 2, "bad --set \"Title\""},
      {{"save", text, output, "--encrypt", "4", "--print", "3"}, 2, "unknown print level \"3\""},
      {{"save", text, output, "--encrypt", "4", "--change", "x"}, 2, "unknown change level \"x\""},
      {{"save", CorpusPath("enc-aes-128.pdf"), output}, 1, "give it with --password"},
      {{"save", CorpusPath("enc-aes-128.pdf"), output, "--password", "nope"}, 1, "wrong password"},
      {{"save", CorpusPath("dmg-not-a-pdf.pdf"), output}, 1, "it is not a PDF file"},
      {{"save", CorpusPath("dmg-truncated.pdf"), output}, 1, "the PDF is damaged beyond repair"},
      {{"save", CorpusPath("dmg-empty.pdf"), output}, 1, "is empty"},
  };
  for (const auto& item : cases) {
    std::vector<std::string> argv = {HostTool()};
    argv.insert(argv.end(), item.arguments.begin(), item.arguments.end());
    const auto run = RunProgram(argv);
    SCOPED_TRACE(run.output);
    EXPECT_EQ(run.exitCode, item.status);
    EXPECT_NE(run.standardError.find(item.says), std::string::npos);
    EXPECT_TRUE(ReadFileBytes(output).empty());
  }
}

}  // namespace
