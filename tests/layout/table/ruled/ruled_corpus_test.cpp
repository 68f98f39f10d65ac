// The stage on captured corpus pages: no page loses or doubles a word, the
// flattened form's field boxes become framed lines, paths leave only the
// run's layers, and damaged files come through to a result.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <regex>
#include <set>

#include "layout/extract/page_capture.h"
#include "layout/table/ruled/ruled_table_detection.h"
#include "pdf/model/engine_page.h"
#include "platform/pdf/page/pdfium_form.h"
#include "platform/pdf/page/pdfium_form_object.h"
#include "platform/pdf/page/pdfium_page.h"
#include "platform/pdf/render/pdfium_render_context.h"
#include "tests/layout/extract/capture_fixture.h"
#include "tests/layout/table/ruled/ruled_fixture.h"
#include "tests/support/mutation.h"
#include "tests/support/oracle.h"
#include "tests/support/test_paths.h"

namespace {

using capturetest::CapturedDocument;

// How many entries of the run's layers (forms entered) and of the
// document's page (its forms entered) hold `object`.
size_t CountIn(CPdfiumPageObjects* list, const CPdfiumPageObject* object, int depth = 0) {
  size_t count = 0;
  // The depth limit ends the walk even if forms contain each other in a circle. Objects nested
  // deeper than that are not counted.
  if (!list || depth > 32) return count;
  for (auto pos = list->GetHeadPosition(); pos; pos = CPdfiumPageObjects::GetNextPosition(pos)) {
    CPdfiumPageObject* entry = CPdfiumPageObjects::GetObjectAt(pos);
    // Entries are counted, not distinct objects, so an object listed twice gives 2. A form is
    // counted itself and then entered.
    if (entry == object) ++count;
    if (CPdfiumFormObject* form = entry ? entry->AsForm() : nullptr) count += CountIn(form->GetForm(), object, depth + 1);
  }
  return count;
}
size_t CountInLayers(const CLayoutPage& page, const CPdfiumPageObject* object) {
  size_t count = 0;
  // A page without run layers counts as 0.
  for (size_t i = 0; page.runLayers && i < page.runLayers->GetLayerCount(); ++i) {
    count += CountIn(page.runLayers->GetLayer(i)->objectHolder, object);
  }
  return count;
}

// Runs the stage on a captured page and checks what it may change: the
// words stay the same, and every path that left the path list left the
// run's layers too (once, where they listed it) while the document keeps
// every object.
void StageAndCheck(CLayoutPage& page) {
  const std::vector<std::wstring> before = ruled_test::WordTexts(page);
  // Without an engine page the document stays null and CountIn gives 0 both before and after the
  // stage.
  CPdfiumPage* document = page.GetEnginePage() ? page.GetEnginePage()->GetPlatformPage() : nullptr;
  struct Path {
    // Holding the element keeps it alive after the stage drops it from the page. Its address then
    // cannot be reused by a new element, which would make the lookup in `kept` wrong.
    std::shared_ptr<CPathElement> element;
    size_t inLayers;
    size_t inDocument;
  };
  std::vector<Path> paths;
  for (const auto& element : page.pathElements) {
    // Both counts must be taken before the stage runs, because it changes the page in place.
    paths.push_back({element, CountInLayers(page, element->GetSource()), CountIn(document, element->GetSource())});
  }

  DetectRuledTables(page);

  // The vectors are compared entry by entry, so a changed word order fails as well as a lost or
  // doubled word.
  EXPECT_EQ(ruled_test::WordTexts(page), before);
  std::set<const CPathElement*> kept;
  for (const auto& element : page.pathElements) kept.insert(element.get());
  for (const Path& path : paths) {
    const CPdfiumPageObject* object = path.element->GetSource();
    // Elements are matched by address; two paths with the same rectangle remain distinct.
    const bool removed = !kept.count(path.element.get());
    // A removed path listed once goes from 1 to 0, and one listed twice goes to 1. One the layers
    // never listed stays at 0, which also keeps the unsigned count from wrapping. A path that was
    // kept keeps its count.
    EXPECT_EQ(CountInLayers(page, object), removed && path.inLayers > 0 ? path.inLayers - 1 : path.inLayers);
    EXPECT_EQ(CountIn(document, object), path.inDocument);
  }
}

TEST(RuledCorpusTest, NoCorpusPageLosesOrDoublesAWord) {
  std::vector<std::string> names = vantrel::testing::CorpusPdfNames();
  for (const char* real : {"real/luatex.pdf", "real/test-word-latinmodern_math.pdf", "real/tug2003-slides.pdf"}) {
    names.push_back(real);
  }
  size_t framed = 0;
  for (const std::string& name : names) {
    // Damaged files have their own test below.
    if (name.rfind("dmg-", 0) == 0) continue;
    SCOPED_TRACE(name);
    auto doc = CapturedDocument::FromCorpus(name, "user");
    if (!doc->IsOpen()) continue;
    for (int p = 0; p < doc->PageCount(); ++p) {
      SCOPED_TRACE(p);
      capturetest::Options options;
      options.analyseGrids = true;
      CLayoutPage* page = doc->Capture(p, options);
      if (!page) continue;
      StageAndCheck(*page);
      for (const auto& frame : page->items) {
        // Only floating lines with a border colour count as framed. The total over all files shows
        // that the stage really built frames and did not pass by doing nothing.
        for (const auto& line : frame->floatingLines) framed += line->borderColor.has_value() ? 1 : 0;
      }
    }
  }
  // The corpus has boxed text (rl-form's fields, rl-tables' boxes).
  EXPECT_GT(framed, 0u);
}

// Page-space boxes of mutool trace's fill paths of a one-page file whose
// page is `height` high.
std::vector<CPdfiumRect> TracedFills(const std::string& path, float height) {
  const auto trace = vantrel::testing::RunTool({"mutool", "trace", path});
  std::vector<CPdfiumRect> boxes;
  // Group 1 is the matrix and group 2 the path's body. [\s\S] also matches line breaks, and the
  // lazy repeat stops at the first closing tag, so neighbouring fills are not joined.
  const std::regex element("<fill_path[^>]*transform=\"([^\"]*)\"[^>]*>([\\s\\S]*?)</fill_path>");
  // Only moveto and lineto points are read, so curves add nothing to a box.
  const std::regex point("<(?:moveto|lineto) x=\"([-0-9.e]+)\" y=\"([-0-9.e]+)\"/>");
  for (auto it = std::sregex_iterator(trace.output.begin(), trace.output.end(), element); it != std::sregex_iterator();
       ++it) {
    float m[6] = {};
    std::sscanf((*it)[1].str().c_str(), "%f %f %f %f %f %f", &m[0], &m[1], &m[2], &m[3], &m[4], &m[5]);
    const std::string body = (*it)[2].str();
    bool first = true;
    CPdfiumRect box;
    for (auto p = std::sregex_iterator(body.begin(), body.end(), point); p != std::sregex_iterator(); ++p) {
      const float x = std::stof((*p)[1].str()), y = std::stof((*p)[2].str());
      const float dx = m[0] * x + m[2] * y + m[4], dy = m[1] * x + m[3] * y + m[5];
      // The trace measures y downwards and page space upwards, so on a page 800 high a y of 100
      // becomes 700. Each point is a rectangle without size that the union below extends.
      const CPdfiumRect at = CPdfiumRect::FromLRBT(dx, dx, height - dy, height - dy);
      // The first point sets the box, so that the default rectangle does not take part in the
      // union.
      if (first) box = at;
      else box.Union(at);
      first = false;
    }
    // A fill without any matched point gives no box.
    if (!first) boxes.push_back(box);
  }
  return boxes;
}

// The two rectangles come from different tools, one of them through printed numbers, so each side
// may differ by less than 0.01.
bool Near(const CPdfiumRect& a, const CPdfiumRect& b) {
  return std::fabs(a.left - b.left) < 0.01f && std::fabs(a.right - b.right) < 0.01f &&
         std::fabs(a.bottom - b.bottom) < 0.01f && std::fabs(a.top - b.top) < 0.01f;
}

TEST(RuledCorpusTest, FlattenedFormFieldsBecomeFramedLinesWithTheirOuterBox) {
  const std::string flat = vantrel::testing::ScratchDir() + "/rl-form-flat.pdf";
  // Flattening draws the fields' appearances into the page content, which turns their boxes into
  // ordinary paths that the stage can find.
  ASSERT_EQ(vantrel::testing::RunToolUncached(
                {"qpdf", "--flatten-annotations=all", vantrel::testing::CorpusPath("rl-form.pdf"), flat})
                .exitCode,
            0);
  const auto bytes = vantrel::testing::ReadFileBytes(flat);
  // The field boxes: the fills under pdftotext's words of the two fields.
  const std::vector<capturetest::TextBox> words = capturetest::PdftotextWords(flat, 0);
  // This must be the height of the file's page, as it flips the y of both the traced fills and the
  // words.
  const float height = 841.8898f;
  const std::vector<CPdfiumRect> fills = TracedFills(flat, height);
  for (bool grids : {false, true}) {
    SCOPED_TRACE(grids);
    // Each round captures the document anew, because the stage changes the page it is given.
    auto doc = CapturedDocument::FromBytes(std::string(bytes.begin(), bytes.end()));
    ASSERT_TRUE(doc->IsOpen());
    capturetest::Options options;
    options.analyseGrids = grids;
    CLayoutPage* page = doc->Capture(0, options);
    ASSERT_NE(page, nullptr);
    std::map<std::string, CPdfiumRect> fieldBoxes;
    for (const auto& word : words) {
      if (word.text != "someone@example.org" && word.text != "France") continue;
      // Flipping y swaps the edges: the word's top gives the bottom here and its bottom gives the
      // top.
      const CPdfiumRect onPage = CPdfiumRect::FromLRBT(word.box.left, word.box.right, height - word.box.top,
                                                       height - word.box.bottom);
      for (const CPdfiumRect& fill : fills) {
        // The smallest enclosing fill wins: a later fill replaces the current one only if it lies
        // within it, so a background behind the whole form gives way to the field's own box.
        if (fill.Contains(onPage) && (!fieldBoxes.count(word.text) || fieldBoxes[word.text].Contains(fill))) {
          fieldBoxes[word.text] = fill;
        }
      }
    }
    // Both fields must be found, or the loops below would check too little and still pass.
    ASSERT_EQ(fieldBoxes.size(), 2u);
    // The list is read on each call, so the same lambda serves before and after the stage.
    auto pathsAt = [page](const CPdfiumRect& box) {
      return std::count_if(page->pathElements.begin(), page->pathElements.end(),
                           [&box](const auto& element) { return Near(element->rect, box); });
    };
    // Two paths share each field's rectangle before the stage, and both must be gone afterwards.
    for (const auto& [text, box] : fieldBoxes) EXPECT_EQ(pathsAt(box), 2) << text;

    StageAndCheck(*page);

    for (const auto& [text, box] : fieldBoxes) {
      SCOPED_TRACE(text);
      EXPECT_EQ(pathsAt(box), 0);
      size_t lines = 0;
      for (const auto& frame : page->items) {
        for (const auto& line : frame->floatingLines) {
          // The line's whole text must equal the field's word, so a line that took in neighbouring
          // text does not count.
          if (capturetest::Utf8(ruled_test::ColumnText(*line)) != text) continue;
          ++lines;
          EXPECT_TRUE(Near(line->rect, box));
        }
      }
      // Exactly one line: the field's text is neither lost nor framed twice.
      EXPECT_EQ(lines, 1u);
    }
  }
}

// Bad input: damaged files and mutants captured and staged to a result.
void StageAll(CapturedDocument& doc, int pages) {
  // The page limit bounds the time spent on each file.
  for (int p = 0; p < std::min(doc.PageCount(), pages); ++p) {
    capturetest::Options options;
    options.analyseGrids = true;
    // A page that cannot be captured is skipped; the others get the full check of words and paths.
    if (CLayoutPage* page = doc.Capture(p, options)) StageAndCheck(*page);
  }
}

TEST(RuledDamageTest, TheCorpusDamagedFilesComeThroughTheStage) {
  for (const std::string& name : vantrel::testing::CorpusPdfNames()) {
    if (name.rfind("dmg-", 0) != 0) continue;
    SCOPED_TRACE(name);
    auto doc = CapturedDocument::FromCorpus(name);
    // A damaged file that does not open is accepted. One that opens must keep its words and paths
    // consistent on its first four pages.
    if (doc->IsOpen()) StageAll(*doc, 4);
  }
}

TEST(RuledMutationTest, MutantsOfTheMutationCorpusComeThroughTheStage) {
  vantrel::testing::ForEachCorpusMutant(20, 5, [](const std::string& file, const vantrel::testing::Mutant& m) {
    // The trace names the file and the mutation, so that a failing mutant can be identified.
    SCOPED_TRACE(file + ": " + m.description);
    auto doc = CapturedDocument::FromBytes(std::string(m.bytes.begin(), m.bytes.end()), "user");
    if (doc->IsOpen()) StageAll(*doc, 2);
  });
}

}  // namespace
