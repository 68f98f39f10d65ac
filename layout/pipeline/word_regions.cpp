/*
 * Reads words back from a page image by recognising one region around all of them and sharing the
 * results out by overlap. Word rectangles go from points to image pixels for the recogniser, and
 * its items come back through the reverse mapping, so that the overlap is measured in page space.
 * An item can be matched to several words, or to none.
 */
#include "layout/pipeline/word_regions.h"

#include <algorithm>

#include "layout/pipeline/image_file.h"
#include "platform/pdf/base/pdfium_matrix.h"

namespace {

// The share of the overlap in one rectangle above which an item belongs
// to a word.
constexpr float kWordMatchRatio = 0.7f;

}  // namespace

void BuildOcrLanguageList(const ILayoutOcrRecognizer* recognizer, const uint32_t* codes, size_t count,
                          std::wstring* out) {
  // The list is built apart and then replaces `*out` as a whole, so earlier text there is not
  // extended.
  if (count == 0 || !codes || !out) return;
  std::wstring list;
  for (size_t i = 0; i < count; ++i) {
    if (!list.empty()) list += L',';
    list += recognizer ? recognizer->GetLanguageName(codes[i]) : std::wstring(L"English");
  }
  *out = std::move(list);
}

float MeasureOverlapRatio(const CPdfiumRect& a, const CPdfiumRect& b) {
  float widthA = a.right - a.left;
  float widthB = b.right - b.left;
  float heightA = a.top - a.bottom;
  float heightB = b.top - b.bottom;
  // For rectangles with ordered edges the joint extent is at least as large as either side. An
  // empty rectangle therefore fails this strict test, and the divisions below do not meet a zero
  // width or height.
  bool acrossX = widthA + widthB > std::max(a.right, b.right) - std::min(a.left, b.left);
  bool acrossY = heightA + heightB > std::max(a.top, b.top) - std::min(a.bottom, b.bottom);
  if (!acrossX || !acrossY) return 0.0f;
  float overlapWidth = std::min(a.right, b.right) - std::max(a.left, b.left);
  float overlapHeight = std::min(a.top, b.top) - std::max(a.bottom, b.bottom);
  float first;
  float second;
  // Thin overlaps (under half of both heights) count by area.
  if (!(overlapHeight / heightA >= 0.5f) && !(overlapHeight / heightB >= 0.5f)) {
    // Two 10 by 10 squares sharing a strip 8 wide and 2 high score 16 / 100 = 0.16 here. If the
    // strip were 5 high, the width branch would give 8 / 10 = 0.8, enough for a match.
    first = overlapWidth * overlapHeight / (widthA * heightA);
    second = overlapWidth * overlapHeight / (widthB * heightB);
  } else {
    first = overlapWidth / widthA;
    second = overlapWidth / widthB;
  }
  return std::max(first, second);
}

void RecognizeWordRegions(ILayoutOcrRecognizer* recognizer, const std::wstring& languages,
                          const std::wstring& imagePath, const std::vector<CPdfiumRect>& words,
                          std::vector<std::vector<OcrRegionItem>>* result) {
  if (words.empty() || !result) return;
  CPdfiumRect all = words.front();
  for (const CPdfiumRect& word : words) all.Union(word);

  std::vector<OcrRegionItem> items;
  float xDpi = 0;
  float yDpi = 0;
  float height = 0;
  {
    // The inner block ends this object's life before the recogniser is given the same path.
    CImageFile picture(imagePath);
    xDpi = picture.GetXDpi();
    yDpi = picture.GetYDpi();
    height = picture.GetHeight();
  }
  CPdfiumMatrix toPage;
  if (recognizer && xDpi > 0 && yDpi > 0 && height > 0) {
    // Page units are 1/72 inch: at 144 dpi the factor is 2, so on an image 1000 pixels high a page
    // y of 300 becomes row 1000 - 600 = 400.
    float sx = xDpi / 72.0f;
    float sy = yDpi / 72.0f;
    // Pixels of the image, y counted from the top.
    CPdfiumRect region = CPdfiumRect::FromLRBT(all.left * sx, all.right * sx, height - all.bottom * sy,
                                               height - all.top * sy);
    recognizer->RecognizeImageRegion(languages, imagePath, region, &items);
    // Region pixels to page space: move by the region's top-left corner,
    // flip y over the image height, scale to points.
    toPage = CPdfiumMatrix(1, 0, 0, 1, region.left, region.top);
    // With that region top of 400, an item edge at row 0 of the region moves to 400, flips to 600
    // and scales by 72 / 144 back to y 300.
    toPage.Concat(CPdfiumMatrix(1, 0, 0, -1, 0, height));
    toPage.Concat(CPdfiumMatrix(72.0f / xDpi, 0, 0, 72.0f / yDpi, 0, 0));
    for (OcrRegionItem& item : items) item.rect = toPage.TransformRect(item.rect);
  }
  for (const CPdfiumRect& word : words) {
    std::vector<OcrRegionItem> matched;
    for (const OcrRegionItem& item : items) {
      if (MeasureOverlapRatio(item.rect, word) > kWordMatchRatio) matched.push_back(item);
    }
    // A word without matches still adds an empty list, which keeps the lists in step with the
    // words; entries already in `*result` stay in front.
    result->push_back(std::move(matched));
  }
}
