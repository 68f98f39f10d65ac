/*
 * Builds a one-page PDF in memory, loads and lays it out, then derives the path elements from the
 * run's layer copy rather than from the document's page. Both path listings and the constructor
 * share one recursive walk, so their orders agree. The word helpers flatten frames or columns to
 * strings, which lets a test compare the text before and after a stage runs.
 */
#include "tests/layout/table/ruled/ruled_fixture.h"

#include <algorithm>
#include <functional>

#include "pdf/model/engine_page.h"
#include "platform/pdf/page/pdfium_form.h"
#include "platform/pdf/page/pdfium_form_object.h"
#include "platform/pdf/page/pdfium_page.h"
#include "platform/pdf/page/pdfium_path_object.h"
#include "platform/pdf/render/pdfium_render_context.h"

namespace ruled_test {

namespace {

// Visits every path object of `list` and of the forms it draws, with the
// matrix that maps it onto the page.
void WalkPaths(CPdfiumPageObjects* list, const CPdfiumMatrix& matrix,
               const std::function<void(CPdfiumPathObject*, const CPdfiumMatrix&)>& visit, int depth = 0) {
  // Forms nest at most eight deep below the starting list; the limit ends the recursion if a form
  // draws itself. A null list counts as empty.
  if (!list || depth > 8) return;
  for (auto pos = list->GetHeadPosition(); pos; pos = CPdfiumPageObjects::GetNextPosition(pos)) {
    CPdfiumPageObject* object = CPdfiumPageObjects::GetObjectAt(pos);
    if (!object) continue;
    if (CPdfiumPathObject* path = object->AsPath()) {
      visit(path, matrix);
    } else if (CPdfiumFormObject* form = object->AsForm()) {
      // The form's own matrix applies first, then that of whatever encloses it, so a path two
      // forms down still lands in page coordinates.
      WalkPaths(form->GetForm(), form->formMatrix * matrix, visit, depth + 1);
    }
  }
}

void AddWords(const CTextLine& line, std::vector<std::wstring>& texts) {
  for (const auto& word : line.words) {
    if (word) texts.push_back(word->text);
  }
}

void AddColumnWords(const CTextColumn& column, std::vector<std::wstring>& texts) {
  for (const auto& paragraph : column.paragraphs) {
    for (const auto& line : paragraph->lines) AddWords(*line, texts);
  }
}

}  // namespace

RuledPage::RuledPage(const std::string& content, const std::string& resources, const std::string& pageEntries,
                     const std::vector<std::string>& extra, uint64_t firstOrder)
    : loaded_(layout_test::LoadPage(layout_test::OnePagePdf(content, resources, pageEntries, extra))) {
  // Dropping the page makes a failed layout look like a failed load: ok() is false and
  // DocumentPaths() is empty.
  if (!loaded_.page || !layout_.Load(loaded_.page, nullptr)) {
    loaded_.page.reset();
    return;
  }
  CPdfiumPage* platform = loaded_.page->GetPlatformPage();
  layout_.runLayers = std::make_unique<CPdfiumRenderContext>(platform);
  layout_.runLayers->AppendLayer(platform, CPdfiumMatrix());
  CPdfiumPageObjects* copy = layout_.runLayers->ReplaceLayerHolder(0);
  uint64_t order = firstOrder;
  WalkPaths(copy, CPdfiumMatrix(), [&](CPdfiumPathObject* path, const CPdfiumMatrix& matrix) {
    auto element = std::make_shared<CPathElement>(path, matrix);
    element->rect = matrix.TransformRect(path->GetBBox());
    element->rect.Normalize();
    // The counter is shared across the whole walk, so paths inside forms continue the page's
    // numbering: from 7, three paths get 7, 8 and 9.
    element->orderNumber = order++;
    layout_.pathElements.push_back(std::move(element));
  });
}

// `frame` must not be null. The reference is to the frame itself, not its slot in `items`, so
// adding more frames leaves it valid.
CTextFrame& RuledPage::AddFrame(std::shared_ptr<CTextFrame> frame) {
  layout_.items.push_back(std::move(frame));
  return *layout_.items.back();
}

std::vector<const CPdfiumPageObject*> RuledPage::LayerPaths() const {
  std::vector<const CPdfiumPageObject*> paths;
  if (!layout_.runLayers) return paths;
  WalkPaths(layout_.runLayers->GetLayer(0)->objectHolder, CPdfiumMatrix(),
            [&paths](CPdfiumPathObject* path, const CPdfiumMatrix&) { paths.push_back(path); });
  return paths;
}

std::vector<const CPdfiumPageObject*> RuledPage::DocumentPaths() const {
  std::vector<const CPdfiumPageObject*> paths;
  if (!loaded_.page) return paths;
  WalkPaths(loaded_.page->GetPlatformPage(), CPdfiumMatrix(),
            [&paths](CPdfiumPathObject* path, const CPdfiumMatrix&) { paths.push_back(path); });
  return paths;
}

std::vector<std::wstring> WordTexts(const CLayoutPage& page) {
  std::vector<std::wstring> texts;
  for (const auto& frame : page.items) {
    if (!frame) continue;
    for (const auto& line : frame->rawLines) AddWords(*line, texts);
    for (const auto& band : frame->bands) {
      for (const auto& column : band->columns) AddColumnWords(*column, texts);
    }
    for (const auto& column : frame->floatingLines) AddColumnWords(*column, texts);
  }
  // Sorting hides a word's move from raw to floating lines, but duplicates stay, so a lost or
  // doubled word still changes the result.
  std::sort(texts.begin(), texts.end());
  return texts;
}

std::wstring ColumnText(const CTextColumn& column) {
  std::vector<std::wstring> words;
  AddColumnWords(column, words);
  std::wstring text;
  for (const std::wstring& word : words) {
    if (!text.empty()) text += L' ';
    text += word;
  }
  return text;
}

}  // namespace ruled_test
