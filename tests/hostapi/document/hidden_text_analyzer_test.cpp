// Hidden text: what the analysis records on small generated pages (white
// on white, under an image, off the page, clipped, nearly transparent,
// covered by more or less than nine tenths), the preview pictures, and the
// removal checked with pdftoppm (pixels unchanged) and pdftotext (only the
// visible text left).

#include "hostapi/base/hidden_text_analyzer.h"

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
#include "hostapi/base/hidden_text_removal.h"
#include "hostapi/document/pdf_document.h"
#include "hostapi/base/text_preview_renderer.h"
#include "pdf/model/engine_document.h"
#include "pdf/model/engine_page.h"
#include "pdf/model/text_object_ref.h"
#include "platform/pdf/bitmap/pdfium_bitmap.h"
#include "platform/pdf/page/pdfium_page.h"
#include "platform/pdf/page/pdfium_text_object.h"
#include "tests/hostapi/document/load_document_bytes.h"
#include "tests/hostapi/document/shared_storage_stream.h"
#include "tests/pdf/model/model_test_support.h"
#include "tests/pdf/model/pdf_builder.h"
#include "tests/support/oracle.h"
#include "tests/support/test_paths.h"

namespace {

using model_test::MemoryHostStream;
using pdf_api_test::SharedStorageStream;

// The object numbers 5, 6 and 7 depend on the order in which Page appends its extra objects:
// image, clipping form, text form. The /A entries set the fill opacity their names give in
// percent.
const char kResources[] =
    "<< /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> >> "
    "/ExtGState << /A5 << /ca 0.05 >> /A10 << /ca 0.1 >> /A90 << /ca 0.9 >> /A95 << /ca 0.95 >> "
    "/Mul << /BM /Multiply >> >> /XObject << /Im1 5 0 R /Fm1 6 0 R /Fm2 7 0 R >> >>";

// A form whose box is 100 x 40 and whose content fills far more than that
// in white, then draws its own text under a grey image.
std::string ClippingForm() {
  // The white fill runs from -500 to 1500 in both directions, and only the form's box keeps it
  // from wiping out the page around it. The image covers x 5 to 100 and y 5 to 25, over the text
  // that starts at (10, 10).
  const std::string content =
      "1 g -500 -500 2000 2000 re f 0 g BT /F1 12 Tf 10 10 Td (FormUnderImage) Tj ET "
      "q 95 0 0 20 5 5 cm /Im1 Do Q";
  return "<< /Type /XObject /Subtype /Form /BBox [0 0 100 40] /Resources << /Font << /F1 << /Type /Font "
         "/Subtype /Type1 /BaseFont /Helvetica >> >> /XObject << /Im1 5 0 R >> >> /Length " +
         std::to_string(content.size()) + " >>\nstream\n" + content + "\nendstream";
}

// Two by two pixels of three bytes each make the 12 bytes of data, all of the same value, so the
// image is one opaque, even grey at whatever size it is drawn.
std::string GreyImage() {
  return "<< /Type /XObject /Subtype /Image /Width 2 /Height 2 /ColorSpace /DeviceRGB /BitsPerComponent 8 "
         "/Length 12 >>\nstream\n" +
         std::string(12, '\x80') + "\nendstream";
}

// A form drawing only its text.
std::string TextForm() {
  // Nothing in this form hides the text, so whether a reader sees it depends only on where the
  // page draws the form.
  const std::string content = "BT /F1 12 Tf 10 10 Td (SharedText) Tj ET";
  return "<< /Type /XObject /Subtype /Form /BBox [0 0 200 40] /Resources << /Font << /F1 << /Type /Font "
         "/Subtype /Type1 /BaseFont /Helvetica >> >> >> /Length " +
         std::to_string(content.size()) + " >>\nstream\n" + content + "\nendstream";
}

std::string Page(const std::string& content) {
  return model_test::OnePagePdf(content, kResources, {GreyImage(), ClippingForm(), TextForm()});
}

// Colour, opacity, clip and render mode are not set here; they come from the content around the
// call. Coordinates are printed with std::to_string, which writes plain decimals and no exponent,
// as PDF numbers require.
std::string Text(float x, float y, const std::string& text) {
  return "BT /F1 12 Tf " + std::to_string(x) + " " + std::to_string(y) + " Td (" + text + ") Tj ET\n";
}

PdfRef<IPdfDocument> Load(const std::string& bytes) { return LoadDocumentBytes(bytes); }

// The cursor starts before the first value, so MoveNext comes before each GetCurrent. A null list
// reads like an empty one.
std::vector<int32_t> Values(IPdfIntegerList* list) {
  std::vector<int32_t> values;
  if (!list) return values;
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

// The code array mixes characters with kerning entries, which are skipped. Turning a code into a
// char works because the test strings are ASCII in a one-byte font.
std::string TextOf(CPdfiumTextObject* object) {
  std::string out;
  for (uint32_t code : object->GetCharCodes()) {
    if (code != CPdfiumTextObject::kCharKerning) out += static_cast<char>(code);
  }
  return out;
}

// The steps have to run in this order: Init, analysis, then the walk over the page. The findings
// are keyed by the address of the text object, so the walk has to meet the very objects the
// analysis saw, without a new parse in between.
std::vector<Finding> Analyse(CHiddenTextAnalyzer* analyzer, CEngineDocument* engine) {
  analyzer->Init(engine);
  PdfRef<IPdfIntegerList> pages(analyzer->AnalyzeDocument());
  std::vector<Finding> findings;
  std::shared_ptr<CEnginePage> page = engine->GetPage(0);
  CPdfiumPage* platform = page->GetPlatformPage();
  // Null when the page has no findings at page level; each text object is then listed with no
  // hidden characters. Form objects are passed over in the walk, so their text does not appear
  // here.
  TextHiddenChars* entry = analyzer->FindPageEntry(0);
  for (auto pos = platform->GetHeadPosition(); pos; pos = CPdfiumPageObjects::GetNextPosition(pos)) {
    CPdfiumPageObject* object = CPdfiumPageObjects::GetObjectAt(pos);
    if (!object->IsText()) continue;
    Finding finding{TextOf(object->AsText()), {}};
    if (entry && entry->count(object->AsText())) {
      // Works on a copy, so sorting and dropping duplicates does not change what the analyzer
      // holds for a later preview or removal.
      finding.hidden = entry->at(object->AsText());
      std::sort(finding.hidden.begin(), finding.hidden.end());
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
  // Measures in a document of its own, so the one under test is neither parsed nor changed by it.
  // The box is returned by value and outlives that document.
  PdfRef<IPdfDocument> document(Load(Page(content)));
  CEngineDocument* engine = GetEngineDocumentWrapper(document.Get());
  std::shared_ptr<CEnginePage> page = engine->GetPage(0);
  page->ParseContent();
  for (auto pos = page->GetPlatformPage()->GetHeadPosition(); pos; pos = CPdfiumPageObjects::GetNextPosition(pos)) {
    CPdfiumPageObject* object = CPdfiumPageObjects::GetObjectAt(pos);
    if (object->IsText()) {
      // First and last index are the same, which narrows the box to one character; the text matrix
      // places it on the page.
      return CTextObjectRef(object).GetCharBox(index, index, object->AsText()->GetTextMatrix());
    }
  }
  return {};
}

// Takes edges in the order left, bottom, right, top and turns them into the origin and size that
// the re operator wants: (40, 640, 300, 680) becomes 40 640 260 40. CPdfiumRect::FromLRBT uses
// another order, so the fields are passed one by one.
std::string Rect(float left, float bottom, float right, float top) {
  return std::to_string(left) + " " + std::to_string(bottom) + " " + std::to_string(right - left) + " " +
         std::to_string(top - bottom) + " re f\n";
}

TEST(HiddenTextAnalyzer, FindsExactlyTheTextAReaderCannotSee) {
  // Order decides what covers what: the same image is drawn after "UnderImage" and before
  // "AboveImage". Each block undoes its colour, clip or opacity so the next one starts from plain
  // black. The form at (350, 500) is clipped to y 540; its white fill would otherwise reach
  // "BesideForm" at y 600.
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
      Text(50, 200, "UnderStroke") + "q 40 190 260 30 re S Q\n" +
      Text(50, 160, "UnderMultiply") + "q /Mul gs 1 1 0 rg " + Rect(40, 150, 300, 180) + "Q\n" +
      "1 g 1 Tr\n" + Text(50, 120, "OutlinedWhite") + "0 Tr 0 g\n" +
      Text(350, 700, "BlackBelow") + "1 g\n" + Text(350, 700, "WhiteAbove") + "0 g\n" +
      Text(350, 600, "BesideForm") + "q 1 0 0 1 350 500 cm /Fm1 Do Q\n";
  PdfRef<IPdfDocument> document(Load(Page(content)));
  CHiddenTextAnalyzer analyzer;
  const std::vector<Finding> findings = Analyse(&analyzer, GetEngineDocumentWrapper(document.Get()));
  // One entry for each string drawn by the page itself. The text inside the form is not among
  // them, as Analyse walks only top-level objects.
  ASSERT_EQ(findings.size(), 17u);
  struct Case {
    const char* text;
    bool hidden;
  } cases[] = {{"Visible", false},      {"WhiteOnWhite", true},  {"WhiteOnDark", false},  {"UnderImage", true},
               {"AboveImage", false},   {"OffPage", true},       {"Clipped", true},       {"Faint", true},
               {"Light", false},        {"UnderAlpha90", false}, {"UnderAlpha95", true},  {"UnderStroke", false},
               // A blend shows what lies beneath; outlined text shows its
               // stroke; white drawn over black text shows; a form's
               // white background stops at the form's box.
               {"UnderMultiply", false}, {"OutlinedWhite", false}, {"BlackBelow", false}, {"WhiteAbove", false},
               {"BesideForm", false}};
  for (const Case& c : cases) {
    // Looked up by text and not by position, so the strings on this page have to stay unique.
    const auto it = std::find_if(findings.begin(), findings.end(), [&](const Finding& f) { return f.text == c.text; });
    ASSERT_NE(it, findings.end()) << c.text;
    const int32_t count = static_cast<int32_t>(it->text.size());
    // These strings are either hidden as a whole or not at all, so the expected list is 0 to count
    // - 1 or empty. A single missed character fails the case.
    EXPECT_EQ(it->hidden, c.hidden ? All(count) : std::vector<int32_t>{}) << c.text;
  }
}

TEST(HiddenTextAnalyzer, CharacterCoveredToNinetyPercentStaysAndBeyondIsHidden) {
  // Two single-character objects, each under an opaque rectangle that
  // covers the full height of its box and 90 % or 91 % of its width.
  const CPdfiumRect first = CharBox(Text(100, 500, "M"), 0);
  const CPdfiumRect second = CharBox(Text(300, 500, "M"), 0);
  ASSERT_GT(first.right, first.left);
  // Both letters are the same glyph at the same size, so one width serves for both. The rectangles
  // reach 5 points above and below the letter, which leaves the covered width as the only thing
  // that differs.
  const float width = first.right - first.left;
  const std::string content = Text(100, 500, "M") + Text(300, 500, "M") + "0 0 1 rg " +
                              Rect(first.left, first.bottom - 5, first.left + width * 0.90f, first.top + 5) +
                              Rect(second.left, second.bottom - 5, second.left + width * 0.91f, second.top + 5);
  PdfRef<IPdfDocument> document(Load(Page(content)));
  CHiddenTextAnalyzer analyzer;
  const std::vector<Finding> findings = Analyse(&analyzer, GetEngineDocumentWrapper(document.Get()));
  ASSERT_EQ(findings.size(), 2u);
  // Coverage of 90 % itself is still visible; the share has to be exceeded before the character
  // counts as hidden.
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
  // The expected indices come from measured boxes, not from fixed numbers. `on` is the width to
  // the right of x = 0: a box from -5 to 5 has 5 of 10 on the page and stays, one that ends left
  // of 0 is clamped to 0 and is recorded.
  for (int k = 0; k < 8; ++k) {
    const CPdfiumRect box = CharBox(content, k);
    const float on = std::max(0.0f, box.right - std::max(box.left, 0.0f));
    if (on / (box.right - box.left) < 0.1f) expected.push_back(k);
  }
  ASSERT_FALSE(expected.empty());
  // Together with the check above, this makes sure the text really straddles the edge; with all or
  // no characters recorded the comparison below would show nothing.
  EXPECT_LT(expected.size(), 8u);
  EXPECT_EQ(findings[0].hidden, expected);
}

TEST(HiddenTextAnalyzer, DocumentWithoutHiddenTextGivesAnEmptyList) {
  PdfRef<IPdfDocument> document(Load(Page(Text(50, 700, "Plain"))));
  PdfRef<IPdfFeatureRemover> remover(document->GetFeatureRemover());
  PdfRef<IPdfIntegerList> pages(remover->FindHiddenText());
  ASSERT_TRUE(pages);
  EXPECT_TRUE(pages->IsEmpty());
  // Without findings there is no picture at all, and a removal that has nothing to do still
  // reports success.
  EXPECT_EQ(remover->RenderHiddenTextPreview(0, 2), nullptr);
  EXPECT_TRUE(remover->RemoveHiddenText());
}

// Pixels of a picture, as 0xRRGGBB.
uint32_t PixelAt(IPdfBitmapObject* bitmap, int x, int y) {
  // Rows are a pitch apart, which need not equal width times 4. A pixel is stored as blue, green,
  // red and a fourth byte that is ignored here.
  const uint8_t* row = bitmap->GetBuffer() + static_cast<size_t>(y) * bitmap->GetPitch();
  return (static_cast<uint32_t>(row[x * 4 + 2]) << 16) | (row[x * 4 + 1] << 8) | row[x * 4];
}

// Searches the full height of the columns from x0 up to but not including x1. The colour has to
// match exactly, so the blended pixels at glyph edges do not count.
bool AnyPixel(IPdfBitmapObject* bitmap, int x0, int x1, uint32_t rgb) {
  for (int y = 0; y < bitmap->GetHeight(); ++y) {
    for (int x = x0; x < x1; ++x) {
      if (PixelAt(bitmap, x, y) == rgb) return true;
    }
  }
  return false;
}

TEST(HiddenTextPreview, OffPageTextWidensThePictureWithAGreyMargin) {
  PdfRef<IPdfDocument> document(Load(Page(Text(50, 700, "Shown") + Text(640, 500, "Beyond"))));
  PdfRef<IPdfFeatureRemover> remover(document->GetFeatureRemover());
  PdfRef<IPdfIntegerList> pages(remover->FindHiddenText());
  EXPECT_EQ(Values(pages.Get()), std::vector<int32_t>{0});
  PdfRef<IPdfBitmapObject> hidden(remover->RenderHiddenTextPreview(0, 0));
  ASSERT_TRUE(hidden);
  // The page is 612 by 792 points and one point becomes one pixel. "Beyond" starts at x 640, so
  // the picture grows to the right while its height stays.
  EXPECT_GT(hidden->GetWidth(), 612);
  EXPECT_EQ(hidden->GetHeight(), 792);
  const int width = hidden->GetWidth();
  // The last column, ten rows from the top, is far from the text at y 500, so it shows the plain
  // grey of the margin. Hidden text is drawn in red.
  EXPECT_EQ(PixelAt(hidden.Get(), width - 1, 10), 0xE6E6E6u);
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
  // The document has one page, so index 1 has nothing to show.
  EXPECT_EQ(remover->RenderHiddenTextPreview(1, 0), nullptr);
}

TEST(HiddenTextPreview, PartlyHiddenObjectIsDrawnAsThreePiecesInPlace) {
  const std::string text = Text(100, 500, "ABCDEFGHIJ");
  const CPdfiumRect b = CharBox(text, 1);
  const CPdfiumRect f = CharBox(text, 5);
  // The black rectangle runs from the right edge of "B" to the left edge of "F" and so covers
  // "CDE", indices 2 to 4. The pieces are then "AB", "CDE" and "FGHIJ".
  PdfRef<IPdfDocument> document(Load(Page(text + "0 0 0 rg " + Rect(b.right, b.bottom - 3, f.left, b.top + 3))));
  CEngineDocument* engine = GetEngineDocumentWrapper(document.Get());
  CHiddenTextAnalyzer analyzer;
  const std::vector<Finding> findings = Analyse(&analyzer, engine);
  ASSERT_EQ(findings.size(), 1u);
  EXPECT_EQ(findings[0].hidden, (std::vector<int32_t>{2, 3, 4}));
  CTextPreviewRenderer preview(&analyzer);
  // With the identity matrix a pixel column is a page x, so the measured boxes can be compared
  // with x directly below.
  std::unique_ptr<CPdfiumBitmap> picture =
      preview.RenderPreview(0, CPdfiumMatrix(), analyzer.FindPageEntry(0), 2);
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->GetWidth(), 612);
  // Red only between B and F, blue only outside, at the characters' places.
  bool redInside = false, blueOutside = false, misplaced = false;
  for (int y = 0; y < picture->GetHeight(); ++y) {
    for (int x = 0; x < picture->GetWidth(); ++x) {
      const uint32_t rgb = picture->GetPixelARGB(x, y) & 0xFFFFFF;
      // Half a pixel of slack on either side allows for glyph edges that fall inside a pixel.
      const bool between = x >= b.right - 0.5f && x < f.left + 0.5f;
      // Red outside the gap or blue inside it means a piece was drawn in the wrong place. Other
      // shades are ignored.
      if (rgb == 0xFF0000) (between ? redInside : misplaced) = true;
      if (rgb == 0x0000FF) (between ? misplaced : blueOutside) = true;
      // None of the text lies beyond the page, so no grey margin may appear.
      if (rgb == 0xE6E6E6) misplaced = true;
    }
  }
  EXPECT_TRUE(redInside);
  EXPECT_TRUE(blueOutside);
  EXPECT_FALSE(misplaced);
}

TEST(HiddenTextRemoval, RemovingCharactersTwoToFourKeepsTheOthersInPlace) {
  const std::string text = Text(100, 500, "ABCDEFGHIJ");
  // The places before the change, measured in separate documents, to compare with after the object
  // has been rebuilt.
  std::vector<CPdfiumRect> before;
  for (int k = 0; k < 10; ++k) before.push_back(CharBox(text, k));
  PdfRef<IPdfDocument> document(Load(Page(text)));
  CEngineDocument* engine = GetEngineDocumentWrapper(document.Get());
  std::shared_ptr<CEnginePage> page = engine->GetPage(0);
  page->ParseContent();
  CPdfiumTextObject* object = CPdfiumPageObjects::GetObjectAt(page->GetPlatformPage()->GetHeadPosition())->AsText();
  ASSERT_TRUE(object);
  // Unsorted and with a duplicate on purpose: the call sorts and thins out `hidden` in place and
  // fills `kept` with the other indices of the ten.
  std::vector<int32_t> hidden{4, 2, 3, 3}, kept;
  ComputeVisibleChars(object, &hidden, &kept);
  EXPECT_EQ(hidden, (std::vector<int32_t>{2, 3, 4}));
  EXPECT_EQ(kept, (std::vector<int32_t>{0, 1, 5, 6, 7, 8, 9}));
  ASSERT_TRUE(RebuildTextObject(object, kept));
  ASSERT_EQ(object->CountChars(), 7u);
  const auto& codes = object->GetCharCodes();
  EXPECT_EQ(std::count(codes.begin(), codes.end(), CPdfiumTextObject::kCharKerning), 1);
  // The codes are now A, B, one kerning entry, F and so on. That single entry takes up the advance
  // of all three removed characters, so "F" does not slide to the left.
  EXPECT_EQ(codes[2], CPdfiumTextObject::kCharKerning);
  for (size_t j = 0; j < kept.size(); ++j) {
    // Index j counts in the shortened text and kept[j] in the old one: j = 2 is "F", which was
    // character 5.
    const CPdfiumRect now = CTextObjectRef(object).GetCharBox(static_cast<int>(j), static_cast<int>(j),
                                                              object->GetTextMatrix());
    EXPECT_NEAR(now.left, before[static_cast<size_t>(kept[j])].left, 0.01) << j;
    EXPECT_NEAR(now.bottom, before[static_cast<size_t>(kept[j])].bottom, 0.01) << j;
  }
  // Every character hidden: the object stays, empty.
  std::vector<int32_t> everything = All(7), none;
  ComputeVisibleChars(object, &everything, &none);
  EXPECT_TRUE(none.empty());
  ASSERT_TRUE(RebuildTextObject(object, none));
  EXPECT_EQ(object->CountChars(), 0u);
  EXPECT_EQ(page->GetPlatformPage()->GetCount(), 1u);
}

// The page rendered by pdftoppm at 72 ppi, and its text by pdftotext.
std::string Pixels(const std::string& path) {
  // With -singlefile pdftoppm adds only ".ppm" to the given root, without a page number, so the
  // picture lands next to the PDF under its full name.
  const std::string out = path + ".ppm";
  vantrel::testing::RunToolUncached({"pdftoppm", "-r", "72", "-singlefile", path, path});
  const std::vector<uint8_t> bytes = vantrel::testing::ReadFileBytes(out);
  return std::string(bytes.begin(), bytes.end());
}

// Saves through the library into memory and writes the bytes to the scratch directory, because the
// command-line tools need a file. The name has to differ between results that are compared.
std::string Saved(IPdfDocument* document, const std::string& name) {
  PdfRef<SharedStorageStream> saved(new SharedStorageStream(std::string()));
  EXPECT_TRUE(document->SaveWithWriter(saved.Get(), nullptr, nullptr, nullptr));
  const std::string path = vantrel::testing::ScratchDir() + "/" + name;
  vantrel::testing::WriteFileBytes(path, saved->Bytes().data(), saved->Bytes().size());
  return path;
}

TEST(HiddenTextRemoval, RemovedFileLooksTheSameAndKeepsOnlyVisibleText) {
  // Measured on a page of its own; the same string at the same place in the full page has the same
  // boxes, so the blue rectangle covers exactly "CDE".
  const std::string partly = Text(100, 300, "ABCDEFGHIJ");
  const CPdfiumRect b = CharBox(partly, 1);
  const CPdfiumRect f = CharBox(partly, 5);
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
  // The first removal used up the findings, so this one has nothing to do and still succeeds.
  EXPECT_TRUE(remover->RemoveHiddenText());
  const std::string cleaned = Saved(document.Get(), "hidden_removed.pdf");

  const std::string before = Pixels(original);
  // Two missing pictures would compare as equal, so the first one has to hold something. The
  // comparison sits inside EXPECT_TRUE, which keeps a mismatch from printing two whole images.
  ASSERT_FALSE(before.empty());
  EXPECT_TRUE(before == Pixels(cleaned));
  const std::string text = vantrel::testing::RunToolUncached({"pdftotext", cleaned, "-"}).output;
  EXPECT_NE(text.find("Visible"), std::string::npos) << text;
  // The two remaining parts are looked up apart, as the gap between them may come out as a space
  // or a break.
  EXPECT_NE(text.find("AB"), std::string::npos) << text;
  EXPECT_NE(text.find("FGHIJ"), std::string::npos) << text;
  for (const char* gone : {"WhiteOnWhite", "UnderImage", "OffPage", "Clipped", "CDE"}) {
    EXPECT_EQ(text.find(gone), std::string::npos) << gone << "\n" << text;
  }
  const auto check = vantrel::testing::RunToolUncached({"qpdf", "--check", cleaned});
  EXPECT_NE(check.output.find("No syntax or stream encoding errors"), std::string::npos) << check.output;
}

// Text inside forms: recorded under the form object that holds it and
// removed from the form's stream; a form stream drawn twice, once where its
// text shows, keeps that text.
TEST(HiddenTextRemoval, FormTextIsRemovedOnlyWhereEveryUseHidesIt) {
  // The second form is drawn twice from one stream: at x 100, where its text shows, and at x 700,
  // to the right of the page. The first form hides its own text under its image.
  const std::string bytes = Page(Text(50, 700, "PageText") + "q 1 0 0 1 100 500 cm /Fm1 Do Q\n" +
                                 "q 1 0 0 1 100 300 cm /Fm2 Do Q q 1 0 0 1 700 300 cm /Fm2 Do Q\n");
  PdfRef<IPdfDocument> document(Load(bytes));
  CEngineDocument* engine = GetEngineDocumentWrapper(document.Get());
  CHiddenTextAnalyzer analyzer;
  analyzer.Init(engine);
  PdfRef<IPdfIntegerList> pages(analyzer.AnalyzeDocument());
  EXPECT_EQ(Values(pages.Get()), std::vector<int32_t>{0});
  // The page's own text is visible, so there is no entry at page level and the findings sit in the
  // form map alone, although the page is still listed.
  EXPECT_EQ(analyzer.FindPageEntry(0), nullptr);
  ASSERT_EQ(analyzer.FormMap().count(0), 1u);
  std::vector<std::string> recorded;
  // The form map goes from page index to form object, and from there to text objects with their
  // hidden characters.
  for (auto& [form, texts] : analyzer.FormMap()[0]) {
    for (auto& [text, chars] : texts) recorded.push_back(TextOf(text));
  }
  std::sort(recorded.begin(), recorded.end());
  // "SharedText" appears once: only the use beyond the page is recorded, not the visible one.
  EXPECT_EQ(recorded, (std::vector<std::string>{"FormUnderImage", "SharedText"}));
  // Only form entries: the preview has nothing at page level to show but
  // the page's own text.
  CTextPreviewRenderer preview(&analyzer);
  // Findings inside forms are enough to get a picture, but they are not drawn in red.
  PdfRef<IPdfBitmapObject> picture(preview.PreviewPage(0, 0));
  ASSERT_TRUE(picture);
  EXPECT_FALSE(AnyPixel(picture.Get(), 0, picture->GetWidth(), 0xFF0000));

  const std::string original = vantrel::testing::ScratchDir() + "/hidden_forms.pdf";
  vantrel::testing::WriteFileBytes(original, bytes.data(), bytes.size());
  EXPECT_TRUE(RemoveRecordedHiddenText(&analyzer));
  const std::string cleaned = Saved(document.Get(), "hidden_forms_removed.pdf");
  EXPECT_TRUE(Pixels(original) == Pixels(cleaned));
  const std::string text = vantrel::testing::RunToolUncached({"pdftotext", cleaned, "-"}).output;
  EXPECT_EQ(text.find("FormUnderImage"), std::string::npos) << text;
  // Both uses share one stream, so taking the text out for the hidden use would also erase it
  // where a reader sees it. It stays, although it was recorded.
  EXPECT_NE(text.find("SharedText"), std::string::npos) << text;
  EXPECT_NE(text.find("PageText"), std::string::npos) << text;
}

// A real file whose three pages carry a copy of their text above the
// page box: found on every page; after the removal the pages render as a
// plain save of the file does, the text a reader sees is the same, and the
// strings beyond the page are gone from the file.
TEST(HiddenTextRemoval, RealFileLosesOnlyTextBeyondItsPages) {
  const std::vector<uint8_t> bytes = vantrel::testing::ReadFileBytes(vantrel::testing::CorpusPath("pdfjs/issue1350.pdf"));
  const std::string source(bytes.begin(), bytes.end());
  PdfRef<IPdfDocument> plain(Load(source));
  // The reference is the same file saved without a removal, so both sides went through the same
  // writer and can differ only by what the removal did.
  const std::string saved = Saved(plain.Get(), "issue1350_saved.pdf");
  PdfRef<IPdfDocument> document(Load(source));
  PdfRef<IPdfFeatureRemover> remover(document->GetFeatureRemover());
  PdfRef<IPdfIntegerList> pages(remover->FindHiddenText());
  EXPECT_EQ(Values(pages.Get()), (std::vector<int32_t>{0, 1, 2}));
  EXPECT_TRUE(remover->RemoveHiddenText());
  const std::string cleaned = Saved(document.Get(), "issue1350_removed.pdf");
  for (const char* page : {"1", "2", "3"}) {
    std::string images[2];
    for (int i = 0; i < 2; ++i) {
      const std::string& file = i == 0 ? saved : cleaned;
      // The picture's name depends on the file and not on the page, so each page overwrites the
      // one before and has to be read at once.
      vantrel::testing::RunToolUncached({"pdftoppm", "-r", "72", "-f", page, "-l", page, "-singlefile", file, file});
      const std::vector<uint8_t> ppm = vantrel::testing::ReadFileBytes(file + ".ppm");
      images[i].assign(ppm.begin(), ppm.end());
    }
    EXPECT_FALSE(images[0].empty());
    EXPECT_TRUE(images[0] == images[1]) << "page " << page;
  }
  EXPECT_EQ(vantrel::testing::RunToolUncached({"pdftotext", saved, "-"}).output,
            vantrel::testing::RunToolUncached({"pdftotext", cleaned, "-"}).output);
  const auto count = [](const std::string& file) {
    const std::string qdf = file + ".qdf";
    // The qdf form leaves streams uncompressed, and disabling object streams keeps objects in
    // plain view, so strings can be counted as bytes in the file. The count covers text beyond the
    // page box as well, which the renderings do not show.
    vantrel::testing::RunToolUncached({"qpdf", "--qdf", "--object-streams=disable", file, qdf});
    const std::vector<uint8_t> data = vantrel::testing::ReadFileBytes(qdf);
    const std::string text(data.begin(), data.end());
    size_t n = 0;
    for (size_t at = text.find("7286481218-memb"); at != std::string::npos; at = text.find("7286481218-memb", at + 1)) ++n;
    return n;
  };
  // One copy for each of the three pages in the plain save shows that the search works; without it
  // the count of 0 below would say nothing.
  EXPECT_EQ(count(saved), 3u);
  EXPECT_EQ(count(cleaned), 0u);
}

// Findings of a page whose content was parsed again point at freed
// objects: they are dropped, never read.
TEST(HiddenTextMutation, ReparsedPageDropsItsFindings) {
  PdfRef<IPdfDocument> document(Load(Page("1 g\n" + Text(50, 700, "WhiteOnWhite"))));
  CEngineDocument* engine = GetEngineDocumentWrapper(document.Get());
  CHiddenTextAnalyzer analyzer;
  analyzer.Init(engine);
  PdfRef<IPdfIntegerList> pages(analyzer.AnalyzeDocument());
  EXPECT_EQ(Values(pages.Get()), std::vector<int32_t>{0});
  ASSERT_TRUE(analyzer.HasEntries(0));
  // Passing true parses the page again although it was parsed before, which replaces the text
  // objects whose addresses serve as keys of the findings.
  engine->GetPage(0)->ParseContent(true);
  EXPECT_FALSE(analyzer.HasEntries(0));
  CTextPreviewRenderer preview(&analyzer);
  EXPECT_EQ(preview.PreviewPage(0, 2), nullptr);
  // Dropped findings count as nothing to remove, so this succeeds without touching the page.
  EXPECT_TRUE(RemoveRecordedHiddenText(&analyzer));
  // A cleared cache drops them too.
  pages = PdfRef<IPdfIntegerList>(analyzer.AnalyzeDocument());
  ASSERT_TRUE(analyzer.HasEntries(0));
  // Analysing again has given findings for the new objects; clearing the caches has to make these
  // stale in the same way.
  engine->GetPage(0)->ClearCaches();
  EXPECT_FALSE(analyzer.HasEntries(0));
}

// Hostile pages: a page far too large for the picture (the other tests
// still run), clips holding only clip text, degenerate matrices and huge
// numbers.
TEST(HiddenTextHostile, OddGeometryGivesClearResults) {
  // Built by hand because the page box differs from the usual one. Image and forms are listed in
  // the same order as in Page, so that the numbers in kResources still fit. "Beyond" starts at x
  // 20000, past the right edge at 14400.
  const std::string huge = model_test::BuildPdf(
      {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
       "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 14400 14400] /Resources " + std::string(kResources) +
           " /Contents 4 0 R >>",
       "<< /Length 80 >>\nstream\nBT /F1 12 Tf 20000 500 Td (Beyond) Tj ET BT /F1 12 Tf 50 50 Td (Inside) Tj ET\nendstream",
       GreyImage(), ClippingForm(), TextForm()}).bytes;
  PdfRef<IPdfDocument> big(Load(huge));
  PdfRef<IPdfFeatureRemover> remover(big->GetFeatureRemover());
  PdfRef<IPdfIntegerList> pages(remover->FindHiddenText());
  EXPECT_EQ(Values(pages.Get()), std::vector<int32_t>{0});
  // The picture would be beyond the limits.
  EXPECT_EQ(remover->RenderHiddenTextPreview(0, 0), nullptr);
  // Only the picture is refused for its size. The findings are still there and the removal works
  // on them.
  EXPECT_TRUE(remover->RemoveHiddenText());

  // kAny: numbers beyond what the content reader keeps; only a clear,
  // consistent answer is asked for.
  enum Expect { kNo, kYes, kAny };
  // Text flattened by a zero matrix or set at size 0 has no area and is not recorded, and an image
  // without area covers nothing. The large image spans -500000 to 500000 in both directions, so it
  // covers the whole page and hides the text.
  const struct {
    const char* name;
    std::string content;
    Expect hidden;
  } cases[] = {
      // Clip text only (render mode 7): no path clips the text after it.
      {"ClipTextOnly", "BT /F1 12 Tf 7 Tr 300 300 Td (Clip) Tj ET BT /F1 12 Tf 0 Tr 50 700 Td (Shown) Tj ET", kNo},
      {"ZeroMatrix", "q 0 0 0 0 0 0 cm BT /F1 12 Tf 50 700 Td (Flat) Tj ET Q", kNo},
      {"ZeroTextMatrix", "BT /F1 12 Tf 0 0 0 0 50 700 Tm (Flat) Tj ET", kNo},
      {"LargeImage", "BT /F1 12 Tf 50 700 Td (Under) Tj ET q 1000000 0 0 1000000 -500000 -500000 cm /Im1 Do Q", kYes},
      {"ZeroImage", "BT /F1 12 Tf 50 700 Td (Shown) Tj ET q 0 0 0 0 40 690 cm /Im1 Do Q", kNo},
      {"HugeImage", "BT /F1 12 Tf 50 700 Td (Under) Tj ET q 1000000000000000000000000000000 0 0 1000000000000000000000000000000 -500000000000000000000000000000 -500000000000000000000000000000 cm /Im1 Do Q", kAny},
      {"HugeClip", "q -1000000000000000000000000000000 -1000000000000000000000000000000 20000000000000000000000000000000 20000000000000000000000000000000 re W n BT /F1 12 Tf 50 700 Td (Shown) Tj ET Q", kAny},
      {"HugeCurve", "BT /F1 12 Tf 50 700 Td (Under) Tj ET 0 g 0 0 m 1000000000000000000000000000000 0 -1000000000000000000000000000000 1000000000000000000000000000000 0 1000000 c f", kAny},
      {"EmptyClip", "q 0 0 m W n BT /F1 12 Tf 50 700 Td (Gone) Tj ET Q", kAny},
      {"ZeroFont", "BT /F1 0 Tf 50 700 Td (Nothing) Tj ET", kNo},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PdfRef<IPdfDocument> document(Load(Page(c.content)));
    CHiddenTextAnalyzer analyzer;
    const std::vector<Finding> findings = Analyse(&analyzer, GetEngineDocumentWrapper(document.Get()));
    bool any = false;
    for (const Finding& f : findings) any = any || !f.hidden.empty();
    if (c.hidden != kAny) {
      EXPECT_EQ(any, c.hidden == kYes);
    }
    CTextPreviewRenderer preview(&analyzer);
    PdfRef<IPdfBitmapObject> picture(preview.PreviewPage(0, 2));
    // This holds for the kAny cases too: a picture comes back exactly when something was recorded,
    // whatever the analysis decided.
    EXPECT_EQ(static_cast<bool>(picture), any);
    EXPECT_TRUE(RemoveRecordedHiddenText(&analyzer));
  }
}

// Damaged files: whatever opens is analysed, previewed and cleaned
// without a crash.
TEST(HiddenTextDamage, DamagedFilesAreAnalysedSafely) {
  for (const char* name : {"dmg-bad-length.pdf", "dmg-bad-xref.pdf", "dmg-no-xref.pdf", "dmg-truncated.pdf",
                           "dmg-junk-prefix.pdf", "dmg-empty.pdf"}) {
    SCOPED_TRACE(name);
    const std::vector<uint8_t> bytes = vantrel::testing::ReadFileBytes(vantrel::testing::CorpusPath(name));
    PdfRef<IPdfDocument> document(NewPdfDocument());
    PdfRef<MemoryHostStream> stream(new MemoryHostStream(std::string(bytes.begin(), bytes.end())));
    // A file that does not open is skipped; the checks below apply to those that do.
    if (document->Load(stream.Get(), "", 0) != kPdfLoadSuccess) continue;
    PdfRef<IPdfFeatureRemover> remover(document->GetFeatureRemover());
    ASSERT_TRUE(remover);
    PdfRef<IPdfIntegerList> pages(remover->FindHiddenText());
    // A page list is returned even when nothing is found; null would be a failure.
    ASSERT_TRUE(pages);
    for (int32_t page : Values(pages.Get())) {
      // The picture may be null; the call only has to return. Its PdfRef lets it go before the
      // next page.
      PdfRef<IPdfBitmapObject> picture(remover->RenderHiddenTextPreview(static_cast<uint32_t>(page), 2));
    }
    // 2147483648 is one more than a signed 32-bit integer holds, so the index has to be turned
    // down and not wrap to a negative page.
    EXPECT_EQ(remover->RenderHiddenTextPreview(1u << 31, 0), nullptr);
    EXPECT_TRUE(remover->RemoveHiddenText());
  }
  // An unloaded document has nothing.
  PdfRef<IPdfDocument> empty(NewPdfDocument());
  // A remover is available even before a load, and its calls then answer like those for a document
  // without hidden text.
  PdfRef<IPdfFeatureRemover> remover(empty->GetFeatureRemover());
  PdfRef<IPdfIntegerList> pages(remover->FindHiddenText());
  ASSERT_TRUE(pages);
  EXPECT_TRUE(pages->IsEmpty());
  EXPECT_EQ(remover->RenderHiddenTextPreview(0, 0), nullptr);
  EXPECT_TRUE(remover->RemoveHiddenText());
}

}  // namespace
