/*
 * Builds small PDFs whose text is drawn through a font embedder and checks the saved files with
 * outside tools. An EmbeddingPage is used in order: Start makes the source font and its embedder,
 * Embed adds text drawing operators to a growing content string, and Save puts font and content
 * into the page and writes the file, whose path EveryBoxInked then renders and inspects.
 * CollectFontUsages works apart from that, pairing the fonts a document names with the codes its
 * pages show. The install functions change the set of fonts the process sees, and drop the caches
 * afterwards so that no lookup answers from the old set.
 */
#include "tests/fonts/embed/embed_fixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>

#include "fonts/embed/cff_font_embedder.h"
#include "fonts/embed/true_type_font_embedder.h"
#include "fonts/installed_font_catalog.h"
#include "fonts/match_result_caches.h"
#include "fonts/system/core_text_font_helpers.h"
#include "fonts/system_font_resources.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/font/pdfium_font.h"
#include "platform/pdf/font/pdfium_font_manager.h"
#include "platform/pdf/font/pdfium_fontconfig_source.h"
#include "platform/pdf/io/pdfium_memory_file_write.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_stream.h"
#include "platform/pdf/page/pdfium_form.h"
#include "platform/pdf/page/pdfium_form_object.h"
#include "platform/pdf/page/pdfium_page.h"
#include "platform/pdf/page/pdfium_page_object.h"
#include "platform/pdf/page/pdfium_text_object.h"
#include "platform/sysfonts/font_files_for_tests.h"
#include "tests/fonts/font_fixture.h"
#include "tests/platform/sysfonts/pinned_fonts.h"
#include "tests/support/oracle.h"
#include "tests/support/test_paths.h"

