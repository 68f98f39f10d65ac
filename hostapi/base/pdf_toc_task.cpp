/*
 * Writes a table of contents from the document's outline onto newly inserted pages, and then
 * labels the pages. Configure must run first, since a run without a document or font returns false
 * at once. A run collects the outline into a flat list of entries, opens a table page, and writes
 * the heading and one line per listed entry, opening further pages as the lines reach the bottom
 * margin. Layout works by trial: text is placed, its bounds are read, and the edit step is undone
 * when the text was only a measurement or did not fit. The pen position, the insertion index and
 * the count of table pages carry the state from one line to the next.
 */
#include "hostapi/base/pdf_toc_task.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "api/last_error.h"
#include "api/public/pdf_action.h"
#include "api/public/pdf_annotation.h"
#include "api/public/pdf_annotation_properties.h"
#include "api/public/pdf_border.h"
#include "api/public/pdf_comment.h"
#include "api/public/pdf_destination.h"
#include "api/public/pdf_document.h"
#include "api/public/pdf_edit_step.h"
#include "api/public/pdf_error_code.h"
#include "api/public/pdf_font_object.h"
#include "api/public/pdf_list.h"
#include "api/public/pdf_outlines.h"
#include "api/public/pdf_page.h"
#include "api/public/pdf_page_annotations.h"
#include "api/public/pdf_page_label.h"
#include "api/public/pdf_pages.h"
#include "api/public/pdf_quad_list.h"
#include "api/public/pdf_text_block.h"
#include "api/public/pdf_text_page.h"
#include "hostapi/base/pdf_destination.h"
#include "hostapi/base/pdf_page_label.h"
#include "api/std_wide_string.h"

namespace {

// The leader character, U+00B7 MIDDLE DOT.
constexpr wchar_t kLeader = L'\u00B7';
// Titles longer than this are not listed.
constexpr size_t kMaxTitleLength = 500;
// Space kept between a title's end and the first leader, and the start of
// the leaders on a number's own line.
constexpr float kLeaderGap = 3.0f;
// The Link annotation kind of the page annotation list.
constexpr int32_t kLinkAnnotKind = 2;
// The most leader dots one line gets.
constexpr size_t kMaxLeaders = 2000;

// Takes over the reference the caller was handed, so a getter's result can be passed in directly;
// null reads as empty.
std::wstring TextOf(IPdfWideString* text) {
  PdfRef<IPdfWideString> owned(text);
  return owned ? ReadWideArgument(owned.Get()) : std::wstring();
}

// The item's destination: its own, else that of the first go-to action of
// its action chain; null for none.
PdfRef<IPdfDestination> ItemDestination(IPdfBookmark* item) {
  PdfRef<IPdfDestination> own(item->GetDest());
  if (own) return own;
  PdfRef<IPdfActionList> actions(item->GetAction());
  PdfRef<IPdfActionEnumerator> walk(actions ? actions->GetEnumerator() : nullptr);
  while (walk && walk->MoveNext()) {
    PdfRef<IPdfActionBase> action(walk->GetCurrent());
    // The first go-to action ends the search even when it has no destination. The kind check is
    // what makes the downcast valid.
    if (action && action->GetKind() == kPdfActionGoTo)
      return PdfRef<IPdfDestination>(static_cast<IPdfGoToAction*>(action.Get())->GetDestination());
  }
  return PdfRef<IPdfDestination>();
}

void Undo(IPdfEditStep* step) {
  if (step) step->Undo(nullptr);
}

}  // namespace

void CPdfTocTask::Configure(IPdfDocument* document, int32_t insertIndex, int32_t deepestLevel, IPdfFontObject* font,
                            IPdfWideString* heading, float pageHeight, float pageWidth, float horizontalMargin,
                            float verticalMargin, float indent, float fontSize) {
  // The document is kept as a plain pointer without a reference, so it must outlive the runs. The
  // font gets a reference of its own, because PdfRef takes over the one it is given and releases
  // it later.
  document_ = document;
  insertIndex_ = insertIndex;
  deepestLevel_ = deepestLevel;
  if (font) font->AddRef();
  font_ = PdfRef<IPdfFontObject>(font);
  heading_ = ReadWideArgument(heading);
  pageHeight_ = pageHeight;
  pageWidth_ = pageWidth;
  horizontalMargin_ = horizontalMargin;
  verticalMargin_ = verticalMargin;
  indent_ = indent;
  fontSize_ = fontSize;
  areaLeft_ = horizontalMargin;
  // Page coordinates grow upwards, so the top of the text area is the page height less the margin:
  // 792 - 72 = 720, with the bottom at 72.
  areaTop_ = pageHeight - verticalMargin;
  areaRight_ = pageWidth - horizontalMargin;
  areaBottom_ = verticalMargin;
}

