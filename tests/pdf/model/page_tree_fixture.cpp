#include "tests/pdf/model/page_tree_fixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "pdf/model/engine_page.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_string.h"
#include "tests/pdf/model/model_test_support.h"

namespace model_test {

std::string PageLabel(const CPdfiumDictionary* page) {
  if (!page || !page->KeyExist("TestLabel")) return "?";
  return std::string(page->GetStringFor("TestLabel").AsView());
}

void LabelPages(CEngineDocument& document, const std::string& labels) {
  CPdfiumDocument* pdf = document.GetPdfDocument();
  for (int i = 0; i < pdf->GetPageCount() && i < static_cast<int>(labels.size()); ++i) {
    pdf->GetPageDictionary(i)->SetNewFor<CPdfiumString>("TestLabel", CPdfiumByteString(labels.substr(i, 1)));
  }
}

void AssembleFromCorpus(CEngineDocument& document, const std::vector<std::pair<std::string, int>>& pages) {
  document.CreateNew();
  std::string labels;
  for (const auto& [file, index] : pages) {
    CEngineDocument source;
    ASSERT_EQ(LoadCorpus(source, file), 0) << file;
    std::shared_ptr<CEnginePage> page = source.GetPage(index);
    ASSERT_TRUE(page) << file;
    ASSERT_GT(document.AppendPage(page.get()), 0) << file;
    labels += static_cast<char>('A' + labels.size());
  }
  LabelPages(document, labels);
}

void AssembleFivePages(CEngineDocument& document) {
  AssembleFromCorpus(document, {{"rl-links-outline.pdf", 0},
                                {"rl-rotation.pdf", 2},
                                {"rl-tables.pdf", 1},
                                {"rl-text-lists.pdf", 0},
                                {"rl-graphics.pdf", 0}});
}

std::string LivePageLabels(CEngineDocument& document) {
  std::string labels;
  for (int i = 0; i < document.GetPageCount(); ++i) {
    std::shared_ptr<CEnginePage> page = document.GetPage(i);
    labels += page ? PageLabel(page->GetPageDict()) : "-";
  }
  return labels;
}

std::string PlatformPageLabels(CEngineDocument& document) {
  std::string labels;
  CPdfiumDocument* pdf = document.GetPdfDocument();
  for (int i = 0; i < pdf->GetPageCount(); ++i) labels += PageLabel(pdf->GetPageDictionary(i));
  return labels;
}

namespace {

// Walks `node`, appending page labels; returns the number of pages below.
int WalkTree(const CPdfiumDictionary* node, const CPdfiumDictionary* parent, std::string* labels,
             std::set<const CPdfiumDictionary*>* visited) {
  if (!node || !visited->insert(node).second) {
    *labels += "!";
    return 0;
  }
  if (parent && node->GetDictFor("Parent") != parent) *labels += "!";
  if (node->GetNameFor("Type") == "Page") {
    *labels += PageLabel(node);
    return 1;
  }
  int pages = 0;
  const CPdfiumArray* kids = node->GetArrayFor("Kids");
  for (size_t i = 0; kids && i < kids->GetCount(); ++i) pages += WalkTree(kids->GetDictAt(i), node, labels, visited);
  if (node->GetIntegerFor("Count") != pages) *labels += "!";
  return pages;
}

}  // namespace

std::string TreePageLabels(CEngineDocument& document) {
  std::string labels;
  std::set<const CPdfiumDictionary*> visited;
  WalkTree(document.GetPdfDocument()->GetRoot()->GetDictFor("Pages"), nullptr, &labels, &visited);
  return labels;
}

bool CacheMatchesTree(CEngineDocument& document) {
  for (int i = 0; i < document.GetPageCount(); ++i) {
    std::shared_ptr<CEnginePage> page = document.GetPage(i);
    if (!page || page->GetPageDict() !=
                     document.GetPdfDocument()->GetPageDictionary(document.PageIndexToSlot(i))) {
      return false;
    }
  }
  return true;
}

}  // namespace model_test
