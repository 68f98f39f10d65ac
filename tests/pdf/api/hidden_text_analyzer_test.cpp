// Hidden text: what the analysis records on small generated pages (white
// on white, under an image, off the page, clipped, nearly transparent,
// covered by more or less than nine tenths), the preview pictures, and the
// removal checked with pdftoppm (pixels unchanged) and pdftotext (only the
// visible text left).

#include "pdf/api/hidden_text_analyzer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "api/last_error.h"
#include "api/public/pdf_document.h"
#include "api/public/pdf_error_code.h"
#include "api/public/pdf_feature_remover.h"
#include "api/public/pdf_integer_list.h"
#include "api/public/pdf_ref.h"
#include "api/public/pdf_renderer.h"
#include "pdf/api/hidden_text_removal.h"
#include "pdf/api/pdf_document.h"
#include "pdf/api/text_preview_renderer.h"
#include "pdf/model/engine_document.h"
#include "pdf/model/engine_page.h"
#include "pdf/model/text_object_ref.h"
#include "platform/pdf/bitmap/pdfium_bitmap.h"
#include "platform/pdf/page/pdfium_page.h"
#include "platform/pdf/page/pdfium_text_object.h"
#include "tests/pdf/api/shared_storage_stream.h"
#include "tests/pdf/model/model_test_support.h"
#include "tests/pdf/model/pdf_builder.h"
#include "tests/support/oracle.h"
#include "tests/support/test_paths.h"

