#include "layout/export/running_line_finder.h"

#include <algorithm>
#include <cmath>
#include <cwctype>
#include <functional>
#include <set>

#include "layout/export/export_box.h"
#include "layout/export/limits.h"
#include "layout/extract/word_joining.h"
#include "layout/model/layout_page.h"
#include "layout/model/text_frame.h"
#include "layout/model/text_word.h"

namespace {

// Points two pages' lines may differ by and still stand at the same place.
constexpr float kPlaceTolerance = 3.0f;
// The share of the page height, from the top or bottom edge, within which
// a running line lies.
constexpr float kMarginShare = 0.15f;
// Headings are larger than the body text; running lines are not.
constexpr float kLargerSizeShare = 1.15f;
constexpr float kSizeSlack = 0.5f;
// The digits of one number that are read; longer runs are no page number.
constexpr size_t kMaxNumberDigits = 9;
// The fewest pages a running line stands on.
constexpr size_t kMinRunningPages = 3;

bool IsAsciiDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }

// Visits every line of the upright frames of `page`.
void ForEachUprightLine(const CLayoutPage& page, const std::function<void(const CTextLine&)>& visit) {
  auto paragraphs = [&visit](const CTextColumn& column) {
    for (const auto& paragraph : column.paragraphs) {
      if (!paragraph) continue;
      for (const auto& line : paragraph->lines) {
        if (line && !line->words.empty()) visit(*line);
      }
    }
  };
  for (const auto& frame : page.items) {
    if (!frame || !frame->HasDirection() || frame->vertical || frame->GetRotation() != 0) continue;
    for (const auto& band : frame->bands) {
      if (!band) continue;
      for (const auto& column : band->columns) {
        if (column) paragraphs(*column);
      }
    }
    for (const auto& column : frame->floatingLines) {
      if (column) paragraphs(*column);
    }
  }
}

float LineFontSize(const CTextLine& line) {
  float size = 0.0f;
  for (const auto& word : line.words) {
    if (word) size = std::max(size, word->fontSize);
  }
  return size;
}

// True when the two vertical extents overlap by half the smaller one.
bool SameRow(float upperA, float lowerA, float upperB, float lowerB) {
  const float overlap = std::min(lowerA, lowerB) - std::max(upperA, upperB);
  const float smaller = std::min(lowerA - upperA, lowerB - upperB);
  return overlap > 0.0f && overlap >= 0.5f * smaller;
}

}  // namespace

bool CRunningLineFinder::IsMirroredPageNumber(const Group& group) {
  // The moved number is the last of the key's and must be the page number.
  if (!group.HasField() || group.field + 1 != group.members.front()->numbers.size()) return false;
  // The two forms stand in opposite halves of the page (the number at the
  // outer end or at the inner end on all pages), or all are centred.
  bool centred = true;
  bool outer = true;
  bool inner = true;
  for (const Candidate* member : group.members) {
    const float middle = (member->left + member->right) / 2.0f;
    const float pageMiddle = member->pageWidth / 2.0f;
    if (std::fabs(middle - pageMiddle) > 2.0f * kPlaceTolerance) centred = false;
    const bool leftHalf = middle < pageMiddle;
    const bool rightHalf = middle > pageMiddle;
    if (member->folded ? !leftHalf : !rightHalf) outer = false;
    if (member->folded ? !rightHalf : !leftHalf) inner = false;
  }
  return centred || outer || inner;
}

bool RunningWordsParted(const CTextWord& word, const CTextWord& next) {
  if (word.text.empty() || next.text.empty() || std::iswspace(static_cast<wint_t>(word.text.back())) ||
      std::iswspace(static_cast<wint_t>(next.text.front())))
    return true;
  // Running lines are taken from upright pages only: the gap runs across.
  const float gap = std::min(next.rect.left, next.rect.right) - std::max(word.rect.left, word.rect.right);
  return NeedsBlankBetween(word, next, gap);
}

