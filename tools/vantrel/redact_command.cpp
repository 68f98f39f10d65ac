/*
 * Marks regions of a PDF with Redact annotations, has the library apply them and saves the result.
 * RedactDocument makes two passes over the pages: the first adds annotations through AddMarks and
 * AddRedactAnnotation, the second prepares overlays, applies the page's redactions and then
 * removes the annotations. All changes stay in the opened document until SaveStaged at the end, so
 * an error on the way returns without writing the output. Within a page the order matters, because
 * the annotations are what tells the applier where to redact.
 */
#include "tools/vantrel/redact_command.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "api/public/pdf_annotation.h"
#include "api/public/pdf_annotation_properties.h"
#include "api/public/pdf_color.h"
#include "api/public/pdf_comment.h"
#include "api/public/pdf_content_builder.h"
#include "api/public/pdf_document.h"
#include "api/public/pdf_form_xobject.h"
#include "api/public/pdf_object_collection.h"
#include "api/public/pdf_object_factory.h"
#include "api/public/pdf_page.h"
#include "api/public/pdf_page_annotations.h"
#include "api/public/pdf_page_text_search.h"
#include "api/public/pdf_pages.h"
#include "api/public/pdf_point_list.h"
#include "api/public/pdf_redaction.h"
#include "api/public/pdf_ref.h"
#include "tools/vantrel/command_line.h"
#include "tools/vantrel/host_exit.h"
#include "tools/vantrel/host_objects.h"
#include "tools/vantrel/messages.h"
#include "tools/vantrel/page_commands.h"
#include "tools/vantrel/rewrite_line.h"

namespace {

constexpr int32_t kRedactAnnotKind = 23;  // IPdfPageAnnotations::CreateAnnotation

// One --area argument. The page counts from 1, while the page collection is indexed from 0.
struct RedactArea {
  long page = 0;
  PdfRect rect;
};

// --mark matches as find does: ignoring case unless --match-case.
struct RedactLine : RewriteLine {
  bool textOnly = false;
  bool matchCase = false;
  std::vector<std::string> marks;
  std::vector<RedactArea> areas;
};

// "PAGE:X,Y,W,H" with PAGE from 1 and a positive width and height.
bool ParseArea(const std::string& text, RedactArea* area) {
  // On failure the area may be partly filled, so the caller must drop it.
  const size_t colon = text.find(':');
  if (colon == std::string::npos || colon == 0) return false;
  char* end = nullptr;
  area->page = std::strtol(text.c_str(), &end, 10);
  // The number has to end exactly at the colon: "2x:0,0,5,5" is refused, and so is page 0.
  if (end != text.c_str() + colon || area->page < 1) return false;
  double values[4];
  const char* at = text.c_str() + colon + 1;
  for (int i = 0; i < 4; ++i) {
    values[i] = std::strtod(at, &end);
    // strtod also reads "inf" and "nan", which isfinite turns away; the limit of 1e7 applies to
    // each of the four numbers, negative ones included.
    if (end == at || !std::isfinite(values[i]) || std::fabs(values[i]) > 1e7) return false;
    at = end;
    // A comma must follow the first three numbers; after the fourth the text has to end.
    if (i < 3) {
      if (*at != ',') return false;
      ++at;
    }
  }
  if (*at != '\0' || values[2] <= 0 || values[3] <= 0) return false;
  // Width and height become edges here: "2:10,20,100,50" gives left 10, right 110, bottom 20 and
  // top 70 on page 2.
  area->rect = {static_cast<float>(values[0]), static_cast<float>(values[0] + values[2]),
                static_cast<float>(values[1]), static_cast<float>(values[1] + values[3])};
  return true;
}

// Describes the command's own options and leaves the reading to ParseRewriteLine. Each flag's
// assignment has the value true, which doubles as the result that accepts the option. --mark and
// --area may be repeated, and each use adds an entry.
bool ParseRedactLine(int argc, char** argv, RedactLine* line, std::string* error) {
  const std::vector<RewriteOption> options = {
      {"--text-only", false, [line](const std::string&, std::string*) { return line->textOnly = true; }},
      {"--match-case", false, [line](const std::string&, std::string*) { return line->matchCase = true; }},
      {"--mark", true,
       [line](const std::string& value, std::string* message) {
         // Only a wholly blank text is refused; spaces around other text are kept as part of what
         // is searched for.
         if (value.find_first_not_of(" \t\r\n") == std::string::npos) {
           *message = "--mark needs a text that is not blank";
           return false;
         }
         line->marks.push_back(value);
         return true;
       }},
      {"--area", true,
       [line](const std::string& value, std::string* message) {
         RedactArea area;
         if (!ParseArea(value, &area)) {
           *message = "bad --area \"" + value + "\" (PAGE:X,Y,W,H with PAGE from 1, in points)";
           return false;
         }
         // Whether the document has such a page is not known yet; RedactDocument checks that once
         // the input is open.
         line->areas.push_back(area);
         return true;
       }},
  };
  return ParseRewriteLine(argc, argv, "redact", options, line, error);
}

// QuadPoints over rectangles: upper left, upper right, lower left, lower
// right of each.
class QuadList final : public HostObject<IPdfPointList> {
 public:
  // Four points go in for each rectangle, so two rectangles give eight points, and points 4 to 7
  // belong to the second.
  explicit QuadList(const std::vector<PdfRect>& rects) {
    for (const PdfRect& r : rects) {
      points_.push_back({r.left, r.top});
      points_.push_back({r.right, r.top});
      points_.push_back({r.left, r.bottom});
      points_.push_back({r.right, r.bottom});
    }
  }
  bool IsEmpty() override { return points_.empty(); }
  // Both ends lie outside the points: a cursor from GetHead needs MoveNext before its first point,
  // one from GetTail needs MovePrevious before its last.
  IPdfPointListCursor* GetHead() override { return new Cursor(this, -1); }
  IPdfPointListCursor* GetTail() override { return new Cursor(this, Count()); }
  int64_t GetCount() override { return Count(); }

