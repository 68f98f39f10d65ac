/*
 * Builds small PDFs in memory and loads them, or files of the corpus, into engine documents from
 * which tests take fonts. FontPagePdf lays out the objects and the cross-reference table,
 * LoadDocument parses the bytes, and LoadFont turns an object number into a platform font. The
 * object numbers tie these steps together: the first font body is object 5, the next 6, and any
 * extra objects follow the fonts. Linking this code in also registers the platform environment for
 * the whole test program.
 */
#include "tests/fonts/font_fixture.h"

#include <gtest/gtest.h>

#include <set>

#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/io/pdfium_memory_file_read.h"
#include "platform/pdf/io/pdfium_path_file_read.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/page/pdfium_page_data_cache.h"
#include "tests/platform/pdf/page/platform_environment.h"
#include "tests/support/oracle.h"
#include "tests/support/test_paths.h"

namespace fonttest {
namespace {

// Registration runs during static initialization, before the tests start, and gtest owns the
// environment from then on, so it must not be deleted here. The pointer exists only to give that
// call a place to run.
[[maybe_unused]] ::testing::Environment* const kPlatform =
    ::testing::AddGlobalTestEnvironment(new pagetest::PlatformEnvironment());

std::string Body(size_t number, const std::string& body) {
  return std::to_string(number) + " 0 obj\n" + body + "\nendobj\n";
}

}  // namespace

std::string FontPagePdf(const std::vector<std::string>& fonts, const std::string& content,
                        const std::vector<std::string>& extra) {
  std::string resources = "<< /Font <<";
  for (size_t i = 0; i < fonts.size(); ++i) {
    resources += " /F" + std::to_string(i + 1) + " " + std::to_string(5 + i) + " 0 R";
  }
  resources += " >> >>";
  // Position decides the object number: body i becomes object i + 1. Exactly four bodies must
  // stand before the fonts, because the resources above already name the fonts from 5 on. With two
  // fonts, the first extra body is object 7.
  std::vector<std::string> bodies = {
      "<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
      "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources " + resources + " /Contents 4 0 R >>",
      "<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content + "\nendstream"};
  bodies.insert(bodies.end(), fonts.begin(), fonts.end());
  bodies.insert(bodies.end(), extra.begin(), extra.end());
  std::string bytes = "%PDF-1.7\n%\xE2\xE3\xCF\xD3\n";
  std::vector<size_t> offsets;
  for (size_t i = 0; i < bodies.size(); ++i) {
    // The offset is taken before the object is appended, so it points at the first digit of the
    // object's header.
    offsets.push_back(bytes.size());
    bytes += Body(i + 1, bodies[i]);
  }
  const size_t xref = bytes.size();
  // The count is one more than the bodies because entry 0 is the head of the free list. Six bodies
  // give seven entries, 0 to 6, and the trailer's Size must agree.
  bytes += "xref\n0 " + std::to_string(bodies.size() + 1) + "\n0000000000 65535 f \n";
  for (size_t offset : offsets) {
    char entry[32];
    // A cross-reference entry has to be exactly 20 bytes, since readers may seek by entry number.
    // Ten digits, five digits, the letter, the spaces and the newline make 20; the space before
    // the newline is part of that.
    snprintf(entry, sizeof entry, "%010zu 00000 n \n", offset);
    bytes += entry;
  }
  bytes += "trailer\n<< /Size " + std::to_string(bodies.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
           std::to_string(xref) + "\n%%EOF\n";
  return bytes;
}

std::string StreamBody(const std::string& data, const std::string& entries) {
  return "<< /Length " + std::to_string(data.size()) + " " + entries + " >>\nstream\n" + data + "\nendstream";
}

std::shared_ptr<CFontFace> NamedFace(const std::wstring& name, uint32_t type) {
  std::shared_ptr<CFontFace> face = CFontFace::Create();
  face->SetFontType(type);
  face->SetFaceName(name);
  face->SetFamilyName(name);
  face->SetPostScriptName(name);
  face->SetFullName(name);
  return face;
}

std::string FileText(const std::string& path) {
  std::vector<uint8_t> bytes = vantrel::testing::ReadFileBytes(path);
  return std::string(bytes.begin(), bytes.end());
}

std::unique_ptr<CEngineDocument> LoadDocument(const std::string& bytes) {
  auto document = std::make_unique<CEngineDocument>();
  auto* reader = new CPdfiumMemoryFileRead(bytes.data(), bytes.size());
  if (document->Load(reader, nullptr, 0, true) != kEngineLoadSuccess) return nullptr;
  return document;
}

std::unique_ptr<CEngineDocument> LoadCorpusDocument(const std::string& name) {
  auto document = std::make_unique<CEngineDocument>();
  if (document->LoadFromPath(vantrel::testing::CorpusPath(name).c_str(), nullptr, 0) != kEngineLoadSuccess) {
    return nullptr;
  }
  return document;
}

CPdfiumFont* LoadFont(CEngineDocument& document, uint32_t objNum) {
  CPdfiumDocument* pdf = document.GetPdfDocument();
  if (!pdf) return nullptr;
  // An object that is absent or is not a dictionary ends here with null, so a wrong number gives
  // no font.
  auto* dict = dynamic_cast<CPdfiumDictionary*>(pdf->GetOrParseIndirectObject(objNum));
  if (!dict) return nullptr;
  return CPdfiumPageDataCache::Get(pdf)->GetFont(dict);
}

std::vector<CPdfiumDictionary*> PageFontDictionaries(CEngineDocument& document) {
  std::vector<CPdfiumDictionary*> fonts;
  std::set<CPdfiumDictionary*> seen;
  CPdfiumDocument* pdf = document.GetPdfDocument();
  if (!pdf) return fonts;
  for (int i = 0; i < pdf->GetPageCount(); ++i) {
    CPdfiumDictionary* page = pdf->GetPageDictionary(i);
    CPdfiumDictionary* resources = page ? page->GetDictFor("Resources") : nullptr;
    CPdfiumDictionary* fontDict = resources ? resources->GetDictFor("Font") : nullptr;
    if (!fontDict) continue;
    for (size_t k = 0; k < fontDict->GetCount(); ++k) {
      auto* font = dynamic_cast<CPdfiumDictionary*>(fontDict->GetDirectObjectFor(fontDict->GetKeyAt(k).AsView()));
      // Pages often share a font object. The set compares dictionaries by address and the vector
      // keeps the order in which they were first met.
      if (font && seen.insert(font).second) fonts.push_back(font);
    }
  }
  return fonts;
}

}  // namespace fonttest
