// Reading real pages through the public lists against mutool trace: per
// page, as many image and shading objects (forms' objects included) as
// trace draws images and shadings, and the characters of the text objects
// within 2% of the glyphs trace shows in its filled and invisible text
// (trace gives a ligature one entry per letter; for mu-annots and rl-form
// it also counts the text of the annotation and field appearances it
// draws, which are no page objects).

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "api/public/pdf_form_object.h"
#include "api/public/pdf_text_object.h"
#include "tests/hostapi/pageobjects/page_object_test_support.h"
#include "tests/support/oracle.h"
#include "tests/support/test_paths.h"

namespace {

using pageobj_test::Loaded;
using pageobj_test::LoadCorpus;

struct PageCounts {
  int images = 0;
  int shadings = 0;
  long chars = 0;
};

void Count(IPdfPageObjectList* list, PageCounts* counts, int depth) {
  PdfRef<IPdfPageObjectRef> position(list->GetStart());
  while (position->MoveNext()) {
    PdfRef<IPdfPageObjectMain> object(position->GetObject());
    switch (object->GetType()) {
      case kPdfPageObjectImage: ++counts->images; break;
      case kPdfPageObjectShading: ++counts->shadings; break;
      case kPdfPageObjectText: counts->chars += static_cast<IPdfTextObject*>(object.Get())->GetCharCount(); break;
      case kPdfPageObjectForm: {
        if (depth > 16) break;
        PdfRef<IPdfFormXObject> form(static_cast<IPdfFormObject*>(object.Get())->GetFormXObject());
        PdfRef<IPdfPageObjectList> inner(form->GetPageObjects());
        if (inner) Count(inner.Get(), counts, depth + 1);
        break;
      }
      default: break;
    }
  }
}

std::map<int, PageCounts> Trace(const std::string& path) {
  std::map<int, PageCounts> pages;
  std::istringstream lines(vantrel::testing::RunTool({"mutool", "trace", path}).output);
  const std::regex page(R"re(^\s*<page number="(\d+)")re");
  const std::regex open(R"(^\s*<(fill_text|ignore_text|stroke_text|clip_text|clip_stroke_text)\b)");
  const std::regex close(R"(^\s*</(fill_text|ignore_text|stroke_text|clip_text|clip_stroke_text)>)");
  int number = 0;
  std::string inside;
  for (std::string line; std::getline(lines, line);) {
    std::smatch m;
    if (std::regex_search(line, m, page)) {
      number = std::stoi(m[1]);
      pages[number];
    } else if (line.find("<fill_image ") != std::string::npos || line.find("<fill_image_mask ") != std::string::npos) {
      ++pages[number].images;
    } else if (line.find("<fill_shade ") != std::string::npos) {
      ++pages[number].shadings;
    } else if (std::regex_search(line, m, open)) {
      inside = m[1];
    } else if (std::regex_search(line, close)) {
      inside.clear();
    } else if ((inside == "fill_text" || inside == "ignore_text") && line.find("<g ") != std::string::npos) {
      ++pages[number].chars;
    }
  }
  return pages;
}

TEST(PdfPageObjectReading, KindsAndCharactersMatchMutoolTrace) {
  std::vector<std::string> files = {"tex-article.pdf", "gs-manpage.pdf", "mu-annots.pdf"};
  for (const std::string& name : vantrel::testing::CorpusPdfNames()) {
    if (name.rfind("rl-", 0) == 0 || name.rfind("lo-", 0) == 0) files.push_back(name);
  }
  for (const std::string& name : files) {
    SCOPED_TRACE(name);
    const std::map<int, PageCounts> theirs = Trace(vantrel::testing::CorpusPath(name));
    ASSERT_FALSE(theirs.empty());
    Loaded doc = LoadCorpus(name);
    for (const auto& [number, expected] : theirs) {
      PdfRef<IPdfPageObjectList> list = pageobj_test::ListOf(doc.pages.Get(), number - 1);
      ASSERT_TRUE(list);
      PageCounts ours;
      Count(list.Get(), &ours, 0);
      EXPECT_EQ(ours.images, expected.images) << "page " << number;
      EXPECT_EQ(ours.shadings, expected.shadings) << "page " << number;
      if (name != "mu-annots.pdf" && name != "rl-form.pdf") {
        EXPECT_LE(std::abs(ours.chars - expected.chars), std::max(2L, expected.chars / 50)) << "page " << number;
      }
    }
  }
}

}  // namespace
