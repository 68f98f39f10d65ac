#include "platform/pdf/text/pdfium_text_page.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

#include "platform/pdf/text/pdfium_text_collector.h"


namespace {

// How far the excerpt looks for a word boundary.
constexpr int64_t kExcerptBoundarySearch = 10;

bool IsExcerptBoundary(wchar_t c) { return c == L' ' || c == L'\t' || c == L'\r' || c == L'\n'; }

bool IsGenerated(const CPdfiumTextPageChar& ch) { return ch.info.flag == PdfiumTextCharFlag::kGenerated; }

// Unites the boxes of consecutive characters that share a line and a text
// object into one rectangle each.
class RectMerger {
 public:
  void Add(const CPdfiumTextPageChar& ch) {
    if (open_ && ch.line == line_ && ch.info.textObject == object_) {
      CPdfiumRect& rect = rects_.back();
      rect.Union(ch.info.charBox);
      return;
    }
    CPdfiumRect box = ch.info.charBox;
    box.Normalize();
    rects_.push_back(box);
    open_ = true;
    line_ = ch.line;
    object_ = ch.info.textObject;
  }
  // The next character starts a new rectangle.
  void Break() { open_ = false; }
  std::vector<CPdfiumRect> Take() { return std::move(rects_); }

 private:
  std::vector<CPdfiumRect> rects_;
  bool open_ = false;
  uint32_t line_ = 0;
  const CPdfiumPageObject* object_ = nullptr;
};

}  // namespace

CPdfiumTextPage::CPdfiumTextPage(const CPdfiumPageObjects* page, PdfiumTextDirection direction)
    : page_(page), direction_(direction) {}

CPdfiumTextPage::CPdfiumTextPage(std::vector<CPdfiumTextDrawnChar> drawn, PdfiumTextDirection direction)
    : drawn_(std::move(drawn)), direction_(direction) {}

CPdfiumTextPage::~CPdfiumTextPage() = default;

void CPdfiumTextPage::SetOcContext(CPdfiumOcContext* context) {
  ocContext_ = context;
  parsed_ = false;
  chars_.clear();
  text_.clear();
  rects_.clear();
}

void CPdfiumTextPage::ParseTextPage() const {
  if (!parsed_) Build();
}

void CPdfiumTextPage::Build() const {
  CPdfiumTextFlow flow(direction_ == PdfiumTextDirection::kRightToLeft);
  if (page_) {
    CPdfiumTextCollector::Collect(page_, ocContext_, &flow);
  } else {
    for (const CPdfiumTextDrawnChar& drawn : drawn_)
      if (!flow.Add(drawn)) break;
  }
  chars_ = flow.Finish();
  text_.clear();
  text_.reserve(chars_.size());
  for (const CPdfiumTextPageChar& ch : chars_) text_.push_back(ch.info.unicode);
  rects_.clear();
  parsed_ = true;
  ++revision_;
}

int CPdfiumTextPage::CountChars() const {
  ParseTextPage();
  return static_cast<int>(chars_.size());
}

bool CPdfiumTextPage::GetCharInfo(int index, CPdfiumTextCharInfo* info) const {
  ParseTextPage();
  if (index < 0 || static_cast<size_t>(index) >= chars_.size() || !info) return false;
  *info = chars_[static_cast<size_t>(index)].info;
  return true;
}

const std::wstring& CPdfiumTextPage::GetText() const {
  ParseTextPage();
  return text_;
}

CPdfiumWideString CPdfiumTextPage::GetPageText(int start, int count) const {
  ParseTextPage();
  if (start < 0 || static_cast<size_t>(start) >= text_.size() || count == 0) return CPdfiumWideString();
  size_t first = static_cast<size_t>(start);
  size_t length = count < 0 ? text_.size() - first : std::min(static_cast<size_t>(count), text_.size() - first);
  return CPdfiumWideString(text_.data() + first, length);
}

CPdfiumWideString CPdfiumTextPage::GetTextByRange(int first, int last, int before, int after) const {
  ParseTextPage();
  const int64_t size = static_cast<int64_t>(text_.size());
  if (first < 0 || last < first || last >= size) return CPdfiumWideString();

  int64_t start = std::clamp<int64_t>(static_cast<int64_t>(first) + before, 0, size - 1);
  for (int64_t k = 0; k <= kExcerptBoundarySearch; ++k) {
    int64_t at = start - k;
    if (at <= 0) {
      start = 0;
      break;
    }
    if (IsExcerptBoundary(text_[static_cast<size_t>(at - 1)])) {
      start = at;
      break;
    }
  }
  int64_t end = std::clamp<int64_t>(static_cast<int64_t>(last) + after, 0, size - 1);
  for (int64_t k = 0; k <= kExcerptBoundarySearch; ++k) {
    int64_t at = end + k;
    if (at >= size - 1) {
      end = size - 1;
      break;
    }
    if (IsExcerptBoundary(text_[static_cast<size_t>(at + 1)])) {
      end = at;
      break;
    }
  }
  if (end < start) return CPdfiumWideString();
  return CPdfiumWideString(text_.data() + start, static_cast<size_t>(end - start + 1));
}

