#include "writers/hwpx_iterator/iterator/iterator_page_from_layout.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "layout/export/reading_order.h"
#include "layout/extract/word_joining.h"
#include "layout/model/layout_page.h"
#include "layout/model/text_paragraph.h"
#include "writers/hwpx_iterator/iterator/page/iterator_group.h"
#include "writers/hwpx_iterator/iterator/page/iterator_text.h"

namespace hwpx_iterator {
namespace {

constexpr float kDefaultFontSize = 12.0f;

PageRect ToPageRect(const CPdfiumRect& device) {
  const float left = std::min(device.left, device.right);
  const float top = std::min(device.bottom, device.top);
  return {left, top, std::fabs(device.right - device.left), std::fabs(device.top - device.bottom)};
}

bool IsFinite(const PageRect& rect) {
  return std::isfinite(rect.x) && std::isfinite(rect.y) && std::isfinite(rect.width) && std::isfinite(rect.height);
}

// Each character's edges, spread evenly over the text's box (the word's
// own edges run along its reading direction, not the displayed page's).
void SpreadGlyphs(CIteratorText* text) {
  const size_t count = text->text.size();
  const float step = count ? text->rect.width / static_cast<float>(count) : 0.0f;
  text->glyphLeft.resize(count);
  text->glyphRight.resize(count);
  for (size_t i = 0; i < count; ++i) {
    text->glyphLeft[i] = text->rect.x + step * static_cast<float>(i);
    text->glyphRight[i] = text->rect.x + step * static_cast<float>(i + 1);
  }
}

std::shared_ptr<CIteratorText> MakeText(const CLayoutPage& page, const CTextWord& word) {
  auto style = std::make_shared<CIteratorTextStyle>();
  style->fontName = word.fontName;
  style->secondFontName = word.secondFontName;
  style->size = std::isfinite(word.fontSize) && word.fontSize > 0 ? word.fontSize : kDefaultFontSize;
  style->styleBits = word.styleBits & (kTextStyleBold | kTextStyleItalic | kTextStyleUnderline | kTextStyleStrikeThrough);
  const uint32_t rgb = word.textColor.HasBuffer() ? word.textColor.GetRGBValue() : 0;
  style->textColor = rgb == CPdfiumColor::kNoRGB ? 0 : (rgb & 0xFFFFFF);
  auto text = std::make_shared<CIteratorText>(word.text, std::move(style), 0);
  text->rect = ToPageRect(page.PageToDeviceRect(word.rect));
  if (!IsFinite(text->rect)) text->rect = {};
  SpreadGlyphs(text.get());
  return text;
}

// A line that does not read left to right on the displayed page (a turned
// frame): its texts are laid along the line as if it did, from the line's
// top left corner, so that the gaps between its words read as they stand
// and the words keep their order. The direction is the one from the first
// word to the last (one word keeps its own box turned upright).
void UprightLine(std::vector<std::shared_ptr<CIteratorText>>* texts) {
  if (texts->empty()) return;
  auto center = [](const PageRect& r) { return PagePoint{r.x + r.width / 2, r.y + r.height / 2}; };
  const PagePoint first = center(texts->front()->rect);
  const PagePoint last = center(texts->back()->rect);
  float dx = last.x - first.x;
  float dy = last.y - first.y;
  const float length = std::sqrt(dx * dx + dy * dy);
  if (!(length > 0)) {
    dx = 0;
    dy = 1;
  } else {
    dx /= length;
    dy /= length;
  }
  PageRect line{};
  for (const auto& text : *texts) MergePageRect(&line, text->rect);
  float origin = 0;
  bool firstWord = true;
  for (const auto& text : *texts) {
    const PageRect r = text->rect;
    const PagePoint c = center(r);
    const float along = std::fabs(r.width * dx) + std::fabs(r.height * dy);
    const float across = std::fabs(r.width * dy) + std::fabs(r.height * dx);
    const float start = c.x * dx + c.y * dy - along / 2;
    if (firstWord) origin = start;
    firstWord = false;
    text->rect = {line.x + (start - origin), line.y, along, across};
    SpreadGlyphs(text.get());
  }
}

// Moves the texts of a line along it so that the writing side's gap rule
// (a blank where two texts stand at least a fifth of the type size apart)
// puts a blank exactly where the layout core reads one between the words:
// a word space, not a kern or a font change inside a word.
void KeepWordSpaces(const CLayoutPage& page, int32_t rotation, const std::vector<const CTextWord*>& words,
                    std::vector<std::shared_ptr<CIteratorText>>* texts) {
  float shift = 0;
  for (size_t i = 0; i < texts->size(); ++i) {
    CIteratorText& text = *(*texts)[i];
    if (i > 0) {
      const CIteratorText& previous = *(*texts)[i - 1];
      const float threshold = text.style->size / 5;
      const float gap = text.rect.x + shift - (previous.rect.x + previous.rect.width);
      const bool blank = NeedsBlankBetween(*words[i - 1], *words[i], WordGapAlongLine(page, rotation, *words[i - 1], *words[i]));
      if (blank && gap < threshold) shift += threshold - gap + 0.05f;
      if (!blank && gap >= threshold) shift -= gap - threshold / 2;
    }
    if (shift == 0) continue;
    text.rect.x += shift;
    for (float& edge : text.glyphLeft) edge += shift;
    for (float& edge : text.glyphRight) edge += shift;
  }
}

}  // namespace

std::shared_ptr<CIteratorPage> BuildIteratorPage(const CLayoutPage& page) {
  auto result = std::make_shared<CIteratorPage>();
  result->groupKind = kGroupStack;
  PageRect box = ToPageRect(page.PageToDeviceRect(page.GetPageSize()));
  if (!IsFinite(box)) box = {};
  box.x = box.y = 0;
  result->geometry.pageBox = {0, 0, box.width, box.height};
  result->rect = box;
  PageRect content{};
  for (const ReadingParagraph& read : ParagraphsInReadingOrder(page)) {
    auto block = std::make_shared<CIteratorGroup>();
    block->groupKind = kGroupTextBlock;
    for (const auto& line : read.paragraph->lines) {
      if (!line) continue;
      auto group = std::make_shared<CIteratorGroup>();
      group->groupKind = kGroupTextLine;
      std::vector<std::shared_ptr<CIteratorText>> texts;
      std::vector<const CTextWord*> words;
      for (const auto& word : line->words) {
        if (!word || word->text.empty()) continue;
        texts.push_back(MakeText(page, *word));
        words.push_back(word.get());
      }
      if (read.rotation != 0) UprightLine(&texts);
      KeepWordSpaces(page, read.rotation, words, &texts);
      for (auto& text : texts) {
        MergePageRect(&group->rect, text->rect);
        group->children.push_back(std::move(text));
      }
      if (group->children.empty()) continue;
      MergePageRect(&block->rect, group->rect);
      block->children.push_back(std::move(group));
    }
    if (block->children.empty()) continue;
    MergePageRect(&content, block->rect);
    result->children.push_back(std::move(block));
  }
  if (content.width <= 0 && content.height <= 0) content = result->rect;
  result->geometry.contentBox = {content.x, content.y, content.width, content.height};
  return result;
}

}  // namespace hwpx_iterator