bool CPdfTocTask::Run() { return RunWithProgress(nullptr); }

bool CPdfTocTask::CollectOutlineEntries() {
  entries_.clear();
  if (!document_) return false;
  PdfRef<IPdfOutlines> outlines(document_->GetOutlines());
  if (!outlines) return false;
  // Depth first; each level holds the next item to visit at that depth.
  std::vector<PdfRef<IPdfBookmark>> levels;
  // The first item may be null for an empty outline; the loop then pops it and ends with no
  // entries, which is still a success.
  levels.emplace_back(outlines->GetFirstChild(nullptr));
  size_t visited = 0;
  // The item limit also ends the walk when sibling links form a loop, which the depth limit alone
  // would not stop.
  while (!levels.empty() && visited < kMaxWalkItems) {
    PdfRef<IPdfBookmark>& current = levels.back();
    if (!current) {
      levels.pop_back();
      continue;
    }
    ++visited;
    Entry entry;
    // The stack height is the level. For A with child A1, followed by B: A is listed at level 1,
    // its slot becomes B and A1 is pushed; A1 is listed at level 2, its empty slot is popped, and
    // B follows at level 1.
    entry.level = static_cast<int32_t>(levels.size());
    entry.title = TextOf(current->GetTitle());
    entry.destination = ItemDestination(current.Get());
    entries_.push_back(std::move(entry));
    PdfRef<IPdfBookmark> child(levels.size() < kMaxWalkDepth ? outlines->GetFirstChild(current.Get()) : nullptr);
    PdfRef<IPdfBookmark> next(outlines->GetNextSibling(current.Get()));
    // The slot must move on to the sibling before the child is pushed: push_back may reallocate
    // the vector, after which the reference current would dangle.
    current = std::move(next);
    if (child) levels.push_back(std::move(child));
  }
  return true;
}

// Places text with its upper left corner at x and top, in a box that ends at the lower right of
// the text area, and reports the bounds it really took. The text stays on the page unless the
// caller undoes the returned step.
bool CPdfTocTask::Place(const std::wstring& text, float x, float top, Placed* out) {
  PdfRef<IPdfWideString> value(NewWideStringFromCString(text));
  if (!value) return false;
  const PdfPoint start{x, top};
  const PdfPoint end{areaRight_, areaBottom_};
  IPdfTextBlock* block = nullptr;
  PdfRef<IPdfEditStep> step(
      textPage_->CreateTextBlock(&block, displayMatrix_, start, end, font_.Get(), value.Get(), fontSize_));
  PdfRef<IPdfTextBlock> owned(block);
  if (!step || !owned) {
    // A step without a block is rolled back, so a failed placement leaves no text behind.
    Undo(step.Get());
    return false;
  }
  const PdfQuad bounds = owned->GetBounds();
  // The bounds start from the first corner, not from what out held, so a Placed can be reused for
  // a second try. Taking minimum and maximum over the corners makes the result independent of
  // their order.
  out->left = out->right = bounds.points[0].x;
  out->bottom = out->top = bounds.points[0].y;
  for (const PdfQuadPoint& point : bounds.points) {
    out->left = std::min(out->left, point.x);
    out->right = std::max(out->right, point.x);
    out->bottom = std::min(out->bottom, point.y);
    out->top = std::max(out->top, point.y);
  }
  out->block = std::move(owned);
  out->step = std::move(step);
  return true;
}

