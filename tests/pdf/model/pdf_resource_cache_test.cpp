// The document resource cache: fonts and images collected from the page
// tree (fonts counted against pdffonts), direct fonts made indirect, font
// embedder requests forwarded to the document's embedder store, created
// forms and tiling patterns, and a page tree that loops.

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "fonts/embed/font_embedder.h"
#include "pdf/model/engine_document.h"
#include "pdf/model/font_embedder_store.h"
#include "pdf/model/pdf_resource_cache.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/font/pdfium_font.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_stream.h"
#include "platform/pdf/page/pdfium_form.h"
#include "platform/pdf/page/pdfium_image.h"
#include "tests/pdf/model/model_test_support.h"
#include "tests/pdf/model/pdf_builder.h"
#include "tests/pdf/model/save_fixture.h"
#include "tests/support/oracle.h"
#include "tests/support/test_paths.h"

namespace {

using model_test::BuildPdf;
using model_test::LoadBytes;

// The object numbers pdffonts lists for a corpus file.
std::set<uint32_t> PdffontsObjects(const std::string& name) {
  // The tool's text output is the reference here, so the result depends on the column layout that
  // pdffonts prints.
  vantrel::testing::ToolResult result = vantrel::testing::RunTool({"pdffonts", vantrel::testing::CorpusPath(name)});
  std::set<uint32_t> numbers;
  std::istringstream lines(result.output);
  std::string line;
  int row = 0;
  while (std::getline(lines, line)) {
    // The first two rows are the column titles and the dashed rule beneath them. Counting happens
    // before the length test, so a short line still advances the row number.
    if (++row <= 2 || line.size() < 8) continue;
    // "... yes yes yes     4  0": the object number is the second field from the end.
    std::istringstream fields(line);
    std::vector<std::string> words;
    for (std::string word; fields >> word;) words.push_back(word);
    // Counting from the end keeps this right when a font name or type contains spaces, which
    // shifts the fields counted from the front. For a row ending in "yes 4 0" the last word is the
    // generation 0 and the one before it, 4, is stored.
    if (words.size() >= 2) numbers.insert(static_cast<uint32_t>(std::stoul(words[words.size() - 2])));
  }
  return numbers;
}

// Both sides are reduced to sets of object numbers, so the order in which the cache and pdffonts
// list the fonts does not matter. Direct fonts would have no number to compare, which is why they
// have a test of their own below.
TEST(PdfResourceCache, CollectedFontsAreThoseOfPdffonts) {
  // Files whose fonts all sit in page resources or in forms drawn by pages.
  for (const char* name : {"rl-truetype.pdf", "lo-cjk.pdf", "gs-manpage.pdf", "tex-article.pdf",
                           "real/luatex.pdf"}) {
    // A failed assertion below names the corpus file it happened in. An ASSERT leaves the whole
    // test, so the files after it in the list are then not checked.
    SCOPED_TRACE(name);
    CEngineDocument document;
    ASSERT_EQ(model_test::LoadCorpus(document, name), kEngineLoadSuccess);
    CPdfResourceCache* cache = document.GetResourceCache();
    ASSERT_TRUE(cache);
    cache->CollectResources("Font");
    std::set<uint32_t> ours;
    for (int i = 0; i < cache->GetFontCount(); ++i) {
      CPdfiumFont* font = cache->GetFont(i);
      ASSERT_TRUE(font) << i;
      ours.insert(font->GetFontDict()->GetObjNum());
    }
    // The set folds equal numbers together, so its size matches the font count only when no two
    // entries share an object.
    EXPECT_EQ(ours.size(), static_cast<size_t>(cache->GetFontCount())) << "a font listed twice";
    EXPECT_EQ(ours, PdffontsObjects(name));
    // Collecting again replaces the list.
    const int count = cache->GetFontCount();
    cache->CollectResources("Font");
    EXPECT_EQ(cache->GetFontCount(), count);
    // Valid indexes run from 0 to count - 1. The first index past the end and a negative one must
    // both give null instead of reading outside the list.
    EXPECT_EQ(cache->GetFont(count), nullptr);
    EXPECT_EQ(cache->GetFont(-1), nullptr);
  }
}

TEST(PdfResourceCache, DirectFontsBecomeIndirect) {
  // The same text serves in two ways: pasted into a resource dictionary it is a direct font, and
  // as a body of its own it is an indirect one.
  const std::string font = "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>";
  // A body's position gives its object number, starting at 1. The standalone fonts are therefore
  // objects 5, 7 and 9, the outer form is 6 and the form nested in it is 8.
  std::vector<std::string> bodies = {
      "<< /Type /Catalog /Pages 2 0 R >>",
      "<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 2 /Resources << /Font << /FP " + font + " >> >> >>",
      "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 100] /Resources << /Font << /F1 " + font +
          " /F2 5 0 R /F3 null >> /XObject << /X1 6 0 R >> >> >>",
      "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 100] /Resources << /Font << /F2 5 0 R >> >> >>",
      font,
      // A form whose own font is found, and a form inside it whose font is not.
      "<< /Type /XObject /Subtype /Form /BBox [0 0 1 1] /Resources << /Font << /FF 7 0 R >> "
      "/XObject << /Inner 8 0 R >> >> /Length 0 >>\nstream\n\nendstream",
      font,
      "<< /Type /XObject /Subtype /Form /BBox [0 0 1 1] /Resources << /Font << /FI 9 0 R >> >> /Length 0 >>\n"
      "stream\n\nendstream",
      font};
  CEngineDocument document;
  ASSERT_EQ(LoadBytes(document, BuildPdf(bodies).bytes), kEngineLoadSuccess);
  CPdfResourceCache* cache = document.GetResourceCache();
  cache->CollectResources("Font");
  // FP of the Pages node, F1 (direct), F2 once, FF of the form; F3 is null, FI is nested.
  ASSERT_EQ(cache->GetFontCount(), 4);
  std::set<uint32_t> numbers;
  for (int i = 0; i < cache->GetFontCount(); ++i) numbers.insert(cache->GetFont(i)->GetFontDict()->GetObjNum());
  // Object number 0 marks a direct object, so FP and F1 must each have been given a number by the
  // collection.
  EXPECT_EQ(numbers.count(0u), 0u) << "a direct font stayed direct";
  // Fonts that were already indirect keep their numbers. Object 5 is named by both pages yet adds
  // one entry to the four.
  EXPECT_TRUE(numbers.count(5u) && numbers.count(7u));
  EXPECT_FALSE(numbers.count(9u));
  CPdfiumDictionary* pageFonts = document.GetPdfDocument()->GetPageDictionary(0)->GetDictFor("Resources")
                                     ->GetDictFor("Font");
  // The page's own dictionary must change too: if the font were merely copied into a new object,
  // F1 would still hold the direct dictionary. GetDictFor on the next line follows the new
  // reference to the font.
  ASSERT_TRUE(pageFonts->GetObjectFor("F1")->IsReference());
  EXPECT_EQ(pageFonts->GetDictFor("F1")->GetNameFor("BaseFont"), "Helvetica");

  // The list can be edited.
  CPdfiumFont* first = cache->GetFont(0);
  // Index 0 exists and takes the count from 4 to 3, while 99 lies past the end and must leave the
  // list alone.
  cache->RemoveFont(0);
  cache->RemoveFont(99);
  EXPECT_EQ(cache->GetFontCount(), 3);
  // The pointer is used again after its removal, so taking a font off the list must not destroy
  // it. It comes back at the end, at index 3, not at its old place.
  cache->AddFont(first);
  EXPECT_EQ(cache->GetFontCount(), 4);
  EXPECT_EQ(cache->GetFont(3), first);

  // The saved file holds the new indirect fonts and reads cleanly.
  std::vector<uint8_t> saved;
  ASSERT_TRUE(model_test::SaveToBytes(document, &saved, false, false, false));
  std::string report;
  // The qpdf report is attached to the failure message, so a damaged file shows what was wrong
  // with it.
  EXPECT_TRUE(model_test::QpdfCheck(model_test::ScratchFile("fonts.pdf", saved), "", &report)) << report;
}

TEST(PdfResourceCache, ImagesAreListedPerUseWithFreshObjects) {
  CEngineDocument document;
  ASSERT_EQ(model_test::LoadCorpus(document, "rl-images.pdf"), kEngineLoadSuccess);
  CPdfResourceCache* cache = document.GetResourceCache();
  cache->CollectResources("Image");
  const int count = cache->GetImageCount();
  // pdfimages -list names each image XObject once per page resources.
  vantrel::testing::ToolResult listed =
      vantrel::testing::RunTool({"pdfimages", "-list", vantrel::testing::CorpusPath("rl-images.pdf")});
  std::set<std::string> objects;
  std::istringstream lines(listed.output);
  std::string line;
  for (int row = 0; std::getline(lines, line);) {
    if (++row <= 2) continue;
    std::istringstream fields(line);
    std::vector<std::string> words;
    for (std::string word; fields >> word;) words.push_back(word);
    // Word 0 is the page, word 2 the type and word 10 the object number. Testing the type leaves
    // out rows such as soft masks. The key joins page and object, so object 7 drawn twice on page
    // 1 gives "1:7" once, while its use on page 2 adds "2:7".
    if (words.size() > 11 && words[2] == "image") objects.insert(words[0] + ":" + words[10]);
  }
  EXPECT_EQ(count, static_cast<int>(objects.size()));
  ASSERT_GT(count, 0);
  std::vector<const CPdfiumImage*> first;
  for (int i = 0; i < count; ++i) first.push_back(cache->GetImage(i));
  // An unchanged count shows that a second collection replaces the images instead of appending to
  // them.
  cache->CollectResources("Image");
  EXPECT_EQ(cache->GetImageCount(), count);
  for (int i = 0; i < count; ++i) {
    ASSERT_TRUE(cache->GetImage(i));
    EXPECT_GT(cache->GetImage(i)->GetPixelWidth(), 0u);
  }
  // Any other category name changes nothing.
  cache->CollectResources("Images");
  cache->CollectResources("XObject");
  EXPECT_EQ(cache->GetImageCount(), count);
  cache->RemoveImage(0);
  // With three images, removing index 0 leaves indexes 0 and 1. Index 3 is then out of range and
  // is ignored, and index 2, the last one before the removal, gives null.
  cache->RemoveImage(count);
  EXPECT_EQ(cache->GetImageCount(), count - 1);
  EXPECT_EQ(cache->GetImage(count - 1), nullptr);
}

// An embedder that does nothing, for a store to answer.
class IdleEmbedder final : public CFontEmbedder {
 public:
  // The test compares the embedder's address and nothing more, so the overrides below have no work
  // to do.
  explicit IdleEmbedder(CPdfiumFont* font) : CFontEmbedder(font) {}
  void CreateFontObjects() override {}
  bool EmbedFontFile() override { return true; }

