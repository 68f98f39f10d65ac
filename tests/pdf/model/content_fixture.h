#pragma once

// One-page PDFs built around a content stream for the page-object tests:
// the page's content and resources written as text, extra objects after
// them, loaded into an engine document with the page's content parsed.

#include <memory>
#include <string>
#include <vector>

#include "pdf/model/engine_document.h"
#include "pdf/model/engine_page.h"
#include "platform/pdf/page/pdfium_page.h"
#include "platform/pdf/page/pdfium_page_object.h"
#include "tests/pdf/model/model_test_support.h"
#include "tests/pdf/model/pdf_builder.h"

namespace model_test {

// Resources with Helvetica as /F1 (WinAnsi).
inline const char* kHelveticaResources =
    "<< /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >> >> >>";

// A document loaded from bytes with one page's content parsed.
struct LoadedPage {
  std::unique_ptr<CEngineDocument> document = std::make_unique<CEngineDocument>();
  std::shared_ptr<CEnginePage> page;
  int result = -1;

  CPdfiumPage* Platform() const { return page ? page->GetPlatformPage() : nullptr; }
  // The page's objects in list order.
  std::vector<CPdfiumPageObject*> Objects() const {
    std::vector<CPdfiumPageObject*> objects;
    if (CPdfiumPage* p = Platform()) {
      for (auto pos = p->GetHeadPosition(); pos; pos = CPdfiumPageObjects::GetNextPosition(pos)) {
        objects.push_back(CPdfiumPageObjects::GetObjectAt(pos));
      }
    }
    return objects;
  }
};

inline std::unique_ptr<LoadedPage> LoadPage(const std::string& bytes, int index = 0) {
  auto loaded = std::make_unique<LoadedPage>();
  loaded->result = LoadBytes(*loaded->document, bytes);
  loaded->page = loaded->document->GetPage(index);
  if (loaded->page) loaded->page->ParseContent();
  return loaded;
}

inline std::unique_ptr<LoadedPage> LoadCorpusPage(const std::string& name, int index = 0) {
  auto loaded = std::make_unique<LoadedPage>();
  loaded->result = LoadCorpus(*loaded->document, name);
  loaded->page = loaded->document->GetPage(index);
  if (loaded->page) loaded->page->ParseContent();
  return loaded;
}

}  // namespace model_test
