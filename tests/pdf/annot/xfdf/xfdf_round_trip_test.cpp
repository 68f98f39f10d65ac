#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "pdf/annot/engine/annot_handle.h"
#include "pdf/annot/engine/page_annot_list.h"
#include "pdf/annot/xfdf/xfdf_document.h"
#include "tests/pdf/annot/engine/annot_fixture.h"
#include "tests/pdf/model/save_fixture.h"
#include "tests/support/oracle.h"
#include "tests/support/raster_compare.h"
#include "tests/support/test_paths.h"

namespace {

using vantrel::testing::RunTool;
using vantrel::testing::RunToolUncached;
using vantrel::testing::ScratchDir;

// The annotations of page 0 for export: every one but widgets and pop-ups.
XfdfDocumentData ExportData(annot_test::Document* doc) {
  XfdfDocumentData data;
  data.sourcePath = L"mu-annots.pdf";
  CPageAnnotList* list = doc->List(0);
  for (int32_t i = 0; i < list->GetAnnotCount(); ++i) {
    CAnnotHandle* annot = list->GetAnnotAt(i);
    uint32_t code = GetAnnotSubtypeCodeOfHandle(annot);
    if (code == kAnnotWidget || code == kAnnotPopup) continue;
    if (auto handler = MakeXfdfWriteHandler(annot, list, 0)) data.annots.push_back(handler);
  }
  doc->pdf()->GetFileIdentifiers(&data.permanentId, &data.changingId);
  return data;
}

std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// What qpdf shows of the first page's annotations.
std::string QpdfAnnots(const std::string& pdf, const std::string& keys) {
  std::string json = ScratchDir() + "/dump.json";
  std::ofstream(json, std::ios::binary) << model_test::QpdfRun({"--json=2"}, pdf);
  return RunToolUncached({"python3", vantrel::testing::SourcePath("tests/pdf/annot/xfdf/annots.py"), json, keys})
      .output;
}

std::vector<uint8_t> FirstRevision(const std::string& path) {
  std::vector<uint8_t> bytes = vantrel::testing::ReadFileBytes(path);
  std::string text(bytes.begin(), bytes.end());
  size_t eof = text.find("%%EOF");
  return std::vector<uint8_t>(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(eof + 6));
}

// mu-annots' annotations go out as XFDF that xmllint accepts, without
// changing the document, and come back into its first revision (which has
// none) with the entries qpdf shows in mu-annots, appearances and the
// attached file included; exporting the import gives the same XFDF.
TEST(XfdfRoundTrip, MuAnnotsIntoItsFirstRevision) {
  auto doc = annot_test::LoadCorpus("mu-annots.pdf");
  ASSERT_EQ(doc->result, 0);
  int before = doc->List(0)->GetAnnotCount();
  std::string xfdf = ScratchDir() + "/mu.xfdf";
  XfdfDocumentData data = ExportData(doc.get());
  ASSERT_GE(data.annots.size(), 15u);
  ASSERT_TRUE(WriteXfdfDocument(data, std::wstring(xfdf.begin(), xfdf.end())));
  EXPECT_EQ(doc->List(0)->GetAnnotCount(), before);
  EXPECT_EQ(RunToolUncached({"xmllint", "--noout", xfdf}).exitCode, 0);
  std::string text = ReadText(xfdf);
  EXPECT_EQ(text.rfind("<?xml version = \"1.0\" encoding = \"UTF-8\" ?><xfdf xmlns=\"http://ns.adobe.com/xfdf/\" "
                       "xml:space=\"preserve\"><fields/><annots>", 0), 0u)
      << text.substr(0, 200);
  EXPECT_NE(text.find("<f href=\"/mu-annots.pdf\"/>"), std::string::npos);

  std::string first = model_test::ScratchFile("first.pdf", FirstRevision(vantrel::testing::CorpusPath("mu-annots.pdf")));
  auto target = annot_test::LoadBytes(vantrel::testing::ReadFileBytes(first));
  ASSERT_EQ(target->result, 0);
  ASSERT_EQ(target->List(0)->GetAnnotCount(), 0);
  XfdfDocumentData read;
  ASSERT_TRUE(ReadXfdfDocument(&read, std::wstring(xfdf.begin(), xfdf.end()), target->engine.get()));
  EXPECT_EQ(read.annots.size(), data.annots.size());
  EXPECT_EQ(target->List(0)->GetAnnotCount(), before);

  std::vector<uint8_t> saved;
  ASSERT_NE(model_test::SaveToBytes(*target->engine, &saved, false, false, false), 0);
  std::string out = model_test::ScratchFile("imported.pdf", saved);
  std::string report;
  EXPECT_TRUE(model_test::QpdfCheck(out, "", &report)) << report;
  const std::string keys = "/Subtype,/Rect,/F,/C,/IC,/T,/Contents,/Name,/L,/Vertices,/InkList,/QuadPoints,/DA,popup";
  std::string expected = QpdfAnnots(vantrel::testing::CorpusPath("mu-annots.pdf"), keys);
  ASSERT_FALSE(expected.empty());
  EXPECT_EQ(QpdfAnnots(out, keys), expected);

  // The appearances draw the page as mu-annots does (six-decimal reals
  // move a few edge pixels, so the comparison allows anti-aliasing).
  vantrel::testing::RenderVerdict verdict = vantrel::testing::JudgeRender(
      vantrel::testing::PdftoppmPage(out, 1, 72),
      vantrel::testing::PdftoppmPage(vantrel::testing::CorpusPath("mu-annots.pdf"), 1, 72));
  EXPECT_TRUE(verdict.MatchesPixels());
  EXPECT_TRUE(verdict.KeepsInk());

  // The attached file comes back byte for byte.
  std::string saveDir = ScratchDir();
  EXPECT_NE(RunToolUncached({"pdfdetach", "-list", out}).output.find("notes.txt"), std::string::npos);
  std::string ours = saveDir + "/ours.txt";
  std::string theirs = saveDir + "/theirs.txt";
  RunToolUncached({"pdfdetach", "-save", "1", "-o", ours, out});
  RunToolUncached({"pdfdetach", "-save", "1", "-o", theirs, vantrel::testing::CorpusPath("mu-annots.pdf")});
  EXPECT_FALSE(ReadText(theirs).empty());
  EXPECT_EQ(ReadText(ours), ReadText(theirs));

  // Exporting the import again gives the same text.
  std::string again = ScratchDir() + "/again.xfdf";
  XfdfDocumentData second = ExportData(target.get());
  ASSERT_TRUE(WriteXfdfDocument(second, std::wstring(again.begin(), again.end())));
  std::string textAgain = ReadText(again);
  auto strip = [](std::string s) { return s.substr(0, s.find("<f href")); };
  EXPECT_EQ(strip(textAgain), strip(text));
}

}  // namespace