 protected:
  void FindCharacter(uint32_t, uint32_t*, uint32_t*) override {}
};

// A store that answers one fixed embedder and records the requests.
class RecordingStore final : public IFontEmbedderStore {
 public:
  explicit RecordingStore(CFontEmbedder* answer) : answer_(answer) {}
  CFontEmbedder* GetFontEmbedder(CPdfiumFont* font, const CPdfiumWideString& text) override {
    // The text is stored as a std::wstring of its own, so the record does not depend on the
    // caller's string staying alive.
    requests.emplace_back(font, text.ToStdWString());
    return answer_;
  }
  // Requests are kept in call order, and the test reads them directly.
  std::vector<std::pair<CPdfiumFont*, std::wstring>> requests;

 private:
  // Borrowed, not owned: the store hands this pointer back and does not delete it.
  CFontEmbedder* answer_;
};

TEST(PdfResourceCache, EmbedderRequestsGoToTheDocumentsStore) {
  CEngineDocument document;
  ASSERT_EQ(model_test::LoadCorpus(document, "rl-truetype.pdf"), kEngineLoadSuccess);
  CPdfResourceCache* cache = document.GetResourceCache();
  // Repeated calls must return the same cache, or fonts collected through one pointer would be
  // missing from the next.
  EXPECT_EQ(cache, document.GetResourceCache());
  cache->CollectResources("Font");
  ASSERT_GT(cache->GetFontCount(), 0);
  CPdfiumFont* font = cache->GetFont(0);
  // No store yet: no embedder.
  EXPECT_EQ(cache->GetFontEmbedder(font, CPdfiumWideString(L"a")), nullptr);

  IdleEmbedder idle(font);
  CFontEmbedder* answer = &idle;
  auto store = std::make_unique<RecordingStore>(answer);
  // The raw pointer has to be taken before the move below, which leaves the unique_ptr empty.
  RecordingStore* kept = store.get();
  ASSERT_FALSE(document.SetPrivateData(kFontEmbedderKey, std::move(store)));
  EXPECT_EQ(cache->GetFontEmbedder(font, CPdfiumWideString(L"ab")), answer);
  // One request and not two: the earlier call with "a" was made before a store was set, so it
  // reached nothing.
  ASSERT_EQ(kept->requests.size(), 1u);
  EXPECT_EQ(kept->requests[0].first, font);
  EXPECT_EQ(kept->requests[0].second, L"ab");

  // Close drops the store with the cache.
  document.Close();
  EXPECT_EQ(document.GetResourceCache(), nullptr);
  // A document that was never loaded has no cache either.
  CEngineDocument closed;
  EXPECT_EQ(closed.GetResourceCache(), nullptr);
}

TEST(PdfResourceCache, CreatedFormsAndPatterns) {
  CEngineDocument document;
  ASSERT_EQ(LoadBytes(document, BuildPdf(model_test::SimplePages(1)).bytes), kEngineLoadSuccess);
  CPdfResourceCache* cache = document.GetResourceCache();
  CPdfiumDocument* pdf = document.GetPdfDocument();
  CPdfiumForm* form = cache->CreateFormXObject(pdf, CPdfiumRect::FromPdfArray(0, 0, 50, 20));
  ASSERT_TRUE(form);
  const CPdfiumStream* stream = form->GetStream();
  // A nonzero object number shows that the stream was added to the document as an indirect object,
  // so that other objects can refer to it.
  ASSERT_TRUE(stream && stream->GetObjNum() != 0);
  const CPdfiumDictionary* dict = stream->GetDict();
  EXPECT_EQ(dict->GetNameFor("Type"), "XObject");
  EXPECT_EQ(dict->GetNameFor("Subtype"), "Form");
  EXPECT_EQ(dict->GetRectFor("BBox"), CPdfiumRect::FromPdfArray(0, 0, 50, 20));
  ASSERT_TRUE(dict->GetDictFor("Resources"));
  // The dictionary must exist although nothing is in it yet.
  EXPECT_TRUE(dict->GetDictFor("Resources")->IsEmpty());
  EXPECT_EQ(form->GetTransparency(), CPdfiumPageObjects::kTransparencyGroup);
  EXPECT_EQ(stream->GetRawSize(), 0);

  // The step 8.7 tells truncation from rounding: truncated it is written as 8, rounded it would be
  // 9. The last two arguments differ, so swapping the paint type 1 and the tiling type 2 would
  // show in the checks below.
  CPdfiumForm* pattern = cache->CreateTilingPattern(pdf, CPdfiumRect::FromPdfArray(0, 0, 8, 8), 8.7f, 8.2f, 1, 2);
  ASSERT_TRUE(pattern);
  const CPdfiumDictionary* cell = pattern->GetStream()->GetDict();
  EXPECT_EQ(cell->GetNameFor("Type"), "Pattern");
  EXPECT_EQ(cell->GetIntegerFor("PatternType"), 1);
  EXPECT_EQ(cell->GetIntegerFor("PaintType"), 1);
  EXPECT_EQ(cell->GetIntegerFor("TilingType"), 2);
  EXPECT_EQ(cell->GetObjectFor("XStep")->GetString(), "8");
  EXPECT_EQ(cell->GetObjectFor("YStep")->GetString(), "8");
  EXPECT_TRUE(cell->GetDictFor("Resources"));
  // The tiling pattern is counted in the same list as the form, hence 2.
  EXPECT_EQ(cache->GetFormCount(), 2);
  // The unique_ptr passes ownership of the form to the cache.
  cache->AddFormObject(std::make_unique<CPdfiumForm>(pdf, nullptr, nullptr));
  EXPECT_EQ(cache->GetFormCount(), 3);
  // Without a document there is nowhere to add a stream, so the result is null.
  EXPECT_EQ(cache->CreateFormXObject(nullptr, CPdfiumRect()), nullptr);
}

TEST(PdfResourceCacheHostile, PageTreeLoopEnds) {
  // The page's Kids lead back to the root, and a node names itself.
  std::vector<std::string> bodies = {
      "<< /Type /Catalog /Pages 2 0 R >>",
      "<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 1 /Resources << /Font << /F 5 0 R >> >> >>",
      "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 10 10] /Kids [2 0 R] /Resources << /Font << /G 5 0 R >> >> >>",
      "<< /Type /Pages /Kids [4 0 R] /Count 0 >>",
      "<< /Type /Font /Subtype /Type1 /BaseFont /Courier >>"};
  // Object 3 lists its own parent, object 2, as a kid, and object 4 lists itself. A walk that did
  // not notice repeated nodes would not return from CollectResources.
  CEngineDocument document;
  ASSERT_EQ(LoadBytes(document, BuildPdf(bodies).bytes), kEngineLoadSuccess);
  CPdfResourceCache* cache = document.GetResourceCache();
  cache->CollectResources("Font");
  // F and G both refer to object 5, so the node's and the page's resources together yield one
  // font.
  EXPECT_EQ(cache->GetFontCount(), 1);
  cache->CollectResources("Image");
  EXPECT_EQ(cache->GetImageCount(), 0);
}

}  // namespace