 private:
  int64_t Count() const { return static_cast<int64_t>(points_.size()); }

  // A position in the list, from -1 (before the first point) to Count() (past the last).
  // GetCurrent gives a default point at either end instead of reading outside the vector.
  class Cursor final : public HostObject<IPdfPointListCursor> {
   public:
    Cursor(QuadList* list, int64_t at) : list_(list), at_(at) { list_->AddRef(); }
    ~Cursor() { list_->Release(); }
    // With four points the cursor goes from -1 through 0 to 3 with true, then reaches 4 with false
    // and stays there on further calls. MovePrevious mirrors this down to -1.
    bool MoveNext() override { return at_ < list_->Count() && ++at_ < list_->Count(); }
    bool MovePrevious() override { return at_ > -1 && --at_ > -1; }
    PdfPoint GetCurrent() override {
      return at_ >= 0 && at_ < list_->Count() ? list_->points_[static_cast<size_t>(at_)] : PdfPoint{};
    }
    bool IsEqual(IPdfPointListCursor*) override { return false; }
    bool Assign(IPdfPointListCursor*) override { return false; }
    IPdfPointListCursor* Clone() override { return new Cursor(list_, at_); }

   private:
    QuadList* list_;
    int64_t at_;
  };

  std::vector<PdfPoint> points_;
};

// A new Redact annotation on the page over the rectangles; false when the
// library made none.
bool AddRedactAnnotation(IPdfPage* page, const std::vector<PdfRect>& rects) {
  // Each step takes its object from the one before and passes a null on, so the one test below
  // covers a failure anywhere in the chain.
  PdfRef<IPdfPageAnnotations> list(page->GetAnnotationList());
  PdfRef<IPdfAnnotationEntry> at(list ? list->CreateAnnotation(kRedactAnnotKind) : nullptr);
  PdfRef<IPdfComment> comment(at ? at->GetComment() : nullptr);
  PdfRef<IPdfAnnotation> annotation(comment ? comment->GetAnnotation() : nullptr);
  // The kind is checked before the cast to IPdfRedactAnnotation, which has no check of its own.
  if (!annotation || annotation->GetKind() != kPdfAnnotRedact) return false;
  PdfRef<IPdfRedactProperties> properties(static_cast<IPdfRedactAnnotation*>(annotation.Get())->GetRedactProperties());
  if (!properties) return false;
  // Needs at least one rectangle; AddMarks passes over matches without any, and an area always
  // brings exactly one.
  PdfRect bounds = rects.front();
  for (const PdfRect& r : rects) {
    // The bounds grow to cover all rectangles. For a match that runs over two lines, with parts
    // from 300 to 500 and from 50 to 120 across, Rect spans 50 to 500, while QuadPoints keeps the
    // two parts separate.
    bounds.left = std::min(bounds.left, r.left);
    bounds.right = std::max(bounds.right, r.right);
    bounds.bottom = std::min(bounds.bottom, r.bottom);
    bounds.top = std::max(bounds.top, r.top);
  }
  QuadList quads(rects);
  // A false here leaves the new annotation in the open document; the caller then ends the run
  // without saving.
  return properties->SetRect(&bounds) && properties->SetQuadPoints(&quads);
}

// Adds a Redact annotation over every match of `text` (its case ignored
// unless `matchCase`); the number added, or -1 when one could not be added.
int AddMarks(IPdfPage* page, const std::string& text, bool matchCase) {
  PdfRef<IPdfPageTextSearch> search(page->GetTextSearch());
  if (!search) return 0;
  HostWideString wide(text);
  int added = 0;
  for (bool found = search->FindFirst(&wide, matchCase, false, 0); found; found = search->FindNext()) {
    std::vector<PdfRect> rects;
    const uint32_t count = search->GetRectCount();
    // One match can have several rectangles; they share a single annotation, so the count is of
    // matches and not of rectangles.
    for (uint32_t i = 0; i < count; ++i) rects.push_back(search->GetRect(i));
    // AddRedactAnnotation cannot work on an empty list. The match is not counted, and the loop
    // goes on with FindNext.
    if (rects.empty()) continue;
    if (!AddRedactAnnotation(page, rects)) return -1;
    ++added;
  }
  return added;
}

// Gives a Redact annotation without an overlay appearance one that fills
// its Rect with the interior colour (black without one).
bool EnsureOverlay(IPdfDocument* document, IPdfRedactProperties* properties) {
  PdfRef<IPdfFormXObject> existing(properties->GetOverlayForm());
  // An overlay that the annotation already has is kept as it is.
  if (existing) return true;
  PdfRef<IPdfObjectFactory> factory(document->GetObjectFactory());
  const PdfRect rect = properties->GetRect();
  // The form has its own origin at 0,0: a Rect from 100 to 300 across and 500 to 540 up gives a
  // box of 200 by 40.
  const PdfRect box{0, rect.right - rect.left, 0, rect.top - rect.bottom};
  PdfRef<IPdfUnknown> made(factory ? factory->CreateFormXObject(&box) : nullptr);
  // Only a borrowed pointer; the reference stays with `made`, which has to outlive every use of
  // `form`.
  auto* form = static_cast<IPdfFormXObject*>(made.Get());
  if (!form) return false;
  PdfRef<IPdfContentBuilder> builder(form->CreateContentBuilder());
  if (!builder) return false;
  float components[4] = {0, 0, 0, 0};
  // The starting values, one component of 0, are the black used when there is no usable interior
  // colour.
  uint32_t family = 1;
  uint32_t count = 1;
  PdfRef<IPdfColor> interior(properties->GetInteriorColor());
  if (interior) {
    const int32_t n = interior->GetComponentCount();
    // The count is tested before the components are fetched, as the array has room for four. Any
    // other count, 0 for instance, keeps the black.
    if ((n == 1 || n == 3 || n == 4) && interior->GetComponents(components)) {
      count = static_cast<uint32_t>(n);
      family = n == 1 ? 1 : n == 3 ? 2 : 3;
    }
  }
  if (!builder->SetFillColor(family, components, count)) return false;
  if (!builder->FillRect(box.left, box.bottom, box.right - box.left, box.top - box.bottom)) return false;
  builder.Reset();
  form->GenerateContent();
  return properties->SetOverlayForm(form);
}

// The page's Redact annotations prepared for application; -1 when one
// could not get an overlay.
int PrepareOverlays(IPdfDocument* document, IPdfPage* page) {
  // Goes through the page's annotations whatever their source, so Redact annotations that were
  // already in the input are prepared, and later applied, together with the new ones.
  PdfRef<IPdfObjectCollection> annotations(page->GetAnnotations());
  PdfRef<IPdfObjectEnumerator> at(annotations ? annotations->GetEnumerator() : nullptr);
  int count = 0;
  while (at && at->MoveNext()) {
    PdfRef<IPdfUnknown> item(at->GetCurrent());
    auto* annotation = static_cast<IPdfAnnotation*>(item.Get());
    if (!annotation || annotation->GetKind() != kPdfAnnotRedact) continue;
    PdfRef<IPdfRedactProperties> properties(static_cast<IPdfRedactAnnotation*>(annotation)->GetRedactProperties());
    if (!properties || !EnsureOverlay(document, properties.Get())) return -1;
    ++count;
  }
  return count;
}

// Removes the page's top-level Redact annotations, which are applied.
void RemoveRedactAnnotations(IPdfPage* page) {
  PdfRef<IPdfPageAnnotations> list(page->GetAnnotationList());
  if (!list) return;
  PdfRef<IPdfAnnotationEntry> at(list->GetTail());
  // Walking backwards keeps a removal from shifting the entries that are still to be visited.
  while (at && at->MovePrevious()) {
    PdfRef<IPdfComment> comment(at->GetComment());
    PdfRef<IPdfAnnotation> annotation(comment ? comment->GetAnnotation() : nullptr);
    if (annotation && annotation->GetKind() == kPdfAnnotRedact) list->Remove(at.Get());
  }
}

}  // namespace