bool CPdfTocTask::StartTocPage() {
  PdfRef<IPdfPages> pages(document_->GetPages());
  if (!pages) return false;
  page_ = PdfRef<IPdfPage>(pages->InsertNewPage(insertIndex_));
  textPage_ = PdfRef<IPdfTextPage>();
  if (!page_) return false;
  PdfRect box;
  // Ordering the edges keeps left below right and bottom below top even for a negative width or
  // height.
  box.left = std::min(0.0f, pageWidth_);
  box.right = std::max(0.0f, pageWidth_);
  box.bottom = std::min(0.0f, pageHeight_);
  box.top = std::max(0.0f, pageHeight_);
  if (!page_->SetMediaBox(box)) return false;
  penY_ = areaTop_;
  page_->Reload();
  if (!page_->ParseContent()) return false;
  textPage_ = PdfRef<IPdfTextPage>(page_->GetTextPage());
  // Read only after the media box is set and the page reloaded, since the matrix has to match the
  // new page size. Width and height are cut to whole units here, 595.28 to 595.
  displayMatrix_ =
      page_->GetDisplayMatrix(0, 0, static_cast<int32_t>(pageWidth_), static_cast<int32_t>(pageHeight_), 0);
  return textPage_ && textPage_->Build(1, nullptr);
}

bool CPdfTocTask::FinishTocPage() {
  // The content must be generated while the page is still held; after that, both references are
  // dropped.
  const bool written = page_ && page_->GenerateContent();
  textPage_ = PdfRef<IPdfTextPage>();
  page_ = PdfRef<IPdfPage>();
  // The next table page goes directly behind this one. After the last page the index points at the
  // first page after the table, which SetTocPageLabels relies on.
  ++insertIndex_;
  return written;
}

// Puts a link over the rectangle spanned by two opposite corners, given in either order, and
// points it at the entry's target.
bool CPdfTocTask::AddEntryLink(const Entry& entry, float x0, float y0, float x1, float y1) {
  PdfRef<IPdfPageAnnotations> list(page_->GetAnnotationList());
  PdfRef<IPdfAnnotationEntry> at(list ? list->CreateAnnotation(kLinkAnnotKind) : nullptr);
  PdfRef<IPdfComment> comment(at ? at->GetComment() : nullptr);
  PdfRef<IPdfAnnotation> annotation(comment ? comment->GetAnnotation() : nullptr);
  if (!annotation) return false;
  PdfRef<IPdfAnnotationProperties> properties(annotation->GetProperties());
  PdfRect rect;
  rect.left = std::min(x0, x1);
  rect.right = std::max(x0, x1);
  rect.bottom = std::min(y0, y1);
  rect.top = std::max(y0, y1);
  if (!properties || !properties->SetRect(&rect)) return false;
  // No border around the line: a border style of width 0.
  PdfRef<IPdfLinkProperties> link(static_cast<IPdfLinkAnnotation*>(annotation.Get())->GetLinkProperties());
  PdfRef<IPdfAnnotationBorder> border(link ? link->GetBorder() : nullptr);
  PdfRef<IPdfBorderStyle> style(border ? border->GetBorderStyle() : nullptr);
  // A link without a border style is accepted as it is. The changed style is handed back to the
  // border explicitly after the width is set.
  if (style) {
    style->SetWidth(0.0f);
    border->SetBorderStyle(style.Get());
  }
  // A named destination stays a name; an explicit one names the page the
  // item's page has become after the table pages inserted before it.
  PdfRef<IPdfByteString> name(entry.destination->GetName());
  PdfRef<IPdfDestination> target;
  if (name) {
    // The entry keeps its own reference, so the second holder needs one more.
    entry.destination->AddRef();
    target = PdfRef<IPdfDestination>(entry.destination.Get());
  } else {
    PdfDestinationInfo info = ReadDestinationInfo(entry.destination.Get());
    if (info.page - 1 >= firstInsertIndex_) info.page += tocPages_;
    target = PdfRef<IPdfDestination>(new (std::nothrow) CPdfDestination(info, nullptr));
    if (!target) return false;
  }
  return static_cast<IPdfLinkAnnotation*>(annotation.Get())->SetDest(target.Get());
}