std::vector<CPdfiumRect> CPdfiumTextPage::GetRectsOfRange(int start, int count) const {
  ParseTextPage();
  if (start < 0 || static_cast<size_t>(start) >= chars_.size() || count == 0) return {};
  size_t first = static_cast<size_t>(start);
  size_t end = count < 0 ? chars_.size() : first + std::min(static_cast<size_t>(count), chars_.size() - first);
  RectMerger merger;
  for (size_t i = first; i < end; ++i)
    if (!IsGenerated(chars_[i])) merger.Add(chars_[i]);
  return merger.Take();
}

int CPdfiumTextPage::CountRects(int start, int count) const {
  rects_ = GetRectsOfRange(start, count);
  return static_cast<int>(rects_.size());
}

CPdfiumRect CPdfiumTextPage::GetRect(int index) const {
  if (index < 0 || static_cast<size_t>(index) >= rects_.size()) return CPdfiumRect();
  return rects_[static_cast<size_t>(index)];
}

bool CPdfiumTextPage::InArea(size_t index, const CPdfiumRect& area) const {
  const CPdfiumRect& box = chars_[index].info.charBox;
  CPdfiumPoint centre((box.left + box.right) / 2, (box.bottom + box.top) / 2);
  CPdfiumRect normalized = area;
  normalized.Normalize();
  return normalized.Contains(centre);
}

CPdfiumWideString CPdfiumTextPage::GetBoundedText(const CPdfiumRect& area) const {
  ParseTextPage();
  std::wstring out;
  bool any = false;
  size_t lastIncluded = 0;
  for (size_t i = 0; i < chars_.size(); ++i) {
    if (IsGenerated(chars_[i]) || !InArea(i, area)) continue;
    if (any) {
      if (chars_[i].line != chars_[lastIncluded].line)
        out += L"\r\n";
      else if (i > lastIncluded + 1)
        out += L' ';
    }
    out.push_back(chars_[i].info.unicode);
    any = true;
    lastIncluded = i;
  }
  return CPdfiumWideString(out);
}

std::vector<CPdfiumRect> CPdfiumTextPage::GetRectsInArea(const CPdfiumRect& area) const {
  ParseTextPage();
  RectMerger merger;
  for (size_t i = 0; i < chars_.size(); ++i) {
    if (IsGenerated(chars_[i])) continue;
    if (InArea(i, area))
      merger.Add(chars_[i]);
    else
      merger.Break();
  }
  return merger.Take();
}

int CPdfiumTextPage::GetCharIndexAtPos(const CPdfiumPoint& point, float tolX, float tolY) const {
  ParseTextPage();
  double tx = std::isfinite(tolX) && tolX > 0 ? tolX : 0.0;
  double ty = std::isfinite(tolY) && tolY > 0 ? tolY : 0.0;
  int best = -1;
  double bestBoxDistance = std::numeric_limits<double>::infinity();
  double bestCentreDistance = std::numeric_limits<double>::infinity();
  for (size_t i = 0; i < chars_.size(); ++i) {
    if (IsGenerated(chars_[i])) continue;
    CPdfiumRect box = chars_[i].info.charBox;
    box.Normalize();
    double dx = std::max({static_cast<double>(box.left) - point.x, 0.0, static_cast<double>(point.x) - box.right});
    double dy = std::max({static_cast<double>(box.bottom) - point.y, 0.0, static_cast<double>(point.y) - box.top});
    if (dx > tx || dy > ty) continue;
    double boxDistance = std::hypot(dx, dy);
    double centreDistance =
        std::hypot((box.left + box.right) / 2.0 - point.x, (box.bottom + box.top) / 2.0 - point.y);
    if (boxDistance < bestBoxDistance || (boxDistance == bestBoxDistance && centreDistance < bestCentreDistance)) {
      best = static_cast<int>(i);
      bestBoxDistance = boxDistance;
      bestCentreDistance = centreDistance;
    }
  }
  return best;
}
