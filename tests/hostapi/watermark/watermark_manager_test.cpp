// The manager on real documents: a rotated, half-transparent watermark
// behind the text, "Page n of N" footers, date headers and Bates numbers
// applied, saved and checked with qpdf and poppler; removal gives the
// original text back; stops and page ranges; previews leave the document
// as it was.

#include "hostapi/watermark/watermark_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>
#include <regex>
#include <string>
#include <vector>

#include "api/public/pdf_artifact_content.h"
#include "api/public/pdf_page.h"
#include "api/public/pdf_pages.h"
#include "api/public/pdf_renderer.h"
#include "api/public/pdf_text_piece.h"
#include "hostapi/document/pdf_document.h"
#include "pdf/model/engine_document.h"
#include "hostapi/watermark/bates_element.h"
#include "hostapi/watermark/header_footer_element.h"
#include "hostapi/watermark/watermark_element.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_stream.h"
#include "platform/pdf/page/pdfium_page_data_cache.h"
#include "tests/hostapi/pageobjects/page_object_test_support.h"
#include "tests/hostapi/watermark/options/option_test_support.h"
#include "tests/support/oracle.h"
#include "tests/support/raster_compare.h"
#include "tests/support/test_paths.h"

namespace {

using namespace options_test;
using pageobj_test::Loaded;
using pageobj_test::LoadCorpus;

// Detach gives up the typed pointer's reference without releasing it, and the base-typed PdfRef
// takes it over, so the piece reaches the caller with exactly one reference.
PdfRef<IPdfTextPiece> Literal(Creator& creator, const std::wstring& text) {
  PdfRef<IPdfLiteralTextPiece> piece(creator->CreateLiteralTextPiece());
  piece->SetText(Wide(text).Get());
  return PdfRef<IPdfTextPiece>(piece.Detach());
}

// A width of 0 means SetWidth is not called at all, so the piece keeps whatever width it was
// created with; only the Bates number asks for one.
PdfRef<IPdfTextPiece> Field(Creator& creator, uint32_t kind, uint32_t width = 0) {
  PdfRef<IPdfNumberFieldPiece> piece(creator->CreateNumberFieldPiece(kind));
  if (width) piece->SetWidth(width);
  return PdfRef<IPdfTextPiece>(piece.Detach());
}

// The raw pointers are borrowed, so the caller keeps its own references to the pieces until this
// returns. The extra AddRef is needed because the caller's PdfRef still owns the group: the
// returned PdfRef takes over a second reference, and without it both would release the same one.
PdfRef<IPdfTextPiece> Group(IPdfTextPieceGroup* group, const std::vector<IPdfTextPiece*>& pieces) {
  std::vector<IPdfUnknown*> items(pieces.begin(), pieces.end());
  group->SetPieces(options_test::Objects(items).Get());
  group->AddRef();
  return PdfRef<IPdfTextPiece>(group);
}

PdfRef<IPdfWatermarkTextSource> TextSource(Creator& creator, IPdfTextPiece* text, float size) {
  PdfRef<IPdfWatermarkTextSource> source(creator->CreateTextSource());
  source->SetText(text);
  source->SetFontName(Wide(L"Helvetica").Get());
  source->SetFontSize(size);
  return source;
}

// The 45 degree turn, the half opacity and the place behind the text are what the tests later look
// for in the saved content streams. A range of -1 to -1 with both flags set covers every page: the
// three-page report is expected to get three marks.
PdfRef<IPdfWatermarkSettings> Confidential(Creator& creator) {
  PdfRef<IPdfTextPiece> text = Literal(creator, L"CONFIDENTIAL");
  PdfRef<IPdfWatermarkTextSource> source = TextSource(creator, text.Get(), 48);
  PdfRef<IPdfWatermarkSettings> settings(creator->CreateWatermarkSettings());
  settings->SetSource(source.Get());
  settings->SetRotation(45);
  settings->SetOpacity(0.5f);
  settings->SetOnTop(false);
  settings->SetPageRange(-1, -1, true, true);
  return settings;
}

// Margins in points, as a host gives them.
class PointMargins final : public CPdfRefCounted<IPdfMargins> {
 public:
  explicit PointMargins(float all) : all_(all) {}
  float GetLeft() override { return all_; }
  float GetRight() override { return all_; }
  float GetTop() override { return all_; }
  float GetBottom() override { return all_; }
  // Unit 2 goes with margins in points: the stamping test expects a margin of 36 to leave 36
  // points to the page edge.
  uint32_t GetUnit() override { return 2; }

