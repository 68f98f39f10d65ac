// Creation of every subtype with pop-ups, saved and checked by qpdf and
// drawn by pdftoppm and mutool; copies of mu-annots' annotations into its
// first revision, directly and through buffers, rendered against the
// file itself; damaged buffers.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "pdf/annot/engine/annot_accessors.h"
#include "pdf/annot/engine/annot_border_style.h"
#include "pdf/annot/engine/annot_creation.h"
#include "pdf/annot/engine/annot_handle.h"
#include "pdf/annot/engine/markup_accessors.h"
#include "platform/pdf/annot/pdfium_annot.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_reference.h"
#include "tests/pdf/annot/engine/annot_fixture.h"
#include "tests/pdf/model/qpdf_json_support.h"
#include "tests/pdf/model/save_fixture.h"
#include "tests/support/mutation.h"
#include "tests/support/raster_compare.h"
#include "tests/support/test_paths.h"

namespace {

using pdfium_test::JsonValue;
using vantrel::testing::RgbImage;

// Drives every subtype creator from one table, then moves existing annotations between documents
// and checks each result. An entry's index ties its test together: it picks the maker, the cell on
// the page and the expected position among the saved annotations, so a changed pixel can be traced
// back to a subtype. Handles start out belonging to the test. A successful insert hands them to
// the page list, and one that is never inserted or is refused must be destroyed by the test. The
// copy tests share one routine that differs only in how an annotation crosses over.
struct Creator {
  const char* subtype;
  // A std::function rather than a plain pointer, because some creators take a leading kind
  // argument and are wrapped in lambdas that pass 0.
  std::function<CAnnotHandle*(CPdfiumObjectList*)> make;
  // Drawn by pdftoppm and mutool without an appearance stream.
  bool drawn;
};

const std::vector<Creator>& Creators() {
  // The order counts: the saved subtypes are compared with this table in sequence, and the index
  // also selects the cell. A new entry needs a place in the grid and, if it is a markup subtype, a
  // higher expected popup count.
  static const std::vector<Creator> creators = {
      {"Text", CreateTextAnnot, true},
      {"Link", CreateLinkAnnot, false},
      {"FreeText", [](CPdfiumObjectList* o) { return CreateFreeTextAnnot(0, o); }, true},
      {"Line", [](CPdfiumObjectList* o) { return CreateLineAnnot(0, o); }, true},
      {"Square", CreateSquareAnnot, true},
      {"Circle", CreateCircleAnnot, true},
      {"Polygon", [](CPdfiumObjectList* o) { return CreatePolygonAnnot(0, o); }, true},
      {"PolyLine", CreatePolyLineAnnot, true},
      {"Highlight", CreateHighlightAnnot, true},
      {"Underline", CreateUnderlineAnnot, true},
      {"Squiggly", CreateSquigglyAnnot, true},
      {"StrikeOut", CreateStrikeOutAnnot, true},
      {"Stamp", CreateStampAnnot, true},
      {"Caret", CreateCaretAnnot, false},
      {"Ink", CreateInkAnnot, true},
      {"FileAttachment", CreateFileAttachmentAnnot, false},
      {"Sound", CreateSoundAnnot, false},
      {"Movie", CreateMovieAnnot, false},
      {"Widget", CreateWidgetAnnot, false},
      {"Screen", CreateScreenAnnot, false},
      {"PrinterMark", CreatePrinterMarkAnnot, false},
      {"TrapNet", CreateTrapNetAnnot, false},
      {"Watermark", CreateWatermarkAnnot, false},
      {"3D", Create3DAnnot, false},
      {"Redact", CreateRedactAnnot, false},
      {"Popup", CreatePopupAnnot, false},
  };
  return creators;
}

// The cell of creator `i`: a grid of 4 columns over the page, 96 x 80
// points with room between cells.
CPdfiumRect Cell(size_t i) {
  // Integer division gives the row. For i = 5 the column is 1 and the row 1, so left is 180, right
  // 276, top 655 and bottom 575. Gaps are 44 points across and 25 down, and the last entry, i =
  // 25, ends at bottom 50.
  const float left = 40.0f + static_cast<float>(i % 4) * 140.0f;
  const float top = 760.0f - static_cast<float>(i / 4) * 105.0f;
  return CPdfiumRect::FromLRBT(left, left + 96.0f, top - 80.0f, top);
}

// Gives a created annotation what it needs to be drawn, through the
// accessors.
void Prepare(CAnnotHandle* handle, const CPdfiumRect& r) {
  SetAnnotRect(handle, r);
  SetAnnotColor(handle, {0.8f, 0.1f, 0.1f});
  SetAnnotContents(handle, CPdfiumWideString::FromUTF8("made here"));
  // Geometry is inset by 8 points so that strokes stay within the Rect. For cell 5 that gives l =
  // 188, b = 583, rt = 268 and t = 647.
  const float l = r.left + 8, b = r.bottom + 8, rt = r.right - 8, t = r.top - 8;
  switch (GetAnnotSubtypeCodeOfHandle(handle)) {
    case kAnnotText:
      SetAnnotName(handle, "Comment");
      break;
    case kAnnotFreeText:
      AnnotSetText(handle, "DA", CPdfiumWideString::FromUTF8("/Helv 12 Tf 0 0 1 rg"));
      // Replaces the contents set above, since a FreeText annotation shows its Contents as the
      // text on the page.
      SetAnnotContents(handle, CPdfiumWideString::FromUTF8("Free text"));
      break;
    case kAnnotLine:
      SetLinePoints(handle, {{l, b}, {rt, t}});
      break;
    case kAnnotSquare:
    case kAnnotCircle:
      SetInteriorColor(handle, {0.2f, 0.4f, 0.9f});
      break;
    case kAnnotPolygon:
    case kAnnotPolyLine:
      SetVertices(handle, {{l, b}, {(l + rt) / 2, t}, {rt, b}});
      break;
    case kAnnotHighlight:
    case kAnnotUnderline:
    case kAnnotSquiggly:
    case kAnnotStrikeOut:
      // Corners go top left, top right, bottom left, bottom right, in a Z and not around the
      // outline. Listing them around the outline would cross the quad.
      SetQuadPoints(handle, {{l, t}, {rt, t}, {l, b}, {rt, b}});
      break;
    case kAnnotStamp:
      SetAnnotName(handle, "Approved");
      break;
    case kAnnotInk:
      // The outer list holds strokes and the inner one the points of a stroke; here it is one
      // stroke of three points.
      SetInkList(handle, {{{l, b}, {(l + rt) / 2, t}, {rt, b}}});
      break;
    default:
      break;
  }
}

std::vector<uint8_t> SaveFull(annot_test::Document* document) {
  std::vector<uint8_t> bytes;
  // EXPECT and not ASSERT, because gtest's fatal checks return without a value and cannot be used
  // in a function that returns one. After a failed save the caller still gets whatever bytes were
  // written.
  EXPECT_NE(model_test::SaveToBytes(*document->engine, &bytes, false, false, false), 0);
  return bytes;
}

// Pixels that differ clearly between two renderings of the same page, as
// page points at `dpi`.
std::vector<std::pair<float, float>> Changes(const RgbImage& before, const RgbImage& after, int dpi) {
  std::vector<std::pair<float, float>> points;
  // Images of different sizes give no points at all. The caller notices, because its check that
  // drawn cells contain changed pixels then fails.
  if (before.width != after.width || before.height != after.height) return points;
  const float scale = 72.0f / static_cast<float>(dpi);
  for (int y = 0; y < before.height; ++y) {
    for (int x = 0; x < before.width; ++x) {
      const size_t at = (static_cast<size_t>(y) * before.width + x) * 3;
      int diff = 0;
      // The largest difference of the three channels decides, so a change of colour at similar
      // brightness still counts. White against (200, 10, 10) gives 245.
      for (int c = 0; c < 3; ++c) diff = std::max(diff, std::abs(before.rgb[at + c] - after.rgb[at + c]));
      // Takes the pixel's centre and flips y, as image rows run down and page points run up from
      // the bottom of a 792 point page. At 36 dpi the scale is 2, so pixel (100, 50) becomes (201,
      // 691). A difference of exactly 60 is not counted.
      if (diff > 60) points.push_back({(x + 0.5f) * scale, 792.0f - (y + 0.5f) * scale});
    }
  }
  return points;
}

TEST(AnnotCreation, TwentySixCreatorsOnLoReport) {
  auto document = annot_test::LoadCorpus("lo-report.pdf");
  ASSERT_EQ(document->result, 0);
  CPageAnnotList* list = document->List(0);
  ASSERT_NE(list, nullptr);
  // Annotations already on the page come first in Annots, so this count is where the new ones
  // begin in the saved file.
  const int32_t before = list->GetAnnotCount();
  for (size_t i = 0; i < Creators().size(); ++i) {
    CAnnotHandle* handle = Creators()[i].make(document->pdf());
    ASSERT_NE(handle, nullptr) << Creators()[i].subtype;
    // Read before Prepare, so these are the creator's own flags: 4 is Print, and 28 is 4 + 8 + 16,
    // Print with NoZoom and NoRotate. The std::string makes this a comparison of text, not of
    // pointers.
    EXPECT_EQ(GetAnnotFlags(handle), Creators()[i].subtype == std::string("Popup") ? 28u : 4u);
    Prepare(handle, Cell(i));
    ASSERT_GE(list->InsertAnnot(handle, document->pdf(), true), 0) << Creators()[i].subtype;
    if (IsMarkupAnnot(handle)) {
      CAnnotHandle* popup = GetOrCreatePopup(handle, list);
      ASSERT_NE(popup, nullptr);
      // This area lies to the right of the last row of cells and below the row above it, so it
      // touches no cell. A popup that a renderer did draw would count as outside and fail the
      // test.
      SetAnnotRect(popup, CPdfiumRect::FromLRBT(400, 560, 20, 120));
    }
  }
  const std::string path = model_test::ScratchFile("created.pdf", SaveFull(document.get()));
  std::string report;
  EXPECT_TRUE(model_test::QpdfCheck(path, "", &report)) << report;

  // qpdf sees each creator's entries.
  model_test::QpdfJson qpdf(path);
  ASSERT_TRUE(qpdf.ok());
  const JsonValue* annots = qpdf.Get(qpdf.Object(qpdf.PageReferences()[0]), "/Annots");
  ASSERT_NE(annots, nullptr);
  std::vector<std::string> subtypes;
  int popups = 0;
  // Popups made for markup annotations sit among the created ones here, which is why the loop
  // sorts them out by subtype instead of relying on positions.
  for (size_t i = static_cast<size_t>(before); i < annots->items.size(); ++i) {
    const JsonValue* dict = qpdf.Resolve(&annots->items[i]);
    const std::string subtype = qpdf.Get(dict, "/Subtype")->text;
    EXPECT_EQ(qpdf.Get(dict, "/Type")->text, "/Annot");
    const std::string flags = qpdf.Get(dict, "/F")->text;
    if (subtype == "/Popup") {
      EXPECT_EQ(flags, "28");
      // The annotation from the Popup creator has no Parent and is left out, so only those made by
      // GetOrCreatePopup are counted.
      if (dict->Find("/Parent")) ++popups;
    } else {
      EXPECT_EQ(flags, "4") << subtype;
      subtypes.push_back(subtype.substr(1));
      EXPECT_EQ(dict->Find("/P")->text, qpdf.PageReferences()[0]) << subtype;
    }
  }
  std::vector<std::string> expected;
  for (const Creator& creator : Creators()) {
    if (std::string(creator.subtype) != "Popup") expected.push_back(creator.subtype);
  }
  EXPECT_EQ(subtypes, expected);
  // Link, Movie, Widget, Screen, PrinterMark, TrapNet, Watermark, 3D and Popup are not markup,
  // which leaves 26 - 9 = 17.
  EXPECT_EQ(popups, 17);  // one per markup annotation

  // Both renderers draw the 13 subtypes inside their Rects and nothing
  // outside the cells.
  const int dpi = 36;
  const std::string original = vantrel::testing::CorpusPath("lo-report.pdf");
  for (bool mutool : {false, true}) {
    // The untouched file drawn by the same tool at the same resolution is the baseline, so the
    // page's own content cancels out and only the new annotations differ.
    const RgbImage plain = mutool ? vantrel::testing::MutoolPage(original, 1, dpi)
                                  : vantrel::testing::PdftoppmPage(original, 1, dpi);
    const RgbImage drawn = mutool ? vantrel::testing::MutoolPage(path, 1, dpi)
                                  : vantrel::testing::PdftoppmPage(path, 1, dpi);
    std::vector<int> inside(Creators().size(), 0);
    int outside = 0;
    for (const auto& [x, y] : Changes(plain, drawn, dpi)) {
      bool found = false;
      for (size_t i = 0; i < Creators().size(); ++i) {
        const CPdfiumRect r = Cell(i);
        // The slack of 3 points is one and a half pixels at 36 dpi, enough for antialiased edges.
        // It is less than half of the smallest gap, so a point cannot fall into two cells.
        if (x >= r.left - 3 && x <= r.right + 3 && y >= r.bottom - 3 && y <= r.top + 3) {
          ++inside[i];
          found = true;
        }
      }
      if (!found) ++outside;
    }
    EXPECT_EQ(outside, 0) << (mutool ? "mutool" : "pdftoppm");
    for (size_t i = 0; i < Creators().size(); ++i) {
      // Subtypes not marked as drawn are not required to stay blank; they only must not mark the
      // page outside the cells.
      if (Creators()[i].drawn) {
        EXPECT_GT(inside[i], 0) << Creators()[i].subtype << (mutool ? " mutool" : " pdftoppm");
      }
    }
  }
}

TEST(AnnotCreation, NewDictionariesHoldExactlyTheirEntries) {
  auto document = annot_test::LoadCorpus("lo-report.pdf");
  CAnnotHandle* text = CreateTextAnnot(document->pdf());
  CAnnotHandle* popup = CreatePopupAnnot(document->pdf());
  CAnnotHandle* typewriter = CreateFreeTextAnnot(2, document->pdf());
  // Compares the whole key list, order included, so an extra entry written by the creator fails
  // here.
  EXPECT_EQ(text->GetDict()->GetKeys(), (std::vector<CPdfiumByteString>{"Type", "Rect", "F", "Subtype"}));
  EXPECT_EQ(popup->GetDict()->GetIntegerFor("F"), 28);
  EXPECT_EQ(popup->GetDict()->GetNameFor("Subtype"), "Popup");
  // Kind 2 selects the typewriter form, which is expected to come with a border width of 0.
  EXPECT_EQ(typewriter->GetDict()->GetNameFor("IT"), "FreeTextTypewriter");
  EXPECT_EQ(GetAnnotBorderStyle(typewriter, nullptr).GetBorderWidth(), 0.0f);
  EXPECT_TRUE(text->owns);
  EXPECT_EQ(CreateTextAnnot(nullptr), nullptr);
  // None of these was inserted into a page list, so the test still has to free them.
  for (CAnnotHandle* h : {text, popup, typewriter}) DestroyAnnotHandle(h);
}

// mu-annots up to its first %%EOF: the pages without the annotations.
std::vector<uint8_t> FirstRevision() {
  const std::vector<uint8_t> bytes = vantrel::testing::ReadFileBytes(vantrel::testing::CorpusPath("mu-annots.pdf"));
  const std::string text(bytes.begin(), bytes.end());
  const size_t eof = text.find("%%EOF");
  // The 5 added is the length of the marker itself, so the cut keeps it and the remaining bytes
  // end as a complete PDF does.
  return std::vector<uint8_t>(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(eof + 5));
}

void CopyAll(bool throughBuffer) {
  auto source = annot_test::LoadCorpus("mu-annots.pdf");
  auto target = annot_test::LoadBytes(FirstRevision());
  ASSERT_EQ(target->result, 0);
  // Starting from an empty page is what lets the later comparison of counts show that nothing was
  // lost or doubled.
  ASSERT_EQ(target->List(0)->GetAnnotCount(), 0);
  for (int page = 0; page < source->engine->GetPageCount(); ++page) {
    CPageAnnotList* from = source->List(page);
    CPageAnnotList* to = target->List(page);
    for (int32_t i = 0; i < from->GetAnnotCount(); ++i) {
      CAnnotHandle* handle = from->GetAnnotAt(i);
      if (GetAnnotSubtypeCodeOfHandle(handle) == kAnnotPopup) continue;  // comes with its annotation
      CAnnotHandle* copy = nullptr;
      if (throughBuffer) {
        std::vector<uint8_t> buffer;
        // The buffer is written with the source engine and read with the target's, since page
        // references have to be translated against the document they belong to.
        ASSERT_TRUE(SaveAnnotToBuffer(handle, &buffer, source->engine.get()));
        copy = LoadAnnotFromBuffer(buffer, target->engine.get());
      } else {
        copy = CopyAnnotToDocument(handle, target->pdf());
      }
      ASSERT_NE(copy, nullptr);
      ASSERT_GE(to->InsertAnnot(copy, target->pdf(), true), 0);
    }
    // Popups were skipped above, so the counts agree only if inserting a copy also brings its
    // popup along.
    EXPECT_EQ(to->GetAnnotCount(), from->GetAnnotCount()) << "page " << page;
  }
  const std::string path = model_test::ScratchFile("copied.pdf", SaveFull(target.get()));
  std::string report;
  EXPECT_TRUE(model_test::QpdfCheck(path, "", &report)) << report;
  const std::string original = vantrel::testing::CorpusPath("mu-annots.pdf");
  const auto verdict =
      vantrel::testing::JudgeRender(vantrel::testing::PdftoppmPage(path, 1, 72), vantrel::testing::PdftoppmPage(original, 1, 72));
  EXPECT_TRUE(verdict.MatchesPixels()) << verdict.forth.withinShare << " " << verdict.back.withinShare;
  EXPECT_TRUE(verdict.KeepsInk()) << verdict.ink.keptShare;
}

TEST(AnnotCopy, MuAnnotsCopiedRenderLikeMuAnnots) { CopyAll(false); }

TEST(AnnotCopy, MuAnnotsThroughBuffersRenderLikeMuAnnots) { CopyAll(true); }

TEST(AnnotCopy, BufferCarriesDestinationPagesAsIndices) {
  // Bodies are numbered from 1: object 4 is the second page, 5 the link and 6 its action. The link
  // names that page twice, directly in Dest and one level down in the action's D.
  auto document = annot_test::LoadBodies(
      {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 2 >>",
       "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Annots [5 0 R] >>",
       "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] >>",
       "<< /Type /Annot /Subtype /Link /Rect [0 0 10 10] /A 6 0 R /Dest [4 0 R /Fit] >>",
       "<< /S /GoTo /D [4 0 R /XYZ 0 0 0] >>"});
  ASSERT_EQ(document->result, 0);
  CAnnotHandle* link = document->List(0)->GetAnnotAt(0);
  std::vector<uint8_t> buffer;
  ASSERT_TRUE(SaveAnnotToBuffer(link, &buffer, document->engine.get()));
  // The annotation keeps its references.
  EXPECT_EQ(link->GetDict()->GetArrayFor("Dest")->GetDictAt(0), document->engine->GetPage(1)->GetPageDict());
  CAnnotHandle* back = LoadAnnotFromBuffer(buffer, document->engine.get());
  ASSERT_NE(back, nullptr);
  // Loading has to turn the index back into a reference to the very same page dictionary, in Dest
  // and inside the nested action alike.
  EXPECT_EQ(back->GetDict()->GetArrayFor("Dest")->GetDictAt(0), document->engine->GetPage(1)->GetPageDict());
  EXPECT_EQ(back->GetDict()->GetDictFor("A")->GetArrayFor("D")->GetDictAt(0),
            document->engine->GetPage(1)->GetPageDict());
  DestroyAnnotHandle(back);
  // A copy into another document keeps the page's number (it is not copied).
  auto other = annot_test::LoadCorpus("lo-report.pdf");
  CAnnotHandle* copy = CopyAnnotToDocument(link, other->pdf());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetDict()->GetArrayFor("Dest")->GetObjectAt(0)->AsReference() != nullptr, true);
  DestroyAnnotHandle(copy);
  // An empty buffer gives null and not an empty annotation.
  EXPECT_EQ(LoadAnnotFromBuffer({}, document->engine.get()), nullptr);
}