bool CPdfTocTask::WriteEntry(const Entry& entry) {
  // Level 1 starts at the left edge of the text area; with an indent of 18 and a left edge of 72,
  // level 3 starts at 108.
  const float x = static_cast<float>(entry.level - 1) * indent_ + areaLeft_;
  Placed title;
  // The added space also means that an item with an empty title still places some text.
  if (!Place(entry.title + L" ", x, penY_, &title)) return false;
  // The title is undone before the page is finished, or it would be written on the old page as
  // well. The second placement is not tested again, so a title taller than the text area cannot
  // cause an endless run of new pages.
  if (title.bottom < areaBottom_) {
    // The line does not fit: it starts the next table page.
    Undo(title.step.Get());
    if (!FinishTocPage()) return false;
    ++tocPages_;
    if (!StartTocPage()) return false;
    if (!Place(entry.title + L" ", x, penY_, &title)) return false;
  }
  float titleEnd = title.right;
  float lineBottom = title.bottom;
  const float lineTop = title.top;

  // The page number, right-aligned at the margin on the title's last line:
  // measured where it starts at the left, then placed so that it ends at
  // the right margin.
  const int64_t destinationPage = entry.destination->GetPage();
  // For a target at or behind the insertion point the shift and the subtraction below cancel out:
  // with insertion at index 0 and one table page, page 5 becomes 6 and is printed as 5.
  const int64_t current = destinationPage - 1 >= firstInsertIndex_ ? destinationPage + tocPages_ : destinationPage;
  const std::wstring number = L" " + std::to_wstring(current - tocPages_);
  Placed measured;
  if (!Place(number, areaLeft_, penY_, &measured)) return false;
  Undo(measured.step.Get());
  const float numberWidth = measured.right - measured.left;
  const float numberHeight = measured.top - measured.bottom;
  // Measured up from the title's bottom, so the number lines up with the last line of a wrapped
  // title: bottom 650 and number height 14 give a top of 664.
  float numberTop = title.bottom + numberHeight;
  Placed page;
  if (!Place(number, areaRight_ - numberWidth, numberTop, &page)) return false;
  if (page.left <= titleEnd) {
    // No room after the title: the number goes on the next line.
    Undo(page.step.Get());
    numberTop = title.bottom;
    if (!Place(number, areaRight_ - numberWidth, numberTop, &page)) return false;
    // The leaders no longer follow the title; they start a small gap behind the entry's indent on
    // the number's own line.
    titleEnd = x + kLeaderGap;
  }
  // The lower of the two bottoms counts, so that the link covers a number on its own line and the
  // next entry starts below it.
  lineBottom = std::min(lineBottom, page.bottom);

  // Leaders from the title's end up to the number.
  Placed dot;
  if (!Place(std::wstring(1, kLeader), titleEnd, numberTop, &dot)) return false;
  // Measured from the start position and not from the dot's left edge, so space in front of the
  // dot counts too. The sample dot is then undone.
  const float dotWidth = dot.right - titleEnd;
  Undo(dot.step.Get());
  // Without room for a single dot the line gets no leaders, and a width of zero must not reach the
  // division below.
  if (dot.right <= page.left && dotWidth > 0) {
    // The dots that fit, bounded: a font with a vanishing dot width cannot
    // ask for an unbounded text, and a few tries settle the count.
    const float fit = std::fabs(page.left - titleEnd) / dotWidth;
    // A gap of 100 and a dot width of 3 give 33 dots. The comparison is made in float because
    // converting a value outside the range of size_t would be undefined.
    size_t count = fit < static_cast<float>(kMaxLeaders) ? static_cast<size_t>(fit) : kMaxLeaders;
    // Each try drops one dot, for example 33, 32, 31, 30. If none of them is accepted, all have
    // been undone and the line stays without leaders.
    for (int tries = 0; count > 0 && tries < 4; ++tries) {
      Placed dots;
      if (!Place(std::wstring(count, kLeader), titleEnd, numberTop, &dots)) return false;
      // The row must end before the number and must not have wrapped. A wrap shows as a bottom
      // more than half a number height below the number's: with bottom 650 and height 14 the limit
      // is 643.
      if (dots.right <= page.left && dots.bottom >= page.bottom - numberHeight * 0.5f) break;
      Undo(dots.step.Get());
      --count;
    }
  }

  if (!AddEntryLink(entry, x, lineBottom, areaRight_, lineTop)) return false;
  penY_ = lineBottom;
  return true;
}