std::wstring RunningLineText(const CTextLine& line) {
  std::wstring text;
  const CTextWord* previous = nullptr;
  for (const auto& word : line.words) {
    if (!word) continue;
    const std::wstring& piece = word->text;
    size_t first = 0;
    size_t last = piece.size();
    while (first < last && std::iswspace(static_cast<wint_t>(piece[first]))) ++first;
    while (last > first && std::iswspace(static_cast<wint_t>(piece[last - 1]))) --last;
    if (first == last) continue;
    if (previous && RunningWordsParted(*previous, *word)) text += L' ';
    text.append(piece, first, last - first);
    previous = word.get();
  }
  return text;
}

void CRunningLineFinder::AddPage(int32_t pageNumber, const CLayoutPage& page) {
  // A page beyond the last one kept is only counted.
  AddRows(pages_ < kMaxRunningLinePages ? ReadPage(pageNumber, page) : PageRows());
}

void CRunningLineFinder::AddRows(PageRows rows) {
  ++pages_;
  if (pages_ > kMaxRunningLinePages) return;
  for (const auto& [halfPoints, count] : rows.sizeCharacters) sizeCharacters_[halfPoints] += count;
  for (Candidate& line : rows.lines) candidates_.push_back(std::move(line));
}

CRunningLineFinder::PageRows CRunningLineFinder::ReadPage(int32_t pageNumber, const CLayoutPage& page) {
  PageRows rows;
  if (PageRotationOf(&page) != 0) return rows;
  const CPdfiumRect box = page.PageToDeviceRect(page.GetPageSize());
  const float width = std::fabs(box.right - box.left);
  const float height = std::fabs(box.top - box.bottom);
  if (!(width > 0.0f) || !(height > 0.0f)) return rows;

  std::vector<Candidate> lines;
  ForEachUprightLine(page, [&](const CTextLine& line) {
    Candidate candidate;
    const CPdfiumRect device = page.PageToDeviceRect(line.rect);
    candidate.left = std::min(device.left, device.right) - std::min(box.left, box.right);
    candidate.right = std::max(device.left, device.right) - std::min(box.left, box.right);
    candidate.upper = std::min(device.bottom, device.top) - std::min(box.bottom, box.top);
    candidate.lower = std::max(device.bottom, device.top) - std::min(box.bottom, box.top);
    if (!(candidate.lower > candidate.upper)) return;
    candidate.text = RunningLineText(line);
    if (candidate.text.empty()) return;
    candidate.fontSize = LineFontSize(line);
    const int32_t halfPoints = static_cast<int32_t>(std::lround(std::clamp(candidate.fontSize, 0.0f, 10000.0f) * 2.0f));
    rows.sizeCharacters[halfPoints] += candidate.text.size();
    candidate.pageNumber = pageNumber;
    candidate.pageWidth = width;
    candidate.rect = line.rect;
    lines.push_back(std::move(candidate));
  });
  if (lines.empty()) return rows;
  std::stable_sort(lines.begin(), lines.end(), [](const Candidate& a, const Candidate& b) { return a.upper < b.upper; });

  // The top row: the lines level with the topmost one; the bottom row
  // likewise with the lowest one. A page of one row gives it to the half
  // of the page it stands in.
  const Candidate& top = lines.front();
  const Candidate& bottom = *std::max_element(lines.begin(), lines.end(), [](const Candidate& a, const Candidate& b) {
    return a.lower < b.lower;
  });
  std::vector<Candidate> headers;
  std::vector<Candidate> footers;
  for (const Candidate& line : lines) {
    const bool inTop = SameRow(line.upper, line.lower, top.upper, top.lower) && line.lower <= kMarginShare * height;
    const bool inBottom =
        SameRow(line.upper, line.lower, bottom.upper, bottom.lower) && line.upper >= (1.0f - kMarginShare) * height;
    if (inTop && headers.size() < kMaxRunningRowLines) headers.push_back(line);
    else if (inBottom && footers.size() < kMaxRunningRowLines) footers.push_back(line);
  }
  auto keep = [&rows](std::vector<Candidate>& row, RunningLinePlace place) {
    for (Candidate& line : row) {
      line.place = place;
      // The pattern and the numbers it stands for.
      const std::wstring& text = line.text;
      for (size_t i = 0; i < text.size();) {
        if (!IsAsciiDigit(text[i])) {
          line.pattern += text[i++];
          continue;
        }
        size_t end = i;
        while (end < text.size() && IsAsciiDigit(text[end])) ++end;
        line.pattern += L'#';
        int64_t value = -1;
        if (end - i <= kMaxNumberDigits) {
          value = 0;
          for (size_t k = i; k < end; ++k) value = value * 10 + (text[k] - L'0');
        }
        line.numbers.push_back(value);
        line.numberStarts.push_back(i);
        line.numberEnds.push_back(end);
        i = end;
      }
      // A number that leads the line is compared as the trailing one.
      line.key = line.pattern;
      const std::wstring lead = L"# ";
      const std::wstring trail = L" #";
      const bool leads = line.pattern.size() > lead.size() && line.pattern.compare(0, lead.size(), lead) == 0;
      const bool trails = line.pattern.size() >= trail.size() &&
                          line.pattern.compare(line.pattern.size() - trail.size(), trail.size(), trail) == 0;
      if (leads && !trails) {
        line.key = line.pattern.substr(lead.size()) + trail;
        line.folded = true;
        std::rotate(line.numbers.begin(), line.numbers.begin() + 1, line.numbers.end());
        std::rotate(line.numberStarts.begin(), line.numberStarts.begin() + 1, line.numberStarts.end());
        std::rotate(line.numberEnds.begin(), line.numberEnds.begin() + 1, line.numberEnds.end());
      }
      rows.lines.push_back(std::move(line));
    }
  };
  keep(headers, RunningLinePlace::kHeader);
  keep(footers, RunningLinePlace::kFooter);
  return rows;
}

