// Font matching over the machine's installed fonts, with the library
// started as a host starts it (through CreateFactory): the installed-font
// catalogue built, every base font name of the PDF files matched by the
// font mapper's single-face match (first, then again from the result
// cache), the font substitution of a Latin and a CJK paragraph for a new
// document, and fc-match asked for the same names in the same run.
//
//   font_match_bench [--runs N] FILE...
//
// Prints the catalogue size and build time, the names and the match
// figures, then last the line "first match X us (fc-match Y us per call),
// cached Z us, catalogue build W ms".

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "api/pdf_factory.h"
#include "fonts/system/wide_text.h"
#include "bench/timed_program.h"
#include "bench/run_option.h"
#include "fonts/font_face.h"
#include "fonts/font_matcher_chain.h"
#include "fonts/font_substitution.h"
#include "fonts/installed_font_catalog.h"
#include "fonts/single_face_matching.h"
#include "lib/library_wiring.h"
#include "pdf/model/engine_document.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/io/pdfium_path_file_read.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/parser/pdfium_parser.h"
#include "platform/sysfonts/font_lookup.h"

namespace {

using Clock = std::chrono::steady_clock;

double MicrosSince(Clock::time_point start) {
  return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

// Every BaseFont of the fonts the pages' resources name (descendants of
// Type0 fonts included).
void CollectFontNames(const std::string& path, std::set<std::string>* names) {
  PdfiumFileReadPtr reader = CPdfiumPathFileRead::Open(path);
  if (!reader) return;
  CPdfiumParser parser;
  parser.StartParse(reader.release(), false, true);
  CPdfiumDocument* document = CPdfiumDocument::FromParser(&parser);
  if (!document) return;
  auto add = [&](const CPdfiumDictionary* font) {
    if (!font) return;
    const std::string name = font->GetNameFor("BaseFont").ToStdString();
    if (!name.empty()) names->insert(name);
  };
  for (int i = 0; i < document->GetPageCount(); ++i) {
    CPdfiumDictionary* page = document->GetPageDictionary(i);
    CPdfiumDictionary* resources = page ? page->GetDictFor("Resources") : nullptr;
    CPdfiumDictionary* fonts = resources ? resources->GetDictFor("Font") : nullptr;
    for (size_t k = 0; fonts && k < fonts->GetCount(); ++k) {
      auto* font = dynamic_cast<CPdfiumDictionary*>(fonts->GetDirectObjectFor(fonts->GetKeyAt(k).AsView()));
      add(font);
      CPdfiumArray* descendants = font ? font->GetArrayFor("DescendantFonts") : nullptr;
      if (descendants) add(descendants->GetDictAt(0));
    }
  }
}

// The request the font mapper makes for a base font name.
std::shared_ptr<CFontFace> Request(const std::string& name) {
  const std::wstring wide = WideFromUtf8(name);
  std::shared_ptr<CFontFace> face = CFontFace::Create();
  face->SetFullName(wide);
  face->SetFamilyName(wide);
  face->SetFaceName(wide);
  face->SetPostScriptName(wide);
  return face;
}

}  // namespace

int main(int argc, char** argv) {
  int runs = 3;
  const std::vector<std::string> files = bench::TakeRunsOption(argc, argv, &runs);
  if (files.empty()) {
    std::fprintf(stderr, "usage: font_match_bench [--runs N] FILE...\n");
    return 2;
  }
  WireLibrary();
  IPdfFactory* factory = CreateFactoryInternal();

  // The installed fonts as fontconfig lists them, then the catalogue.
  auto start = Clock::now();
  const size_t installed = sysfonts::ListPostScriptNames().size();
  const double listing = MicrosSince(start) / 1000.0;
  start = Clock::now();
  CInstalledFontCatalog* catalog = CInstalledFontCatalog::Get(false);
  const double build = MicrosSince(start) / 1000.0;
  std::printf("installed faces %zu (fontconfig listing %.1f ms), catalogue families %zu, built in %.1f ms\n",
              installed, listing, catalog->CollectItems(6).size(), build);

  std::set<std::string> nameSet;
  for (const std::string& file : files) CollectFontNames(file, &nameSet);
  const std::vector<std::string> names(nameSet.begin(), nameSet.end());
  std::printf("%zu font names from %zu files\n", names.size(), files.size());

  // First matches fill the result cache; later runs are answered from it.
  double firstTotal = 0, firstWorst = 0;
  size_t matched = 0;
  for (const std::string& name : names) {
    start = Clock::now();
    std::shared_ptr<IFontInfo> found = MatchFontForPdfFont(Request(name), 1, 1);
    const double micros = MicrosSince(start);
    firstTotal += micros;
    firstWorst = std::max(firstWorst, micros);
    matched += found != nullptr;
  }
  double cachedBest = -1;
  for (int run = 0; run < runs; ++run) {
    start = Clock::now();
    for (const std::string& name : names) MatchFontForPdfFont(Request(name), 1, 1);
    const double micros = MicrosSince(start) / static_cast<double>(std::max<size_t>(1, names.size()));
    cachedBest = cachedBest < 0 ? micros : std::min(cachedBest, micros);
  }
  const double firstMean = firstTotal / static_cast<double>(std::max<size_t>(1, names.size()));
  std::printf("matched %zu of %zu names: first %.1f us mean, %.1f us worst; cached %.2f us\n", matched,
              names.size(), firstMean, firstWorst, cachedBest);

  // Substitution of paragraphs for a new document.
  const std::wstring latin =
      L"The quick brown fox jumps over the lazy dog, while seven wizards quickly judge the boxing match of "
      L"five dozen liquor jugs; pack my box with five dozen liquor jugs.";
  const std::wstring cjk =
      L"\u4e2d\u6587\u6bb5\u843d\u7684\u5b57\u4f53\u5339\u914d\uff0c\u6bcf\u4e00\u4e2a\u5b57\u90fd\u8981\u627e"
      L"\u5230\u80fd\u663e\u793a\u5b83\u7684\u5b57\u4f53\u3002\u8fd9\u662f\u7b2c\u4e8c\u53e5\u3002";
  for (const auto& [label, text, face] :
       {std::tuple{"Latin", latin, std::string("Helvetica")}, std::tuple{"CJK", cjk, std::string("STSong")}}) {
    CEngineDocument document;
    document.CreateNew();
    std::shared_ptr<CFontSubstitution> substitution = GetFontSubstitution(&document, kDocumentMatchFlags);
    start = Clock::now();
    std::vector<FontMatchRun> first = substitution->FindMatches(text, Request(face));
    const double firstMs = MicrosSince(start) / 1000.0;
    start = Clock::now();
    std::vector<FontMatchRun> again = substitution->FindMatches(text, Request(face));
    const double againMs = MicrosSince(start) / 1000.0;
    size_t unmatched = 0;
    for (const FontMatchRun& run : again) unmatched += run.face == nullptr;
    std::printf("FindMatches %s paragraph (%zu characters): %zu runs, %zu without font; %.2f ms first, %.2f ms again\n",
                label, text.size(), again.size(), unmatched, firstMs, againMs);
  }

  // fc-match on the same names, one process each, as a host would ask.
  double fcTotal = 0;
  size_t fcCalls = 0;
  for (const std::string& name : names) {
    const double ms = TimeProgram({"fc-match", name});
    if (ms >= 0) {
      fcTotal += ms;
      ++fcCalls;
    }
  }
  const double fcMean = fcCalls ? fcTotal / static_cast<double>(fcCalls) * 1000.0 : -1;
  std::printf("fc-match %zu calls, %.1f us per call\n", fcCalls, fcMean);

  factory->Release();
  std::printf("first match %.1f us (fc-match %.1f us per call), cached %.2f us, catalogue build %.1f ms\n", firstMean,
              fcMean, cachedBest, build);
  return 0;
}