TEST(AnnotCopyMutation, DamagedBuffersGiveNullOrAnnotation) {
  auto source = annot_test::LoadCorpus("mu-annots.pdf");
  auto target = annot_test::LoadBytes(FirstRevision());
  CPageAnnotList* from = source->List(0);
  int flips = 0, truncations = 0;
  vantrel::testing::MutantCounts(40, 20, &flips, &truncations);
  for (int32_t i = 0; i < from->GetAnnotCount(); i += 5) {
    std::vector<uint8_t> buffer;
    ASSERT_TRUE(SaveAnnotToBuffer(from->GetAnnotAt(i), &buffer, source->engine.get()));
    // The seed depends on the annotation's index, so annotations 0, 5 and 10 use 53, 58 and 63.
    // Each gets its own damage, and a failure can be repeated.
    for (const auto& mutant : vantrel::testing::MakeMutants(buffer, 53u + static_cast<uint32_t>(i), flips, truncations)) {
      CAnnotHandle* handle = LoadAnnotFromBuffer(mutant.bytes, target->engine.get());
      if (!handle) continue;
      // Null is an accepted outcome for a damaged buffer, but a handle that does come back must
      // have a known subtype.
      EXPECT_NE(GetAnnotSubtypeCodeOfHandle(handle), kAnnotUnknown) << mutant.description;
      const int32_t at = target->List(0)->InsertAnnot(handle, target->pdf(), true);
      // A refused insert leaves the handle with the test; after an accepted one it belongs to the
      // list and must not be destroyed here.
      if (at < 0) DestroyAnnotHandle(handle);
    }
  }
}

}  // namespace