namespace {

using model_test::MemoryHostStream;
using pdf_api_test::SharedStorageStream;

// The number in each graphics state name is its fill opacity in percent, as /ca applies to fills
// and not to strokes. /Im1 points at object 5, which has to be the first extra object that Page
// passes on.
const char kResources[] =
    "<< /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> >> "
    "/ExtGState << /A5 << /ca 0.05 >> /A10 << /ca 0.1 >> /A90 << /ca 0.9 >> /A95 << /ca 0.95 >> >> "
    "/XObject << /Im1 5 0 R >> >>";

// Two by two pixels of three bytes make the 12 bytes given as /Length; every byte is 0x80, a mid
// grey.
std::string GreyImage() {
  return "<< /Type /XObject /Subtype /Image /Width 2 /Height 2 /ColorSpace /DeviceRGB /BitsPerComponent 8 "
         "/Length 12 >>\nstream\n" +
         std::string(12, '\x80') + "\nendstream";
}

std::string Page(const std::string& content) { return model_test::OnePagePdf(content, kResources, {GreyImage()}); }

// Each call opens its own text object, so x and y are absolute page positions. The fill colour and
// graphics state are whatever the content set before. The text is not escaped, so it must not hold
// parentheses or backslashes.
std::string Text(float x, float y, const std::string& text) {
  return "BT /F1 12 Tf " + std::to_string(x) + " " + std::to_string(y) + " Td (" + text + ") Tj ET\n";
}

PdfRef<IPdfDocument> Load(const std::string& bytes) {
  PdfRef<IPdfDocument> document(NewPdfDocument());
  PdfRef<MemoryHostStream> stream(new MemoryHostStream(bytes));
  // EXPECT and not ASSERT, because a function that returns a value cannot use the fatal form;
  // after a failed load the caller still gets the document.
  EXPECT_EQ(document->Load(stream.Get(), "", 0), kPdfLoadSuccess);
  return document;
}

std::vector<int32_t> Values(IPdfIntegerList* list) {
  std::vector<int32_t> values;
  if (!list) return values;
  // The cursor starts before the first element, so MoveNext has to come before the first
  // GetCurrent.
  PdfRef<IPdfIntegerListCursor> cursor(list->GetHead());
  while (cursor->MoveNext()) values.push_back(cursor->GetCurrent());
  return values;
}

// The text of every top-level text object of page 0 with its recorded
// indices (sorted, duplicates dropped).
struct Finding {
  std::string text;
  std::vector<int32_t> hidden;
};

std::string TextOf(CPdfiumTextObject* object) {
  std::string out;
  // Codes can be taken as characters because the test font is a simple one and the texts are
  // ASCII. Kerning entries share the code list with the characters and have to be skipped.
  for (uint32_t code : object->GetCharCodes()) {
    if (code != CPdfiumTextObject::kCharKerning) out += static_cast<char>(code);
  }
  return out;
}

// Runs the analysis and returns one Finding per text object in drawing order, so findings[0] is
// the first text in the content. Init has to come first, and the entry can be asked for only after
// AnalyzeDocument. Text inside form objects is not visited.
std::vector<Finding> Analyse(CHiddenTextAnalyzer* analyzer, CEngineDocument* engine) {
  analyzer->Init(engine);
  PdfRef<IPdfIntegerList> pages(analyzer->AnalyzeDocument());
  std::vector<Finding> findings;
  std::shared_ptr<CEnginePage> page = engine->GetPage(0);
  CPdfiumPage* platform = page->GetPlatformPage();
  TextHiddenChars* entry = analyzer->FindPageEntry(0);
  for (auto pos = platform->GetHeadPosition(); pos; pos = CPdfiumPageObjects::GetNextPosition(pos)) {
    CPdfiumPageObject* object = CPdfiumPageObjects::GetObjectAt(pos);
    if (!object->IsText()) continue;
    Finding finding{TextOf(object->AsText()), {}};
    // The entry is keyed by the address of the text object, so the lookup works only on the same
    // loaded page that the analyzer went through. An object without a record keeps an empty list.
    if (entry && entry->count(object->AsText())) {
      finding.hidden = entry->at(object->AsText());
      std::sort(finding.hidden.begin(), finding.hidden.end());
      // std::unique removes only neighbouring duplicates, which is why the sort comes first.
      finding.hidden.erase(std::unique(finding.hidden.begin(), finding.hidden.end()), finding.hidden.end());
    }
    findings.push_back(finding);
  }
  return findings;
}

std::vector<int32_t> All(int32_t count) {
  std::vector<int32_t> all;
  for (int32_t i = 0; i < count; ++i) all.push_back(i);
  return all;
}

// The page box of character `index` of the first text object of a page
// drawing `content`.
CPdfiumRect CharBox(const std::string& content, int index) {
  // Measures in a document of its own, so a test can work out boxes before it builds the page it
  // analyses, and nothing is parsed or changed there early.
  PdfRef<IPdfDocument> document(Load(Page(content)));
  CEngineDocument* engine = GetEngineDocumentWrapper(document.Get());
  std::shared_ptr<CEnginePage> page = engine->GetPage(0);
  // The object list is filled by parsing; without this call the loop below would find no text.
  page->ParseContent();
  for (auto pos = page->GetPlatformPage()->GetHeadPosition(); pos; pos = CPdfiumPageObjects::GetNextPosition(pos)) {
    CPdfiumPageObject* object = CPdfiumPageObjects::GetObjectAt(pos);
    if (object->IsText()) {
      // The same index at both ends selects a single character, and the text matrix takes its box
      // to page coordinates.
      return CTextObjectRef(object).GetCharBox(index, index, object->AsText()->GetTextMatrix());
    }
  }
  return {};
}

// Takes edges, while the "re" operator wants a corner and a size: Rect(40, 640, 300, 680) draws
// from 40, 640 with width 260 and height 40. It is filled in the current colour.
std::string Rect(float left, float bottom, float right, float top) {
  return std::to_string(left) + " " + std::to_string(bottom) + " " + std::to_string(right - left) + " " +
         std::to_string(top - bottom) + " re f\n";
}

TEST(HiddenTextAnalyzer, FindsExactlyTheTextAReaderCannotSee) {
  // "1 g" and "0 g" stay in force until changed, so WhiteOnDark is white over the black rectangle
  // just before it. The image matrix 200 0 0 30 40 590 covers x 40 to 240 and y 590 to 620, over
  // UnderImage; the next image is drawn before its text and hides nothing. The q/Q pairs keep
  // clips and opacities from reaching later lines.
  const std::string content =
      Text(50, 740, "Visible") +
      "1 g\n" + Text(50, 700, "WhiteOnWhite") +
      "0 g " + Rect(40, 640, 300, 680) + "1 g\n" + Text(50, 650, "WhiteOnDark") + "0 g\n" +
      Text(50, 600, "UnderImage") + "q 200 0 0 30 40 590 cm /Im1 Do Q\n" +
      "q 200 0 0 30 40 540 cm /Im1 Do Q\n" + Text(50, 550, "AboveImage") +
      Text(700, 500, "OffPage") +
      "q 0 0 10 10 re W n\n" + Text(50, 450, "Clipped") + "Q\n" +
      "q /A5 gs\n" + Text(50, 400, "Faint") + "Q\n" +
      "q /A10 gs\n" + Text(50, 380, "Light") + "Q\n" +
      Text(50, 300, "UnderAlpha90") + "q /A90 gs 0 0 1 rg " + Rect(40, 290, 300, 320) + "Q\n" +
      Text(50, 250, "UnderAlpha95") + "q /A95 gs 0 0 1 rg " + Rect(40, 240, 300, 270) + "Q\n" +
      Text(50, 200, "UnderStroke") + "q 40 190 260 30 re S Q\n";
  PdfRef<IPdfDocument> document(Load(Page(content)));
  CHiddenTextAnalyzer analyzer;
  const std::vector<Finding> findings = Analyse(&analyzer, GetEngineDocumentWrapper(document.Get()));
  ASSERT_EQ(findings.size(), 12u);
  struct Case {
    const char* text;
    // The opacity limits show in pairs: text at 5 % is hidden and at 10 % is not; a cover at 95 %
    // hides and one at 90 % does not. A stroked outline covers nothing, although the text lies
    // within it.
    bool hidden;
  } cases[] = {{"Visible", false},      {"WhiteOnWhite", true},  {"WhiteOnDark", false},  {"UnderImage", true},
               {"AboveImage", false},   {"OffPage", true},       {"Clipped", true},       {"Faint", true},
               {"Light", false},        {"UnderAlpha90", false}, {"UnderAlpha95", true},  {"UnderStroke", false}};
  for (const Case& c : cases) {
    const auto it = std::find_if(findings.begin(), findings.end(), [&](const Finding& f) { return f.text == c.text; });
    ASSERT_NE(it, findings.end()) << c.text;
    const int32_t count = static_cast<int32_t>(it->text.size());
    // In these cases an object is hidden as a whole or not at all, so the list is either every
    // index or empty.
    EXPECT_EQ(it->hidden, c.hidden ? All(count) : std::vector<int32_t>{}) << c.text;
  }
}

TEST(HiddenTextAnalyzer, CharacterCoveredToNinetyPercentStaysAndBeyondIsHidden) {
  // Two single-character objects, each under an opaque rectangle that
  // covers the full height of its box and 90 % or 91 % of its width.
  const CPdfiumRect first = CharBox(Text(100, 500, "M"), 0);
  const CPdfiumRect second = CharBox(Text(300, 500, "M"), 0);
  ASSERT_GT(first.right, first.left);
  // One width serves both objects, since they show the same glyph at the same size.
  const float width = first.right - first.left;
  // The rectangles reach 5 points beyond the box above and below, so the covered share depends on
  // the width alone. Exactly 90 % still counts as visible, 91 % does not.
  const std::string content = Text(100, 500, "M") + Text(300, 500, "M") + "0 0 1 rg " +
                              Rect(first.left, first.bottom - 5, first.left + width * 0.90f, first.top + 5) +
                              Rect(second.left, second.bottom - 5, second.left + width * 0.91f, second.top + 5);
  PdfRef<IPdfDocument> document(Load(Page(content)));
  CHiddenTextAnalyzer analyzer;
  const std::vector<Finding> findings = Analyse(&analyzer, GetEngineDocumentWrapper(document.Get()));
  ASSERT_EQ(findings.size(), 2u);
  EXPECT_TRUE(findings[0].hidden.empty());
  EXPECT_EQ(findings[1].hidden, std::vector<int32_t>{0});
}

TEST(HiddenTextAnalyzer, StraddlingThePageEdgeRecordsOnlyCharactersMostlyOff) {
  // "ABCDEFGH" starting 30 points left of the page: the characters of
  // which less than a tenth lies on the page are recorded.
  const std::string content = Text(-30, 500, "ABCDEFGH");
  PdfRef<IPdfDocument> document(Load(Page(content)));
  CHiddenTextAnalyzer analyzer;
  const std::vector<Finding> findings = Analyse(&analyzer, GetEngineDocumentWrapper(document.Get()));
  ASSERT_EQ(findings.size(), 1u);
  std::vector<int32_t> expected;
  for (int k = 0; k < 8; ++k) {
    const CPdfiumRect box = CharBox(content, k);
    // The part of the box to the right of x = 0. A box wholly off the page has a negative right
    // edge, which the outer max turns into 0. A box from -9.5 to 0.5 would have 0.5 of 10 on the
    // page, 5 %, and be recorded.
    const float on = std::max(0.0f, box.right - std::max(box.left, 0.0f));
    if (on / (box.right - box.left) < 0.1f) expected.push_back(k);
  }
  // These two checks make sure the text really straddles the edge: some characters are expected to
  // be recorded, but not all eight.
  ASSERT_FALSE(expected.empty());
  EXPECT_LT(expected.size(), 8u);
  EXPECT_EQ(findings[0].hidden, expected);
}

TEST(HiddenTextAnalyzer, DocumentWithoutHiddenTextGivesAnEmptyList) {
  PdfRef<IPdfDocument> document(Load(Page(Text(50, 700, "Plain"))));
  PdfRef<IPdfFeatureRemover> remover(document->GetFeatureRemover());
  PdfRef<IPdfIntegerList> pages(remover->FindHiddenText());
  // No findings means an empty list, not a null one. The preview, in contrast, is null, and
  // removal with nothing to remove reports success.
  ASSERT_TRUE(pages);
  EXPECT_TRUE(pages->IsEmpty());
  EXPECT_EQ(remover->RenderHiddenTextPreview(0, 2), nullptr);
  EXPECT_TRUE(remover->RemoveHiddenText());
}

// Pixels of a picture, as 0xRRGGBB.
uint32_t PixelAt(IPdfBitmapObject* bitmap, int x, int y) {
  // The pitch is the length of a row in bytes. Pixels take four bytes with blue first, so red is
  // at offset 2.
  const uint8_t* row = bitmap->GetBuffer() + static_cast<size_t>(y) * bitmap->GetPitch();
  return (static_cast<uint32_t>(row[x * 4 + 2]) << 16) | (row[x * 4 + 1] << 8) | row[x * 4];
}

// Looks in columns x0 up to but not including x1, over the full height. The colour has to match
// exactly, so blended edge pixels do not count.
bool AnyPixel(IPdfBitmapObject* bitmap, int x0, int x1, uint32_t rgb) {
  for (int y = 0; y < bitmap->GetHeight(); ++y) {
    for (int x = x0; x < x1; ++x) {
      if (PixelAt(bitmap, x, y) == rgb) return true;
    }
  }
  return false;
}

TEST(HiddenTextPreview, OffPageTextWidensThePictureWithAGreyMargin) {
  // The page is 612 points wide, so text starting at 640 lies wholly to the right of it.
  PdfRef<IPdfDocument> document(Load(Page(Text(50, 700, "Shown") + Text(640, 500, "Beyond"))));
  PdfRef<IPdfFeatureRemover> remover(document->GetFeatureRemover());
  PdfRef<IPdfIntegerList> pages(remover->FindHiddenText());
  EXPECT_EQ(Values(pages.Get()), std::vector<int32_t>{0});
  PdfRef<IPdfBitmapObject> hidden(remover->RenderHiddenTextPreview(0, 0));
  ASSERT_TRUE(hidden);
  EXPECT_GT(hidden->GetWidth(), 612);
  EXPECT_EQ(hidden->GetHeight(), 792);
  const int width = hidden->GetWidth();
  // This pixel is in the added strip and away from the text, so it shows the plain margin colour.
  EXPECT_EQ(PixelAt(hidden.Get(), width - 1, 10), 0xE6E6E6u);
  // Hidden text is drawn in red at its real place, here beyond the old page edge.
  EXPECT_TRUE(AnyPixel(hidden.Get(), 612, width, 0xFF0000));
  // Mode 0 draws no visible text; mode 2 draws it in blue; mode 3 only
  // the margin.
  EXPECT_FALSE(AnyPixel(hidden.Get(), 0, 612, 0x0000FF));
  PdfRef<IPdfBitmapObject> both(remover->RenderHiddenTextPreview(0, 2));
  ASSERT_TRUE(both);
  EXPECT_TRUE(AnyPixel(both.Get(), 0, 612, 0x0000FF));
  PdfRef<IPdfBitmapObject> margin(remover->RenderHiddenTextPreview(0, 3));
  ASSERT_TRUE(margin);
  EXPECT_FALSE(AnyPixel(margin.Get(), 0, width, 0xFF0000));
  EXPECT_FALSE(AnyPixel(margin.Get(), 0, width, 0x0000FF));
  // The document has only page 0, so there is no entry for page 1 and no picture.
  EXPECT_EQ(remover->RenderHiddenTextPreview(1, 0), nullptr);
}

TEST(HiddenTextPreview, PartlyHiddenObjectIsDrawnAsThreePiecesInPlace) {
  const std::string text = Text(100, 500, "ABCDEFGHIJ");
  const CPdfiumRect b = CharBox(text, 1);
  const CPdfiumRect f = CharBox(text, 5);
  // The black rectangle runs from the right edge of B to the left edge of F, so it hides C, D and
  // E, indices 2 to 4. The object is then drawn as AB, CDE and FGHIJ.
  PdfRef<IPdfDocument> document(Load(Page(text + "0 0 0 rg " + Rect(b.right, b.bottom - 3, f.left, b.top + 3))));
  CEngineDocument* engine = GetEngineDocumentWrapper(document.Get());
  CHiddenTextAnalyzer analyzer;
  const std::vector<Finding> findings = Analyse(&analyzer, engine);
  ASSERT_EQ(findings.size(), 1u);
  EXPECT_EQ(findings[0].hidden, (std::vector<int32_t>{2, 3, 4}));
  CTextPreviewRenderer preview(&analyzer);
  std::unique_ptr<CPdfiumBitmap> picture =
      preview.RenderPreview(0, CPdfiumMatrix(), analyzer.FindPageEntry(0), 2);
  ASSERT_TRUE(picture);
  // All the text is on the page, so the picture keeps the page width and no margin is added.
  EXPECT_EQ(picture->GetWidth(), 612);
  // Red only between B and F, blue only outside, at the characters' places.
  bool redInside = false, blueOutside = false, misplaced = false;
  for (int y = 0; y < picture->GetHeight(); ++y) {
    for (int x = 0; x < picture->GetWidth(); ++x) {
      const uint32_t rgb = picture->GetPixelARGB(x, y) & 0xFFFFFF;
      // With the identity matrix one pixel is one point, so columns compare directly with the page
      // boxes. The half point on each side allows for pixels that straddle a border.
      const bool between = x >= b.right - 0.5f && x < f.left + 0.5f;
      // The conditional picks which flag to set: red is right between B and F and misplaced
      // elsewhere. The next line does the reverse for blue.
      if (rgb == 0xFF0000) (between ? redInside : misplaced) = true;
      if (rgb == 0x0000FF) (between ? misplaced : blueOutside) = true;
      // Any grey would mean a margin was drawn, which this page must not have.
      if (rgb == 0xE6E6E6) misplaced = true;
    }
  }
  EXPECT_TRUE(redInside);
  EXPECT_TRUE(blueOutside);
  EXPECT_FALSE(misplaced);
}

TEST(HiddenTextRemoval, RemovingCharactersTwoToFourKeepsTheOthersInPlace) {
  const std::string text = Text(100, 500, "ABCDEFGHIJ");
  std::vector<CPdfiumRect> before;
  for (int k = 0; k < 10; ++k) before.push_back(CharBox(text, k));
  PdfRef<IPdfDocument> document(Load(Page(text)));
  CEngineDocument* engine = GetEngineDocumentWrapper(document.Get());
  std::shared_ptr<CEnginePage> page = engine->GetPage(0);
  page->ParseContent();
  CPdfiumTextObject* object = CPdfiumPageObjects::GetObjectAt(page->GetPlatformPage()->GetHeadPosition())->AsText();
  ASSERT_TRUE(object);
  // Out of order and with a repeat on purpose: ComputeVisibleChars sorts the list, drops the
  // duplicate 3 and puts the remaining indices in `kept`.
  std::vector<int32_t> hidden{4, 2, 3, 3}, kept;
  ComputeVisibleChars(object, &hidden, &kept);
  EXPECT_EQ(hidden, (std::vector<int32_t>{2, 3, 4}));
  EXPECT_EQ(kept, (std::vector<int32_t>{0, 1, 5, 6, 7, 8, 9}));
  ASSERT_TRUE(RebuildTextObject(object, kept));
  // CountChars leaves out kerning entries, while the code list below includes them.
  ASSERT_EQ(object->CountChars(), 7u);
  const auto& codes = object->GetCharCodes();
  EXPECT_EQ(std::count(codes.begin(), codes.end(), CPdfiumTextObject::kCharKerning), 1);
  // The single kerning entry stands right after A and B. It takes up the room of the three removed
  // characters, so F starts where it did before.
  EXPECT_EQ(codes[2], CPdfiumTextObject::kCharKerning);
  for (size_t j = 0; j < kept.size(); ++j) {
    const CPdfiumRect now = CTextObjectRef(object).GetCharBox(static_cast<int>(j), static_cast<int>(j),
                                                              object->GetTextMatrix());
    // Position j in the rebuilt object was kept[j] in the old one; for j = 2 that is F, formerly
    // index 5.
    EXPECT_NEAR(now.left, before[static_cast<size_t>(kept[j])].left, 0.01) << j;
    EXPECT_NEAR(now.bottom, before[static_cast<size_t>(kept[j])].bottom, 0.01) << j;
  }
  // Every character hidden: the object stays, empty.
  std::vector<int32_t> everything = All(7), none;
  // The object now has 7 characters, so the indices are counted afresh from 0 and not in the old
  // numbering.
  ComputeVisibleChars(object, &everything, &none);
  EXPECT_TRUE(none.empty());
  ASSERT_TRUE(RebuildTextObject(object, none));
  EXPECT_EQ(object->CountChars(), 0u);
  // Emptying the text does not take the object out of the page's list.
  EXPECT_EQ(page->GetPlatformPage()->GetCount(), 1u);
}

// The page rendered by pdftoppm at 72 ppi, and its text by pdftotext.
std::string Pixels(const std::string& path) {
  const std::string out = path + ".ppm";
  // With -singlefile, pdftoppm adds only the extension to the given root, so passing the path
  // twice writes "<path>.ppm" next to the PDF.
  vantrel::testing::RunToolUncached({"pdftoppm", "-r", "72", "-singlefile", path, path});
  const std::vector<uint8_t> bytes = vantrel::testing::ReadFileBytes(out);
  return std::string(bytes.begin(), bytes.end());
}

std::string Saved(IPdfDocument* document, const std::string& name) {
  PdfRef<SharedStorageStream> saved(new SharedStorageStream(std::string()));
  // The document is saved to a memory stream first and then copied to a file, because the
  // command-line tools need a path.
  EXPECT_TRUE(document->SaveWithWriter(saved.Get(), nullptr, nullptr, nullptr));
  const std::string path = vantrel::testing::ScratchDir() + "/" + name;
  vantrel::testing::WriteFileBytes(path, saved->Bytes().data(), saved->Bytes().size());
  return path;
}

TEST(HiddenTextRemoval, RemovedFileLooksTheSameAndKeepsOnlyVisibleText) {
  const std::string partly = Text(100, 300, "ABCDEFGHIJ");
  const CPdfiumRect b = CharBox(partly, 1);
  const CPdfiumRect f = CharBox(partly, 5);
  // Each kind of hidden text appears once, next to a fully visible string and one that is partly
  // covered. The opaque blue rectangle drawn last hides only C, D and E.
  const std::string content =
      Text(50, 740, "Visible") + "1 g\n" + Text(50, 700, "WhiteOnWhite") + "0 g\n" + Text(50, 600, "UnderImage") +
      "q 200 0 0 30 40 590 cm /Im1 Do Q\n" + Text(700, 500, "OffPage") + "q 0 0 10 10 re W n\n" +
      Text(50, 450, "Clipped") + "Q\n" + partly + "0 0 1 rg " + Rect(b.right, b.bottom - 3, f.left, b.top + 3);
  const std::string bytes = Page(content);
  const std::string original = vantrel::testing::ScratchDir() + "/hidden_original.pdf";
  vantrel::testing::WriteFileBytes(original, bytes.data(), bytes.size());

  PdfRef<IPdfDocument> document(Load(bytes));
  PdfRef<IPdfFeatureRemover> remover(document->GetFeatureRemover());
  PdfRef<IPdfIntegerList> pages(remover->FindHiddenText());
  EXPECT_EQ(Values(pages.Get()), std::vector<int32_t>{0});
  EXPECT_TRUE(remover->RemoveHiddenText());
  // The findings are used once.
  EXPECT_EQ(remover->RenderHiddenTextPreview(0, 0), nullptr);
  // With the findings gone, a second removal has nothing to do and still reports success.
  EXPECT_TRUE(remover->RemoveHiddenText());
  const std::string cleaned = Saved(document.Get(), "hidden_removed.pdf");

  const std::string before = Pixels(original);
  // Guards the next check, which two empty results from a failed rendering would also pass.
  ASSERT_FALSE(before.empty());
  // Compared inside EXPECT_TRUE so that a mismatch does not print two whole pictures.
  EXPECT_TRUE(before == Pixels(cleaned));
  const std::string text = vantrel::testing::RunToolUncached({"pdftotext", cleaned, "-"}).output;
  EXPECT_NE(text.find("Visible"), std::string::npos) << text;
  // AB and FGHIJ are looked for separately, since the gap left by CDE may come out of pdftotext as
  // a space.
  EXPECT_NE(text.find("AB"), std::string::npos) << text;
  EXPECT_NE(text.find("FGHIJ"), std::string::npos) << text;
  for (const char* gone : {"WhiteOnWhite", "UnderImage", "OffPage", "Clipped", "CDE"}) {
    EXPECT_EQ(text.find(gone), std::string::npos) << gone << "\n" << text;
  }
  const auto check = vantrel::testing::RunToolUncached({"qpdf", "--check", cleaned});
  // The saved file also has to be sound in structure, which equal pixels and text alone would not
  // show.
  EXPECT_NE(check.output.find("No syntax or stream encoding errors"), std::string::npos) << check.output;
}

}  // namespace