 private:
  float all_;
};

// "Page n of N" centred in the footer, 36 points from the bottom.
PdfRef<IPdfHeaderFooterContent> PageFooter(Creator& creator) {
  PdfRef<IPdfTextPiece> page = Field(creator, kPdfFieldPageIndex);
  PdfRef<IPdfTextPiece> total = Field(creator, kPdfFieldPageTotal);
  PdfRef<IPdfTextPiece> pageWord = Literal(creator, L"Page ");
  PdfRef<IPdfTextPiece> of = Literal(creator, L" of ");
  PdfRef<IPdfTextPieceGroup> made(creator->CreatePageGroup());
  // The order of the pieces is the order of the text, so the second page of three reads "Page 2 of
  // 3". The spaces belong to the literals, as the number fields bring none.
  PdfRef<IPdfTextPiece> text = Group(made.Get(), {pageWord.Get(), page.Get(), of.Get(), total.Get()});
  PdfRef<IPdfWatermarkTextSource> source = TextSource(creator, text.Get(), 10);
  PdfRef<IPdfHeaderFooterContent> content(creator->CreateHeaderFooterContent());
  PdfRef<IPdfMargins> margins(new PointMargins(36));
  content->SetMargins(margins.Get());
  // Numbering from 1 makes the printed number equal to the page's place in the document.
  content->SetStartNumber(1);
  content->SetFooterCenter(source.Get());
  content->SetPageRange(-1, -1, true, true);
  return content;
}

// The box of a line of words in pdftotext's layout of one page (top-down
// coordinates): {xMin, yMin, xMax, yMax}; empty when the words are not
// found on one line.
std::vector<double> LineBox(const std::string& path, int page, const std::vector<std::string>& words) {
  // The page number counts from 1, as pdftotext counts, while GetPage and GetPageDictionary count
  // from 0. First and last page are the same, so words of other pages can't match.
  const std::string xml = vantrel::testing::RunToolUncached(
      {"pdftotext", "-bbox", "-f", std::to_string(page), "-l", std::to_string(page), path, "-"}).output;
  // The raw string needs its own delimiter because the pattern contains a closing parenthesis
  // followed by a quote, which would end a plain raw string early.
  const std::regex word(R"re(<word xMin="([-0-9.]+)" yMin="([-0-9.]+)" xMax="([-0-9.]+)" yMax="([-0-9.]+)">([^<]*)</word>)re");
  std::vector<std::vector<double>> boxes;
  std::vector<std::string> texts;
  // The iterator refers to both the text and the regex without copying them, so both must be named
  // locals that outlive the loop.
  for (auto it = std::sregex_iterator(xml.begin(), xml.end(), word); it != std::sregex_iterator(); ++it) {
    boxes.push_back({std::stod((*it)[1]), std::stod((*it)[2]), std::stod((*it)[3]), std::stod((*it)[4])});
    texts.push_back((*it)[5]);
  }
  // Adding on the left instead of subtracting on the right keeps the unsigned sizes from wrapping
  // when the page has fewer words than are looked for; the loop then doesn't run.
  for (size_t i = 0; i + words.size() <= texts.size(); ++i) {
    if (!std::equal(words.begin(), words.end(), texts.begin() + static_cast<std::ptrdiff_t>(i))) continue;
    std::vector<double> box = boxes[i];
    // The box grows to the union of the matched words: the smallest left and top, the largest
    // right and bottom. The y values run downwards, so the larger yMax is the lower edge.
    for (size_t k = 1; k < words.size(); ++k) {
      box[0] = std::min(box[0], boxes[i + k][0]);
      box[1] = std::min(box[1], boxes[i + k][1]);
      box[2] = std::max(box[2], boxes[i + k][2]);
      box[3] = std::max(box[3], boxes[i + k][3]);
    }
    return box;
  }
  return {};
}

// A prefix "ABC" and a number padded to six digits, starting at 100 and rising by one a page, give
// ABC000100, ABC000101 and ABC000102 on the three pages of the report.
PdfRef<IPdfBatesContent> Bates(Creator& creator) {
  PdfRef<IPdfTextPiece> number = Field(creator, kPdfFieldBatesNumber, 6);
  // Field returns the base interface, but the object was created as a number field, so the
  // downcast is valid. Another kind of piece must not be passed through this cast.
  static_cast<IPdfNumberFieldPiece*>(number.Get())->SetValue(100);
  PdfRef<IPdfTextPiece> prefix = Literal(creator, L"ABC");
  PdfRef<IPdfTextPieceGroup> made(creator->CreateBatesGroup());
  PdfRef<IPdfTextPiece> text = Group(made.Get(), {prefix.Get(), number.Get()});
  PdfRef<IPdfWatermarkTextSource> source = TextSource(creator, text.Get(), 9);
  PdfRef<IPdfBatesContent> content(creator->CreateBatesContent());
  // The content states the same prefix, start number and digit count as the pieces above. Change
  // both places together when the expected numbers change.
  content->SetPrefix(Wide(L"ABC").Get());
  content->SetStartNumber(100);
  content->SetDigitCount(6);
  content->SetIncrement(true);
  content->SetEveryPage(true);
  PdfRef<IPdfMargins> margins(new PointMargins(36));
  content->SetMargins(margins.Get());
  content->SetFooterRight(source.Get());
  content->SetPageRange(-1, -1, true, true);
  return content;
}

// Works with any element type that has a static Create taking the document. If the element can't
// be made, the manager comes back without one; if the manager can't be made, the result is null,
// which callers check with ASSERT_TRUE.
template <class Element>
PdfRef<CWatermarkManager> ManagerFor(IPdfDocument* document) {
  PdfRef<Element> element(Element::Create(document));
  PdfRef<CWatermarkManager> manager(CWatermarkManager::Create());
  if (element && manager) manager->SetElement(element.Get());
  return manager;
}

std::string SaveToScratch(IPdfDocument* document, const std::string& name) {
  const std::string path = vantrel::testing::FreshScratchFolder("watermark_manager") + "/" + name;
  // The stream is a temporary, so it is flushed and closed at the end of this statement, before an
  // outside tool opens the path. Binary mode keeps the PDF's byte offsets right.
  std::ofstream(path, std::ios::binary) << pageobj_test::Saved(document);
  return path;
}

// The saved bytes without the trailer's ID, which every save makes anew.
std::string SavedWithoutId(IPdfDocument* document) {
  // The ID is a pair of hex strings in brackets, with optional spaces. With it taken out, two
  // saves of an unchanged document compare equal byte for byte.
  return std::regex_replace(pageobj_test::Saved(document), std::regex("/ID ?\\[<[0-9A-Fa-f]+> ?<[0-9A-Fa-f]+>\\]"), "");
}

// The file with its streams decoded (qpdf's QDF form).
std::string Decoded(const std::string& path) {
  const std::string out = path + ".qdf";
  // Object streams are turned off so that dictionaries appear as plain text as well, and the tests
  // can search the result with string and regex matches.
  vantrel::testing::RunToolUncached({"qpdf", "--qdf", "--object-streams=disable", path, out});
  std::ifstream in(out, std::ios::binary);
  // The empty braces make a default iterator, which marks the end of the stream, so the whole file
  // is read.
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The layout option keeps the spacing of the page, so comparing two results also shows text that
// has moved, not just text that is missing.
std::string TextOf(const std::string& path) {
  return vantrel::testing::RunToolUncached({"pdftotext", "-layout", path, "-"}).output;
}

// Stands in for a host that cancels after a given number of questions, and counts the progress
// reports it receives on the way.
class CountingStop final : public CPdfRefCounted<IPdfProgress> {
 public:
  explicit CountingStop(int stopAfter) : left_(stopAfter) {}
  // The counter is compared before it drops. With 0 the first question is already answered with a
  // stop; with 1 the first answer is to go on and the second is to stop.
  bool IsStopRequested() override { return left_-- <= 0; }
  void SetRange(float, float) override {}
  void SetPosition(float) override { ++positions; }
  int positions = 0;

 private:
  int left_;
};

// The streams of a page's Contents, in order.
std::vector<CPdfiumStream*> ContentsOf(CPdfiumDictionary* page) {
  std::vector<CPdfiumStream*> streams;
  // Contents may be one stream or an array of streams, and both forms end up in the same list. A
  // missing page or entry gives an empty list.
  CPdfiumObject* contents = page ? page->GetDirectObjectFor("Contents") : nullptr;
  if (contents && contents->IsStream()) streams.push_back(contents->AsStream());
  if (const CPdfiumArray* array = contents ? contents->AsArray() : nullptr) {
    for (size_t i = 0; i < array->GetCount(); ++i) {
      CPdfiumObject* element = array->GetDirectObjectAt(i);
      // An entry that doesn't resolve is kept as a null pointer, so the positions and the count
      // still match those of the array.
      streams.push_back(element ? element->AsStream() : nullptr);
    }
  }
  return streams;
}

std::vector<uint8_t> DataOf(const CPdfiumStream* stream) {
  std::vector<uint8_t> data;
  if (stream) stream->GetDecodedData(size_t{1} << 26, &data);
  return data;
}

// Three managers work on one document, each with its own element. The order of the calls matters
// to the checks below, since the footer is expected before the Bates number in the page's list of
// streams.
TEST(WatermarkManager, StampsWatermarkFooterAndBatesOnLoReport) {
  Creator creator;
  Loaded doc = LoadCorpus("lo-report.pdf");
  const std::string original = TextOf(vantrel::testing::CorpusPath("lo-report.pdf"));
  PdfRef<CWatermarkManager> watermarks = ManagerFor<CWatermarkElement>(doc.document.Get());
  PdfRef<CWatermarkManager> footers = ManagerFor<CHeaderFooterElement>(doc.document.Get());
  PdfRef<CWatermarkManager> bates = ManagerFor<CBatesElement>(doc.document.Get());
  ASSERT_TRUE(watermarks && footers && bates);
  PdfRef<IPdfWatermarkSettings> mark = Confidential(creator);
  PdfRef<IPdfHeaderFooterContent> footer = PageFooter(creator);
  PdfRef<IPdfBatesContent> numbers = Bates(creator);
  CPdfiumDocument* pdf = GetEngineDocumentWrapper(doc.document.Get())->GetPdfDocument();
  CPdfiumDictionary* second = pdf->GetPageDictionary(1);
  // The page's own stream and a copy of its bytes are taken before anything is applied. Later
  // checks compare both the pointer and the data, so a rewritten or replaced stream would show.
  const std::vector<CPdfiumStream*> own = ContentsOf(second);
  ASSERT_EQ(own.size(), 1u);
  const std::vector<uint8_t> ownData = DataOf(own[0]);
  ASSERT_TRUE(watermarks->ApplyContent(mark.Get(), nullptr));
  ASSERT_TRUE(footers->ApplyContent(footer.Get(), nullptr));
  ASSERT_TRUE(bates->ApplyContent(numbers.Get(), nullptr));

  const std::string path = SaveToScratch(doc.document.Get(), "stamped.pdf");
  const auto check = vantrel::testing::RunToolUncached({"qpdf", "--check", path});
  EXPECT_EQ(check.exitCode, 0) << check.output;
  const std::string text = TextOf(path);
  const std::string decoded = Decoded(path);
  // The watermark is drawn first (behind the text) on every page, from a
  // content stream of its own.
  const std::regex behind(R"(stream\s+q\s+/Artifact <</Type /Pagination /Subtype /Watermark>> BDC /GS\d+ gs q [-0-9. ]+ cm /\w+ Do Q\s+EMC)");
  // Subtracting the end iterator from the first counts the matches: one for each of the three
  // pages. The pattern begins at the keyword "stream", so a mark that follows other drawing in the
  // same stream isn't counted.
  EXPECT_EQ(std::distance(std::sregex_iterator(decoded.begin(), decoded.end(), behind), std::sregex_iterator()), 3);
  EXPECT_NE(decoded.find("/Artifact <</Type /Pagination /Subtype /Footer>> BDC"), std::string::npos);
  EXPECT_NE(decoded.find("/Artifact <</Type /Pagination /Subtype /BatesN>> BDC"), std::string::npos);
  // The word is found as a literal string only because the streams were decoded first.
  EXPECT_NE(decoded.find("(CONFIDENTIAL)"), std::string::npos);
  EXPECT_NE(text.find("Page 2 of 3"), std::string::npos) << text;
  // Centred on the 612 x 792 page, its bottom 36 points above the page's.
  const std::vector<double> footerBox = LineBox(path, 2, {"Page", "2", "of", "3"});
  ASSERT_EQ(footerBox.size(), 4u);
  // Half of the width of 612 is 306, so the middle between the left and right edges of the line
  // must lie there.
  EXPECT_NEAR((footerBox[0] + footerBox[2]) / 2, 306, 1.0);
  // The y values count from the top, so the distance from the bottom is 792 less yMax; a margin of
  // 36 puts yMax near 756.
  EXPECT_NEAR(792 - footerBox[3], 36, 2.0);
  const std::vector<double> batesBox = LineBox(path, 3, {"ABC000102"});
  ASSERT_EQ(batesBox.size(), 4u);
  // The right edge must lie near 576, which is 612 less the margin of 36. The third page carries
  // 100 + 2, hence ABC000102.
  EXPECT_NEAR(612 - batesBox[2], 36, 1.0);
  EXPECT_NE(text.find("ABC000100"), std::string::npos) << text;
  EXPECT_NE(text.find("ABC000102"), std::string::npos) << text;

  // The page's own stream stands, unwritten, between the watermark behind
  // it and the wrapped footer and Bates number on top: watermark, "q",
  // own, "Q", footer, Bates.
  std::vector<CPdfiumStream*> stamped = ContentsOf(second);
  ASSERT_EQ(stamped.size(), 6u);
  // This compares pointers: the stream in the middle has to be the same object as before, not a
  // copy with equal content.
  EXPECT_EQ(stamped[2], own[0]);
  EXPECT_EQ(DataOf(own[0]), ownData);

  // Removing the three contents gives the original text back; the footer
  // and the Bates number stay in the wrap until the last of them goes.
  ASSERT_TRUE(watermarks->RemoveContent(mark.Get(), nullptr));
  // Only the first entry goes; the other five must be the same objects in the same order.
  EXPECT_EQ(ContentsOf(second), std::vector<CPdfiumStream*>(stamped.begin() + 1, stamped.end()));
  ASSERT_TRUE(footers->RemoveContent(footer.Get(), nullptr));
  // Index 4, the footer, is gone, while "q" at 1 and "Q" at 3 still enclose the page's own stream
  // because the Bates number at 5 remains.
  EXPECT_EQ(ContentsOf(second), (std::vector<CPdfiumStream*>{stamped[1], own[0], stamped[3], stamped[5]}));
  EXPECT_NE(TextOf(SaveToScratch(doc.document.Get(), "numbered.pdf")).find("ABC000101"), std::string::npos);
  ASSERT_TRUE(bates->RemoveContent(numbers.Get(), nullptr));
  // The Contents is the page's own stream again, as a reference.
  EXPECT_EQ(ContentsOf(second), own);
  EXPECT_EQ(DataOf(own[0]), ownData);
  // GetObjectFor gives the entry as it stands and GetDirectObjectFor follows a reference, so two
  // different pointers mean that the entry is a reference and not the stream itself.
  EXPECT_NE(second->GetObjectFor("Contents"), second->GetDirectObjectFor("Contents"));
  const std::string cleaned = SaveToScratch(doc.document.Get(), "cleaned.pdf");
  EXPECT_EQ(TextOf(cleaned), original);
  EXPECT_EQ(vantrel::testing::RunToolUncached({"qpdf", "--check", cleaned}).exitCode, 0);
  EXPECT_EQ(Decoded(cleaned).find("/Artifact"), std::string::npos);
}

// A run over the pages gives each page it parsed back, but the fonts the
// last pages used stay loaded for the pages that follow.
TEST(WatermarkManager, PageRunReleasesPagesButKeepsRecentFonts) {
  Creator creator;
  Loaded doc = LoadCorpus("real/tug2003-slides.pdf");
  PdfRef<CWatermarkManager> footers = ManagerFor<CHeaderFooterElement>(doc.document.Get());
  ASSERT_TRUE(footers);
  PdfRef<IPdfHeaderFooterContent> footer = PageFooter(creator);
  ASSERT_TRUE(footers->ApplyContent(footer.Get(), nullptr));
  const int32_t count = doc.pages->GetCount();
  ASSERT_GT(count, 1);
  for (int32_t i = 0; i < count; ++i) {
    PdfRef<IPdfPage> page(doc.pages->GetPage(i));
    ASSERT_TRUE(page);
    // Each page is fetched anew and asked for its state only; nothing here parses it, so a true
    // answer would mean that the run had left its parsed content behind.
    EXPECT_FALSE(page->IsContentParsed()) << "page " << i;
  }
  CEngineDocument* engine = GetEngineDocumentWrapper(doc.document.Get());
  ASSERT_TRUE(engine);
  CPdfiumDocument* pdf = engine->GetPdfDocument();
  CPdfiumPageDataCache* cache = CPdfiumPageDataCache::Get(pdf);
  ASSERT_TRUE(cache);
  // The last page is the one to look at, because the fonts kept are those the most recent pages
  // used.
  CPdfiumDictionary* last = pdf->GetPageDictionary(count - 1);
  CPdfiumDictionary* resources = last ? last->GetDictFor("Resources") : nullptr;
  CPdfiumDictionary* fonts = resources ? resources->GetDictFor("Font") : nullptr;
  ASSERT_TRUE(fonts);
  size_t cached = 0;
  for (const CPdfiumByteString& key : fonts->GetKeys()) {
    // The lookup goes by font dictionary. One hit is enough, as the page may name fonts that its
    // text never needed.
    if (cache->FindFont(fonts->GetDictFor(key.AsView()))) ++cached;
  }
  EXPECT_GT(cached, 0u);
}

// The range ends at 6 and only the first of the two flags is set. The flag goes by the index
// counted from 0, so 0, 2 and 4 are chosen, which a reader would call pages 1, 3 and 5.
TEST(WatermarkManager, EvenFlagOnlyCoversEveryOtherIndex) {
  Creator creator;
  Loaded doc = LoadCorpus("real/tug2003-slides.pdf");
  PdfRef<CWatermarkManager> manager = ManagerFor<CWatermarkElement>(doc.document.Get());
  PdfRef<IPdfWatermarkSettings> mark = Confidential(creator);
  mark->SetPageRange(-1, 6, true, false);
  std::set<int32_t> pages;
  ASSERT_TRUE(manager->CollectContentPages(ContentList{mark.Get()}, doc.pages.Get(), &pages));
  EXPECT_EQ(pages, (std::set<int32_t>{0, 2, 4}));
  // The settings themselves must report the same number of pages as the collected set.
  PdfRef<IPdfList> chosen(mark->GetPages());
  ASSERT_TRUE(chosen);
  EXPECT_EQ(chosen->GetCount(), 3u);
}

// Covers both moments of a stop: before any page, where the saved bytes must stay the same, and
// between two pages, where the part already done must remain removable.
TEST(WatermarkManager, StopBeforeFirstPageChangesNothing) {
  Creator creator;
  Loaded doc = LoadCorpus("rl-rotation.pdf");
  const std::string before = SavedWithoutId(doc.document.Get());
  // The element is made here instead of through ManagerFor because the test needs it afterwards to
  // ask which contents it lists.
  PdfRef<CWatermarkElement> element(CWatermarkElement::Create(doc.document.Get()));
  PdfRef<CWatermarkManager> manager(CWatermarkManager::Create());
  manager->SetElement(element.Get());
  PdfRef<IPdfWatermarkSettings> mark = Confidential(creator);
  PdfRef<CountingStop> stop(new CountingStop(0));
  EXPECT_FALSE(manager->ApplyContent(mark.Get(), stop.Get()));
  EXPECT_EQ(SavedWithoutId(doc.document.Get()), before);
  EXPECT_FALSE(element->ContainsContent(mark.Get()));

  // A stop after the first page: false, and the content is listed with the
  // page it reached so that it can be removed again.
  PdfRef<IPdfWatermarkSettings> second = Confidential(creator);
  // One question is answered with "go on", so a single page is stamped and a single position
  // reported before the second question stops the run.
  PdfRef<CountingStop> later(new CountingStop(1));
  EXPECT_FALSE(manager->ApplyContent(second.Get(), later.Get()));
  EXPECT_EQ(later->positions, 1);
  EXPECT_TRUE(element->ContainsContent(second.Get()));
  EXPECT_TRUE(manager->RemoveContent(second.Get(), nullptr));
}

TEST(WatermarkManager, PreviewLeavesDocumentUnchanged) {
  Creator creator;
  Loaded doc = LoadCorpus("rl-rotation.pdf");
  const std::string before = SavedWithoutId(doc.document.Get());
  PdfRef<CWatermarkManager> manager = ManagerFor<CWatermarkElement>(doc.document.Get());
  PdfRef<IPdfWatermarkSettings> mark = Confidential(creator);
  PdfRef<IPdfPage> page(doc.pages->GetPage(1));
  ASSERT_TRUE(page);
  // The parsed state is noted first, since the preview must leave the page as it found it,
  // whichever state that was.
  const bool parsed = page->IsContentParsed();
  PdfRef<IPdfBitmapObject> bitmap(manager->RenderPage(page.Get(), mark.Get(), {}, PdfMatrix{2, 0, 0, 2, 0, 0}));
  ASSERT_TRUE(bitmap);
  const PdfRect crop = page->GetCropBox();
  // The matrix scales by 2, so the bitmap has two pixels to a point of the crop box; a box 612
  // points wide gives 1224 pixels. The cast drops any fraction.
  EXPECT_EQ(bitmap->GetWidth(), static_cast<int32_t>(2 * (crop.right - crop.left)));
  EXPECT_EQ(bitmap->GetHeight(), static_cast<int32_t>(2 * (crop.top - crop.bottom)));
  EXPECT_EQ(page->IsContentParsed(), parsed);
  EXPECT_EQ(SavedWithoutId(doc.document.Get()), before);
}

// The preview of a watermark matches pdftoppm's rendering of the page once
// the same watermark is applied and saved.
TEST(WatermarkManager, PreviewMatchesTheSavedStamp) {
  Creator creator;
  Loaded doc = LoadCorpus("lo-report.pdf");
  PdfRef<CWatermarkManager> manager = ManagerFor<CWatermarkElement>(doc.document.Get());
  PdfRef<IPdfWatermarkSettings> mark = Confidential(creator);
  PdfRef<IPdfPage> page(doc.pages->GetPage(1));
  // The preview has to be taken before the watermark is applied, or the mark would be drawn twice.
  // The identity matrix gives one pixel to a point, which matches the 72 dpi rendering below.
  PdfRef<IPdfBitmapObject> preview(manager->RenderPage(page.Get(), mark.Get(), {}, PdfMatrix{}));
  ASSERT_TRUE(preview);
  vantrel::testing::RgbImage ours;
  ours.width = preview->GetWidth();
  ours.height = preview->GetHeight();
  for (int y = 0; y < ours.height; ++y) {
    // Rows are found through the pitch, as a row in memory may be longer than its visible pixels.
    const uint8_t* row = preview->GetBuffer() + static_cast<size_t>(y) * preview->GetPitch();
    for (int x = 0; x < ours.width; ++x) {
      // Each pixel takes four bytes with blue first, so bytes 2, 1 and 0 are pushed to get red,
      // green and blue; the fourth byte is left out.
      ours.rgb.push_back(row[4 * x + 2]);
      ours.rgb.push_back(row[4 * x + 1]);
      ours.rgb.push_back(row[4 * x]);
    }
  }
  ASSERT_TRUE(manager->ApplyContent(mark.Get(), nullptr));
  const std::string path = SaveToScratch(doc.document.Get(), "previewed.pdf");
  // Page 2 here is the page with index 1 above, because pdftoppm counts from 1.
  const vantrel::testing::RgbImage theirs = vantrel::testing::PdftoppmPage(path, 2, 72);
  ASSERT_EQ(ours.width, theirs.width);
  ASSERT_EQ(ours.height, theirs.height);
  // Two different renderers smooth edges differently, so a small share of differing pixels is
  // allowed instead of asking for equal images.
  EXPECT_GE(vantrel::testing::CompareImages(ours, theirs).withinShare, 0.99);
}

}  // namespace

namespace {

// A replacement that only places (nothing to remove) on pages not parsed
// yet still writes the placed artefacts into the page contents.
TEST(WatermarkManager, ReplacementWithNothingToRemovePlacesOnUnparsedPages) {
  Creator creator;
  Loaded doc = LoadCorpus("lo-report.pdf");
  PdfRef<CWatermarkManager> watermarks = ManagerFor<CWatermarkElement>(doc.document.Get());
  ASSERT_TRUE(watermarks);
  PdfRef<IPdfWatermarkSettings> mark = Confidential(creator);
  // The first list is placed and the second, empty here, is removed. The test fetches no page
  // beforehand, so the placing itself has to bring the page contents in and write them.
  ASSERT_TRUE(watermarks->ReplaceContents({mark.Get()}, {}, nullptr));
  const std::string decoded = Decoded(SaveToScratch(doc.document.Get(), "replaced.pdf"));
  const std::regex placed(R"(/Artifact <</Type /Pagination /Subtype /Watermark>> BDC)");
  EXPECT_EQ(std::distance(std::sregex_iterator(decoded.begin(), decoded.end(), placed), std::sregex_iterator()), 3);
}

}  // namespace