float CRunningLineFinder::BodyFontSize() const {
  int32_t best = 0;
  uint64_t most = 0;
  for (const auto& [halfPoints, count] : sizeCharacters_) {
    if (count > most) {
      most = count;
      best = halfPoints;
    }
  }
  return static_cast<float>(best) / 2.0f;
}

CRunningLineFinder::Group CRunningLineFinder::MakeGroup(std::vector<const Candidate*> members) {
  Group group;
  group.members = std::move(members);
  for (const Candidate* member : group.members) group.pages.insert(member->pageNumber);
  // A number that is the page number plus the same constant on every
  // member, the first such of the pattern, is the page-number field.
  const size_t numberCount = group.members.empty() ? 0 : group.members.front()->numbers.size();
  group.field = numberCount;
  if (group.pages.size() != group.members.size()) return group;
  for (size_t k = 0; k < numberCount && group.field == numberCount; ++k) {
    bool counts = true;
    const int64_t offset = group.members.front()->numbers[k] - group.members.front()->pageNumber;
    for (const Candidate* member : group.members) {
      if (member->numbers[k] < 0 || member->numbers[k] - member->pageNumber != offset) counts = false;
    }
    if (counts) group.field = k;
  }
  return group;
}

std::map<int32_t, std::vector<CRunningLine>> CRunningLineFinder::Find() const {
  std::map<int32_t, std::vector<CRunningLine>> result;
  const size_t pages = std::min(pages_, kMaxRunningLinePages);
  if (pages < kMinRunningPages || candidates_.empty()) return result;
  const size_t needed = std::max<size_t>(kMinRunningPages, (pages + 1) / 2);
  const float largest = BodyFontSize() * kLargerSizeShare + kSizeSlack;

  // Lines by place and key, in page order.
  std::map<std::pair<uint32_t, std::wstring>, std::vector<const Candidate*>> byKey;
  for (const Candidate& candidate : candidates_) {
    if (candidate.fontSize > largest) continue;
    byKey[{static_cast<uint32_t>(candidate.place), candidate.key}].push_back(&candidate);
  }
  std::vector<Group> found;
  for (auto& [key, members] : byKey) {
    // Groups at the same height: each member joins the first group whose
    // first member it meets at both edges.
    std::vector<std::vector<const Candidate*>> heights;
    for (const Candidate* member : members) {
      auto group = std::find_if(heights.begin(), heights.end(), [member](const std::vector<const Candidate*>& g) {
        return std::fabs(g.front()->upper - member->upper) <= kPlaceTolerance &&
               std::fabs(g.front()->lower - member->lower) <= kPlaceTolerance;
      });
      if (group == heights.end()) heights.push_back({member});
      else group->push_back(member);
    }
    for (auto& height : heights) {
      const size_t foldedCount = static_cast<size_t>(
          std::count_if(height.begin(), height.end(), [](const Candidate* member) { return member->folded; }));
      Group group = MakeGroup(height);
      if (foldedCount == 0 || foldedCount == height.size() || IsMirroredPageNumber(group)) {
        found.push_back(std::move(group));
        continue;
      }
      // The two forms do not make one running line: each is judged alone.
      std::vector<const Candidate*> leading;
      std::vector<const Candidate*> trailing;
      for (const Candidate* member : height) (member->folded ? leading : trailing).push_back(member);
      found.push_back(MakeGroup(std::move(leading)));
      found.push_back(MakeGroup(std::move(trailing)));
    }
  }

  // The pages on which a line with a page number stands, by place.
  std::set<int32_t> numbered[2];
  for (const Group& group : found) {
    if (group.HasField() && group.pages.size() >= kMinRunningPages) {
      const uint32_t place = static_cast<uint32_t>(group.members.front()->place) & 1u;
      numbered[place].insert(group.pages.begin(), group.pages.end());
    }
  }

  for (const Group& entry : found) {
    const std::vector<const Candidate*>& group = entry.members;
    const std::set<int32_t>& pageSet = entry.pages;
    if (group.empty()) continue;
    const uint32_t placeIndex = static_cast<uint32_t>(group.front()->place) & 1u;
    const bool numberedLine = entry.HasField() && pageSet.size() >= kMinRunningPages &&
                              numbered[placeIndex].size() >= needed;
    if (pageSet.size() < needed && !numberedLine) continue;
    const size_t numberCount = group.front()->numbers.size();
    const size_t field = entry.field;

    // Places across the page: members that meet at the left edge, the
    // right edge or the centre share one, whose steadiest edge anchors
    // them.
    std::vector<std::vector<const Candidate*>> places;
    for (const Candidate* member : group) {
      auto place = std::find_if(places.begin(), places.end(), [member](const std::vector<const Candidate*>& p) {
        const Candidate& first = *p.front();
        return std::fabs(first.left - member->left) <= kPlaceTolerance ||
               std::fabs(first.right - member->right) <= kPlaceTolerance ||
               std::fabs((first.left + first.right) - (member->left + member->right)) <= 2.0f * kPlaceTolerance;
      });
      if (place == places.end()) places.push_back({member});
      else place->push_back(member);
    }
    for (const auto& place : places) {
      float spread[3] = {0.0f, 0.0f, 0.0f};
      for (const Candidate* member : place) {
        spread[0] = std::max(spread[0], std::fabs(member->left - place.front()->left));
        spread[1] = std::max(spread[1], std::fabs((member->left + member->right) -
                                                  (place.front()->left + place.front()->right)) / 2.0f);
        spread[2] = std::max(spread[2], std::fabs(member->right - place.front()->right));
      }
      const float least = std::min({spread[0], spread[1], spread[2]});
      // Among equally steady edges the one of the page's third the line
      // stands in.
      const Candidate& first = *place.front();
      const float middle = (first.left + first.right) / 2.0f;
      uint32_t third = middle < first.pageWidth / 3.0f ? 0u : (middle > first.pageWidth * 2.0f / 3.0f ? 2u : 1u);
      uint32_t anchor = third;
      if (spread[third] > least + 0.5f) {
        anchor = spread[0] <= least + 0.5f ? 0u : (spread[2] <= least + 0.5f ? 2u : 1u);
      }
      for (const Candidate* member : place) {
        CRunningLine line;
        line.place = member->place;
        line.anchor = anchor == 0 ? RunningLineAnchor::kLeft
                                  : (anchor == 2 ? RunningLineAnchor::kRight : RunningLineAnchor::kCentre);
        line.rect = member->rect;
        line.text = member->text;
        if (field < numberCount) {
          line.fieldStart = member->numberStarts[field];
          line.fieldEnd = member->numberEnds[field];
        }
        result[member->pageNumber].push_back(std::move(line));
      }
    }
  }
  return result;
}
