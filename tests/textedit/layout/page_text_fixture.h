#pragma once

// A corpus page opened for text editing: the page's objects numbered in
// list order, the grid analysis run, the text cut and collected into
// direction records, as the page build does before its layout pass.

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

#include "layout/table/grid/page_grid_analyzer.h"
#include "platform/pdf/page/pdfium_page.h"
#include "tests/pdf/model/content_fixture.h"
#include "textedit/layout/engine/page_text_collection.h"
#include "textedit/layout/engine/text_edit_page.h"

namespace textedit_test {

struct CollectedPage {
  std::unique_ptr<model_test::LoadedPage> loaded;
  std::shared_ptr<textedit::CTextEditPage> model;
};

inline void NumberObjects(CPdfiumPageObjects* page) {
  int32_t n = 1;
  for (auto p = page->GetHeadPosition(); p; p = CPdfiumPageObjects::GetNextPosition(p)) p->object->SetDrawOrder(n++);
}

inline void CollectModel(textedit::CTextEditPage* model) {
  auto grids = std::make_shared<CPageGridAnalyzer>(static_cast<CPdfiumPage*>(model->GetPage()));
  grids->Analyze(20);
  model->SetGridAnalyzer(grids);
  NumberObjects(model->GetPage());
  textedit::SplitTextAtWideGaps(model);
  textedit::SplitTextAtGridCells(model);
  textedit::CollectTextPieces(model, {});
}

inline CollectedPage CollectCorpusPage(const std::string& name, int index) {
  CollectedPage page;
  page.loaded = model_test::LoadCorpusPage(name, index);
  if (!page.loaded->Platform()) return page;
  page.model = textedit::CTextEditPage::Create(page.loaded->document.get(), page.loaded->Platform(), 1);
  CollectModel(page.model.get());
  return page;
}

// The standard output of a command.
inline std::string RunCommand(const std::string& command) {
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return out;
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
  pclose(pipe);
  return out;
}

inline std::string CorpusPath(const std::string& name) { return "/work/shared/corpus/" + name; }

}  // namespace textedit_test