bool CPdfTocTask::SetTocPageLabels() {
  PdfRef<IPdfPageLabel> roman(NewPageLabel(0, kPdfLabelUpperRoman, nullptr, 1));
  // Runs after the last FinishTocPage, so insertIndex_ is the first page after the table. For a
  // two-page table at the front the labels are I, II, then 1, 2 and so on. The clamp keeps a
  // negative index from turning into a huge unsigned one.
  PdfRef<IPdfPageLabel> decimal(NewPageLabel(static_cast<uint32_t>(std::max(insertIndex_, 0)), kPdfLabelDecimal,
                                             nullptr, 1));
  if (!roman || !decimal) return false;
  PdfRef<IPdfList> labels(NewPageLabelList({roman.Get(), decimal.Get()}));
  return labels && document_->SetPageLabels(labels.Get());
}

bool CPdfTocTask::RunWithProgress(IPdfProgress* progress) {
  const uint32_t lastError = GetPdfLastError();
  // The destructor restores the caller's last error on every return path, so a failed run is
  // reported by the return value alone.
  struct KeepLastError {
    uint32_t code;
    ~KeepLastError() { SetPdfLastError(code); }
  } keep{lastError};
  // Each run counts its own table pages.
  tocPages_ = 1;
  if (!document_ || !font_ || !CollectOutlineEntries()) return false;
  bool any = false;
  // Looked at before anything is inserted: when no entry qualifies, the run succeeds and the
  // document stays unchanged.
  for (const Entry& entry : entries_)
    any = any || (entry.destination && entry.level <= deepestLevel_ && entry.title.size() <= kMaxTitleLength);
  if (!any) return true;
  if (progress) progress->SetRange(0.0f, 100.0f);
  // Fixed before insertIndex_ starts to move, because page shifts are judged against the original
  // insertion point.
  firstInsertIndex_ = insertIndex_;
  if (!StartTocPage()) return false;
  if (!heading_.empty()) {
    Placed heading;
    if (!Place(heading_, areaLeft_, penY_, &heading)) return false;
    // Centred over the text area.
    const float shift = (areaRight_ - areaLeft_ - (heading.right - heading.left)) / 2.0f;
    // In an area 468 wide, a heading 100 wide moves right by 184. One that fills the area or more
    // stays where the first placement put it.
    if (shift > 0) {
      Undo(heading.step.Get());
      if (!Place(heading_, areaLeft_ + shift, penY_, &heading)) return false;
    }
    // Leaves half the heading's height free below it: top 720 and bottom 700 put the first entry
    // at 690.
    penY_ = heading.bottom - (heading.top - heading.bottom) * 0.5f;
  }
  const size_t count = entries_.size();
  float reported = 0.0f;
  for (size_t i = 0; i < count; ++i) {
    if (progress) {
      // A stop is looked for once per entry. It returns false without setting labels, and table
      // pages already inserted stay in the document.
      if (progress->IsStopRequested()) return false;
      const float fraction = static_cast<float>(i) / static_cast<float>(count);
      // Reports only after an advance of more than one percent, so a long outline does not flood
      // the host with calls.
      if (fraction - reported > 0.01f) {
        reported = fraction;
        progress->SetPosition(fraction * 100.0f);
      }
    }
    const Entry& entry = entries_[i];
    if (!entry.destination || entry.destination->GetPage() <= 0 || entry.level > deepestLevel_ ||
        entry.title.size() > kMaxTitleLength)
      continue;
    if (!WriteEntry(entry)) return false;
  }
  // Must come before the labels are set, as it writes the last page and moves insertIndex_ past
  // it.
  if (!FinishTocPage()) return false;
  if (progress) progress->SetPosition(100.0f);
  return SetTocPageLabels();
}

IPdfDocumentTask* NewTocTask() {
  IPdfDocumentTask* task = new (std::nothrow) CPdfTocTask();
  if (!task) SetPdfLastError(PdfErrorCode::kOutOfMemory);
  return task;
}