namespace embedtest {
namespace {

// A grey PGM (P5) image as pdftoppm and mutool write it.
struct Gray {
  int width = 0, height = 0;
  std::string pixels;
  // Coordinates are pixels from the top left, and the pixels holding both corners count: x from
  // 72.3 to 80.9 tests columns 72 to 80. The box is clamped to the image, so an empty image or a
  // box outside it has no ink.
  bool DarkIn(double x0, double y0, double x1, double y1) const {
    for (int y = std::max(0, static_cast<int>(y0)); y < std::min(height, static_cast<int>(y1) + 1); ++y) {
      for (int x = std::max(0, static_cast<int>(x0)); x < std::min(width, static_cast<int>(x1) + 1); ++x) {
        // Without the cast a platform with signed char would read white, 255, as -1 and take it
        // for ink.
        if (static_cast<unsigned char>(pixels[static_cast<size_t>(y) * width + x]) < 128) return true;
      }
    }
    return false;
  }
};

// Gives an image of width 0 when the header does not parse or pixels are missing, which
// EveryBoxInked reports.
Gray ReadPgm(const std::string& data) {
  Gray image;
  int maxValue = 0;
  int consumed = 0;
  if (std::sscanf(data.c_str(), "P5 %d %d %d%n", &image.width, &image.height, &maxValue, &consumed) != 3) return {};
  // Exactly one whitespace byte ends the header; skipping a run of them could eat pixels of the
  // same value. "P5 612 792 255" consumes 14 bytes, so the pixels start at 15.
  const size_t start = static_cast<size_t>(consumed) + 1;
  const size_t size = static_cast<size_t>(image.width) * image.height;
  if (data.size() < start + size) return {};
  image.pixels = data.substr(start, size);
  return image;
}

using ShownCodes = std::map<CPdfiumDictionary*, std::map<CPdfiumFont*, std::set<uint32_t>>>;

// Groups codes by font dictionary, then by font object, since several font objects may share a
// dictionary. The page itself is depth 0 and forms nested deeper than 16 levels are ignored, which
// also ends the recursion on a form that contains itself.
void CollectShown(const CPdfiumPageObjects& objects, ShownCodes* shown, int depth) {
  if (depth > 16) return;
  for (PdfiumObjectPosition pos = objects.GetHeadPosition(); pos; pos = CPdfiumPageObjects::GetNextPosition(pos)) {
    CPdfiumPageObject* object = CPdfiumPageObjects::GetObjectAt(pos);
    if (object->IsText()) {
      CPdfiumFont* font = object->AsText()->GetFont();
      if (!font || !font->GetFontDict()) continue;
      // The entry is made before the codes are looked at, so a font whose text holds no valid code
      // still counts as shown, with an empty set.
      std::set<uint32_t>& codes = (*shown)[font->GetFontDict()][font];
      for (uint32_t code : object->AsText()->GetCharCodes()) {
        if (code != CPdfiumFont::kInvalidCharCode) codes.insert(code);
      }
    } else if (object->IsForm() && object->AsForm()->GetForm()) {
      CollectShown(*object->AsForm()->GetForm(), shown, depth + 1);
    }
  }
}

}  // namespace

// A font dictionary named under several keys or on several pages gives one usage for each naming,
// all with the same codes. An empty list of usages marks a font that is named but not shown.
std::vector<CFontUsage> CollectFontUsages(CPdfiumDocument* document) {
  ShownCodes shown;
  std::vector<CFontUsage> usages;
  std::set<CPdfiumDictionary*> named;
  for (int i = 0; i < document->GetPageCount(); ++i) {
    CPdfiumPage page;
    page.Load(document, document->GetPageDictionary(i), true);
    page.ParseContent();
    // Runs before the resources are looked at, so that text on a page without a Font dictionary is
    // still collected.
    CollectShown(page, &shown, 0);
    CPdfiumDictionary* resources = page.GetDict()->GetDictFor("Resources");
    CPdfiumDictionary* fonts = resources ? resources->GetDictFor("Font") : nullptr;
    if (!fonts) continue;
    for (const CPdfiumByteString& key : fonts->GetKeys()) {
      CFontUsage usage;
      usage.resources = fonts;
      usage.fontDict = fonts->GetDictFor(key.AsView());
      usage.resourceName = key;
      if (usage.fontDict) usages.push_back(usage);
    }
  }
  // Waits until all pages are read: a font named on page 1 may be shown on page 3 as well. The
  // lookup adds an empty entry for a font nobody shows, and the set of named dictionaries keeps
  // the last loop from listing it again.
  for (CFontUsage& usage : usages) {
    named.insert(usage.fontDict);
    for (const auto& [font, codes] : shown[usage.fontDict]) usage.usages.push_back({font, codes});
  }
  for (const auto& [fontDict, fonts] : shown) {
    if (named.count(fontDict)) continue;
    CFontUsage usage;
    usage.fontDict = fontDict;
    for (const auto& [font, codes] : fonts) usage.usages.push_back({font, codes});
    usages.push_back(usage);
  }
  return usages;
}

std::vector<uint8_t> SaveDocument(CEngineDocument& document) {
  CPdfiumMemoryFileWrite writer;
  EXPECT_NE(document.Save(&writer, nullptr, nullptr, false, false, false, nullptr), 0);
  return writer.TakeBytes();
}

// Each assertion leaves the function early, and the font set is switched only after the file and
// its hash have passed.
void InstallFontsWithNoto() {
  std::ifstream in(kNotoCjkPath, std::ios::binary);
  ASSERT_TRUE(in) << kNotoCjkPath << " is missing: install fonts-noto-cjk";
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_EQ(sysfonts_test::Sha256Hex(bytes), kNotoCjkSha256) << kNotoCjkPath << " changed";
  std::vector<std::string> files = sysfonts_test::PinnedPaths();
  files.push_back(kNotoCjkPath);
  ASSERT_TRUE(sysfonts::UseFontFiles(files));
  ForgetInstalledFonts();
}

void InstallPinnedFontsOnly() {
  sysfonts_test::InstallPinnedFonts();
  ForgetInstalledFonts();
}

// Call it after the font files have been switched; a list read before that would describe the
// former set.
void ForgetInstalledFonts() {
  CInstalledFontCatalog::Get(true)->Release();
  ReleaseMatchResultCaches();
  // The platform's own mapper lists the installed fonts once per source.
  if (CPdfiumFontManager* manager = CPdfiumFontManager::Get()) manager->SetSystemFontInfo(new CPdfiumFontconfigSource());
}

std::unique_ptr<CFontEmbedder> NewEmbedder(CPdfiumFont* font) {
  // Both conditions must hold: a simple font with CFF outlines goes to the TrueType embedder.
  if (font->IsCIDFont() && font->IsCffFont()) return std::make_unique<CCffFontEmbedder>(font);
  return std::make_unique<CTrueTypeFontEmbedder>(font);
}

EmbeddingPage::EmbeddingPage() {
  document_ = fonttest::LoadDocument(fonttest::FontPagePdf({}));
  if (document_) pdf_ = document_->GetPdfDocument();
}

// Defined here because destroying the embedder needs its complete type, which the header only
// declares forward.
EmbeddingPage::~EmbeddingPage() = default;

// Embed and Save use the embedder without a null check, so call them only after this has returned
// true.
bool EmbeddingPage::Start(const std::string& fontName, bool vertical) {
  if (!pdf_) return false;
  CTFontRef installed = CreateCTFontFromName(fontName.c_str(), 0);
  if (!installed) return false;
  source_ = AddSystemFontToDocument(pdf_, installed, vertical);
  if (!source_) return false;
  vertical_ = vertical;
  embedder_ = NewEmbedder(source_);
  embedder_->CreateFontObjects();
  return embedder_->GetFontDictionary() != nullptr;
}

bool EmbeddingPage::Embed(const std::wstring& text) {
  embedder_->AddCharacters(CPdfiumWideString(text));
  if (!embedder_->EmbedFontFile()) return false;
  std::string hex;
  char digits[5];
  for (wchar_t c : text) {
    // A negative CID means that the character has no record. Returning here leaves the content and
    // the line count as they were.
    const int32_t cid = embedder_->GetCid(static_cast<uint32_t>(c));
    if (cid < 0) return false;
    // Codes are written as two bytes, so CID 0x24 becomes "0024"; the mask keeps the digits within
    // the buffer.
    std::snprintf(digits, sizeof digits, "%04X", static_cast<unsigned>(cid) & 0xFFFF);
    hex += digits;
  }
  // Horizontal lines go down the page, at y 700, 640 and so on; vertical ones are columns going
  // left, at x 500, 440 and so on, each starting at y 720.
  const int offset = 60 * lines_++;
  const std::string at = vertical_ ? std::to_string(500 - offset) + " 720" : "72 " + std::to_string(700 - offset);
  content_ += "BT /FE 28 Tf " + at + " Td <" + hex + "> Tj ET\n";
  return true;
}

std::string EmbeddingPage::Save(const std::string& fileName) {
  CPdfiumDictionary* page = pdf_->GetPageDictionary(0);
  page->GetDictFor("Resources")->GetDictFor("Font")->SetFor("FE", embedder_->GetFontDictionary(), pdf_);
  // Replaces the whole stream. As the content string keeps the earlier lines, Save may be called
  // again after another Embed.
  page->GetStreamFor("Contents")->SetData(reinterpret_cast<const uint8_t*>(content_.data()), content_.size(), false);
  CPdfiumMemoryFileWrite writer;
  EXPECT_NE(document_->Save(&writer, nullptr, nullptr, false, false, false, nullptr), 0);
  std::vector<uint8_t> bytes = writer.TakeBytes();
  const std::string path = vantrel::testing::ScratchDir() + "/" + fileName;
  vantrel::testing::WriteFileBytes(path, bytes.data(), bytes.size());
  return path;
}

bool EveryBoxInked(const std::string& path) {
  // At 72 dpi a pixel is one point, so the boxes pdftotext reports, also measured from the top
  // left, index the images without scaling.
  const Gray poppler =
      ReadPgm(vantrel::testing::RunToolUncached({"pdftoppm", "-r", "72", "-gray", "-singlefile", path}).output);
  const Gray mupdf =
      ReadPgm(vantrel::testing::RunToolUncached({"mutool", "draw", "-q", "-r", "72", "-c", "gray", "-F", "pgm", "-o",
                                                  "-", path, "1"})
                  .output);
  EXPECT_GT(poppler.width, 0) << "pdftoppm gave no image";
  EXPECT_GT(mupdf.width, 0) << "mutool gave no image";
  const std::string boxes = vantrel::testing::RunToolUncached({"pdftotext", "-bbox", path, "-"}).output;
  static const std::regex word(
      "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>");
  int words = 0;
  bool inked = true;
  for (auto it = std::sregex_iterator(boxes.begin(), boxes.end(), word); it != std::sregex_iterator(); ++it) {
    ++words;
    const double x0 = std::stod((*it)[1]), y0 = std::stod((*it)[2]), x1 = std::stod((*it)[3]),
                 y1 = std::stod((*it)[4]);
    for (const Gray* image : {&poppler, &mupdf}) {
      if (!image->DarkIn(x0, y0, x1, y1)) {
        ADD_FAILURE() << "no ink in the box of \"" << (*it)[5] << "\" (" << (image == &poppler ? "pdftoppm" : "mutool")
                      << ")";
        inked = false;
      }
    }
  }
  // Without this a page from which no text can be read would pass, as the loop would have nothing
  // to test.
  EXPECT_GT(words, 0) << boxes;
  return inked && words > 0;
}

}  // namespace embedtest
