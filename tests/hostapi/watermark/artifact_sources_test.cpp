// Sources other than plain text: a tiled text watermark makes one tiling
// pattern stepped by the tile's size plus the step; a page of rl-graphics
// drawn as a background behind every page of another file.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "api/public/pdf_artifact_content.h"
#include "hostapi/watermark/background_element.h"
#include "hostapi/watermark/options/read_only_buffer_stream.h"
#include "hostapi/watermark/watermark_element.h"
#include "hostapi/watermark/watermark_manager.h"
#include "tests/hostapi/pageobjects/page_object_test_support.h"
#include "tests/hostapi/watermark/options/option_test_support.h"
#include "tests/support/oracle.h"
#include "tests/support/test_paths.h"

namespace {

using options_test::Creator;
using options_test::HostWide;
using pageobj_test::Loaded;
using pageobj_test::LoadCorpus;

// Element picks the kind of artifact the manager writes: the tiled test passes CWatermarkElement,
// the page test CBackgroundElement. It occurs in no parameter, so callers must name it. The local
// reference to the element ends with this function, so the later ApplyContent call depends on the
// manager holding the element itself.
template <class Element>
PdfRef<CWatermarkManager> ManagerFor(IPdfDocument* document) {
  PdfRef<Element> element(Element::Create(document));
  PdfRef<CWatermarkManager> manager(CWatermarkManager::Create());
  manager->SetElement(element.Get());
  return manager;
}

// The saved file in qpdf's QDF form (streams decoded), after qpdf --check.
std::string SavedDecoded(IPdfDocument* document, const std::string& name) {
  const std::string path = vantrel::testing::FreshScratchFolder("artifact_sources") + "/" + name;
  // The temporary stream is closed at the end of this statement, so the whole file is on disk
  // before qpdf opens the path.
  std::ofstream(path, std::ios::binary) << pageobj_test::Saved(document);
  const auto check = vantrel::testing::RunToolUncached({"qpdf", "--check", path});
  // An ASSERT cannot stand in a function that returns a value, so a failed check is recorded here
  // and the decoding still runs.
  EXPECT_EQ(check.exitCode, 0) << check.output;
  // With object streams disabled each object is written out between its own "obj" and "endobj",
  // which the search for the pattern dictionary needs.
  vantrel::testing::RunToolUncached({"qpdf", "--qdf", "--object-streams=disable", path, path + ".qdf"});
  std::ifstream in(path + ".qdf", std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Counts matches that do not overlap. The iterators refer to both the text and the pattern; a
// regex built in the call lives until the full expression ends, which is long enough.
int Count(const std::string& text, const std::regex& pattern) {
  return static_cast<int>(std::distance(std::sregex_iterator(text.begin(), text.end(), pattern), std::sregex_iterator()));
}

TEST(ArtifactSources, TiledWatermarkMakesOnePatternSteppedByTileAndStep) {
  Creator creator;
  Loaded doc = LoadCorpus("rl-rotation.pdf");
  PdfRef<CWatermarkManager> manager = ManagerFor<CWatermarkElement>(doc.document.Get());
  PdfRef<IPdfLiteralTextPiece> piece(creator->CreateLiteralTextPiece());
  PdfRef<IPdfWideString> word(new HostWide(L"COPY"));
  piece->SetText(word.Get());
  PdfRef<IPdfWatermarkTextSource> source(creator->CreateTextSource());
  source->SetText(piece.Get());
  PdfRef<IPdfWideString> font(new HostWide(L"Helvetica"));
  source->SetFontName(font.Get());
  source->SetFontSize(20);
  PdfRef<IPdfWatermarkSettings> mark(creator->CreateWatermarkSettings());
  mark->SetSource(source.Get());
  mark->SetTiled(true);
  mark->SetTileXStep(30);
  mark->SetTileYStep(40);
  mark->SetPageRange(-1, -1, true, true);
  ASSERT_TRUE(manager->ApplyContent(mark.Get(), nullptr));
  const std::string decoded = SavedDecoded(doc.document.Get(), "tiled.pdf");
  // One match in the whole file means that the pages share a single pattern object instead of each
  // getting a copy.
  EXPECT_EQ(Count(decoded, std::regex("/PatternType 1")), 1);
  // The pattern object's own dictionary.
  const size_t at = decoded.find("/PatternType 1");
  ASSERT_NE(at, std::string::npos);
  // Searching back to the nearest " obj" and forward to "endobj" cuts out just the pattern object.
  // A form's BBox elsewhere in the file therefore cannot be taken for the pattern's.
  const size_t begin = decoded.rfind(" obj", at);
  const size_t end = decoded.find("endobj", at);
  ASSERT_TRUE(begin != std::string::npos && end != std::string::npos);
  const std::string pattern = decoded.substr(begin, end - begin);
  // The match results point into the searched string, so pattern has to be a named string that
  // outlives them.
  std::smatch box, xstep, ystep;
  ASSERT_TRUE(std::regex_search(pattern, xstep, std::regex(R"(/XStep (\d+))")));
  ASSERT_TRUE(std::regex_search(pattern, ystep, std::regex(R"(/YStep (\d+))")));
  ASSERT_TRUE(std::regex_search(
      pattern, box, std::regex(R"(/BBox \[\s*([-0-9.]+)\s+([-0-9.]+)\s+([-0-9.]+)\s+([-0-9.]+)\s*\])")));
  // The captures are left, bottom, right and top. A BBox of [0 0 60 25] would give width 60 and
  // height 25, so XStep must be 90 and YStep 65: the steps set above are gaps between tiles, not
  // distances between their origins.
  const int width = static_cast<int>(std::stod(box[3]) - std::stod(box[1]));
  const int height = static_cast<int>(std::stod(box[4]) - std::stod(box[2]));
  EXPECT_EQ(std::stoi(xstep[1]), width + 30);
  EXPECT_EQ(std::stoi(ystep[1]), height + 40);
  // Each page draws a form of its own over the whole page.
  EXPECT_EQ(Count(decoded, std::regex("/Subtype /Watermark /Type /Pagination|/Type /Pagination /Subtype /Watermark")), 3);
}

TEST(ArtifactSources, PageOfAnotherFileServesAsBackground) {
  Creator creator;
  Loaded doc = LoadCorpus("lo-report.pdf");
  PdfRef<CWatermarkManager> manager = ManagerFor<CBackgroundElement>(doc.document.Get());
  std::ifstream in(vantrel::testing::CorpusPath("rl-graphics.pdf"), std::ios::binary);
  // The whole source file is read into memory, and the stream object then owns those bytes, so the
  // import does not depend on the ifstream.
  PdfRef<CReadOnlyBufferStream> file(new CReadOnlyBufferStream(std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {})));
  PdfRef<IPdfWatermarkFormSource> source(creator->CreateFormSource(0));
  // Asserted because the page choice and the import below mean nothing without a source file.
  ASSERT_TRUE(source->SetStream(file.Get()));
  source->SetPageNumber(1);
  PdfRef<IPdfBackgroundContent> background(creator->CreateBackgroundContent());
  background->SetSource(source.Get());
  background->SetScale(0.5f);
  background->SetPageRange(-1, -1, true, true);
  ASSERT_TRUE(manager->ApplyContent(background.Get(), nullptr));
  const std::string decoded = SavedDecoded(doc.document.Get(), "background.pdf");
  // Behind the text of each of the three pages, one form with the copied page inside.
  EXPECT_EQ(Count(decoded, std::regex(R"(stream\s+q\s+/Artifact <</Type /Pagination /Subtype /Background>> BDC)")), 3);
  // Appears once in the file although three pages carry the mark, so this entry is shared and not
  // written per page.
  EXPECT_EQ(Count(decoded, std::regex("/Private /Background")), 1);
}

}  // namespace