int RedactDocument(const HostLibrary& library, int argc, char** argv) {
  RedactLine line;
  std::string error;
  if (!ParseRedactLine(argc, argv, &line, &error)) return Usage(error);
  OpenedInput opened;
  if (int status = OpenRewriteInput(library, "redact", line, &opened, EditPermission::kModify, "redacting its contents")) return status;
  const int32_t pageCount = opened.pages->GetCount();
  // The page count is known only now. Asking for page 5 of a three-page file ends as a usage
  // error, before anything is marked.
  for (const RedactArea& area : line.areas) {
    if (area.page > pageCount)
      return Usage("--area asks for page " + std::to_string(area.page) + " but " + line.input + " has " +
                   std::to_string(pageCount) + (pageCount == 1 ? " page" : " pages"));
  }
  // `marked` counts the annotations added for texts and areas, `matches` those for texts alone.
  // Text found by two --mark options is counted once for each.
  int marked = 0;
  int matches = 0;
  for (int32_t index = 0; index < pageCount; ++index) {
    PdfRef<IPdfPage> page(opened.pages->GetPage(index));
    if (!page) continue;
    for (const std::string& text : line.marks) {
      const int added = AddMarks(page.Get(), text, line.matchCase);
      if (added < 0)
        return Fail(WithPdfError("cannot mark page " + std::to_string(index + 1), library.getLastError()));
      marked += added;
      matches += added;
    }
    for (const RedactArea& area : line.areas) {
      // An area for page 3 belongs to index 2.
      if (area.page != index + 1) continue;
      if (!AddRedactAnnotation(page.Get(), {area.rect}))
        return Fail(WithPdfError("cannot mark page " + std::to_string(index + 1), library.getLastError()));
      ++marked;
    }
  }
  PdfRef<IPdfRedactionFactory> redaction(opened.factory->CreateRedactionFactory());
  PdfRef<IPdfRedactionApplier> applier(redaction ? redaction->CreateRedactionApplier(nullptr) : nullptr);
  if (!applier || !applier->SetDocument(opened.document.Get()))
    return Fail(WithPdfError("the library gave no redaction applier", library.getLastError()));
  int applied = 0;
  // Marking is finished on every page before the first redaction is applied, so the text searches
  // all run on unredacted content.
  for (int32_t index = 0; index < pageCount; ++index) {
    PdfRef<IPdfPage> page(opened.pages->GetPage(index));
    if (!page) continue;
    const int count = PrepareOverlays(opened.document.Get(), page.Get());
    if (count < 0)
      return Fail(WithPdfError("cannot prepare the redactions of page " + std::to_string(index + 1),
                               library.getLastError()));
    // Pages without Redact annotations are not given to the applier and stay as they are.
    if (count == 0) continue;
    PdfRef<IPdfObjectCollection> annotations(page->GetAnnotations());
    // ApplyRedactions reports success as 0; anything else gives up the whole run, even if earlier
    // pages went through.
    if (!annotations || applier->ApplyRedactions(page.Get(), annotations.Get(), nullptr, nullptr, line.textOnly) != 0)
      return Fail("the redactions of page " + std::to_string(index + 1) +
                  " could not be applied (a form drawn at an angle, or content that cannot be changed); " +
                  line.output + " was not written");
    // Comes after the application, which reads its areas from these annotations.
    RemoveRedactAnnotations(page.Get());
    applied += count;
  }
  if (!SaveStaged(opened.document.Get(), line.output, &error, library)) return Fail(error);
  if (!line.marks.empty()) {
    std::printf("removed %d %s of the marked text (%s)\n", matches, matches == 1 ? "match" : "matches",
                line.matchCase ? "matching case" : "ignoring case; --match-case to match it");
  }
  // `applied` can be larger than `marked`: three marks on a file that already held two Redact
  // annotations print 3 and 5.
  std::printf("marked %d, applied %d redactions; wrote %s\n", marked, applied, line.output.c_str());
  return 0;
}
