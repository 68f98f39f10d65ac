#include "hostapi/base/hidden_text_removal.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "hostapi/base/hidden_text_analyzer.h"
#include "pdf/model/content/page_content_generator.h"
#include "pdf/model/engine_page.h"
#include "pdf/model/text_object_ref.h"
#include "platform/pdf/object/pdfium_stream.h"
#include "platform/pdf/page/pdfium_form_object.h"
#include "platform/pdf/page/pdfium_page.h"
#include "platform/pdf/page/pdfium_text_object.h"

namespace {

// Smallest adjustment written (thousandths of a text space unit); nearer
// pens count as the same.
constexpr float kSmallestAdjustment = 0.01f;

// The item index of every character of `text`, in order.
std::vector<size_t> CharItems(const CPdfiumTextObject* text) {
  std::vector<size_t> items;
  const auto& codes = text->GetCharCodes();
  for (size_t i = 0; i < codes.size(); ++i) {
    if (codes[i] != CPdfiumTextObject::kCharKerning) items.push_back(i);
  }
  return items;
}

// The pen of item `item` along the writing direction (text space, font
// size applied): 0 for the first item.
float PenOf(const CPdfiumTextObject* text, size_t item) {
  const auto& positions = text->GetCharPositions();
  return item == 0 || item - 1 >= positions.size() ? 0.0f : positions[item - 1];
}

void RebuildObjects(TextHiddenChars* texts) {
  for (auto& [text, hidden] : *texts) {
    std::vector<int32_t> kept;
    ComputeVisibleChars(text, &hidden, &kept);
    RebuildTextObject(text, kept);
  }
}

// Index of `object` in its form's list, for matching the text objects of
// two form objects that draw one stream.
size_t IndexIn(const CPdfiumPageObjects* holder, const CPdfiumPageObject* object) {
  return holder ? holder->IndexOf(object) : 0;
}

}  // namespace

void ComputeVisibleChars(const CPdfiumTextObject* text, std::vector<int32_t>* hidden, std::vector<int32_t>* kept) {
  std::sort(hidden->begin(), hidden->end());
  hidden->erase(std::unique(hidden->begin(), hidden->end()), hidden->end());
  kept->clear();
  const int32_t count = static_cast<int32_t>(text->CountChars());
  size_t at = 0;
  for (int32_t k = 0; k < count; ++k) {
    while (at < hidden->size() && (*hidden)[at] < k) ++at;
    if (at < hidden->size() && (*hidden)[at] == k) continue;
    kept->push_back(k);
  }
}

bool RebuildTextObject(CPdfiumTextObject* text, const std::vector<int32_t>& kept) {
  const std::vector<size_t> items = CharItems(text);
  std::vector<size_t> keptItems;
  for (int32_t k : kept) {
    if (k >= 0 && static_cast<size_t>(k) < items.size()) keptItems.push_back(items[static_cast<size_t>(k)]);
  }
  if (keptItems.empty()) {
    text->ClearItems();
    return true;
  }
  if (keptItems.size() == items.size()) return true;
  const auto& codes = text->GetCharCodes();
  const float size = text->GetFontSize();
  const float base = PenOf(text, keptItems[0]);
  // The pens the kept characters had, relative to the first of them.
  std::vector<float> wanted;
  std::vector<uint32_t> plain;
  for (size_t item : keptItems) {
    wanted.push_back(PenOf(text, item) - base);
    plain.push_back(codes[item]);
  }
  // The first kept character becomes the origin: the object moves there.
  const CPdfiumPoint origin = CTextObjectRef(text).GetItemOriginOnPage(static_cast<int>(keptItems[0]),
                                                                        text->GetTextMatrix());
  // Where the kept characters fall without adjustments, then one
  // adjustment before each character that would move.
  text->SetCharData(plain, {});
  text->RecalcPositions();
  std::vector<uint32_t> newCodes{plain[0]};
  std::vector<float> newPositions;
  float shift = 0.0f;
  const bool canAdjust = std::isfinite(size) && size != 0.0f;
  for (size_t j = 1; j < plain.size(); ++j) {
    const float natural = PenOf(text, j) + shift;
    const float gap = wanted[j] - natural;
    if (canAdjust && std::isfinite(gap)) {
      const float adjustment = -gap * 1000.0f / size;
      if (std::fabs(adjustment) >= kSmallestAdjustment) {
        newCodes.push_back(CPdfiumTextObject::kCharKerning);
        newPositions.push_back(adjustment);
        shift += gap;
      }
    }
    newCodes.push_back(plain[j]);
    newPositions.push_back(0.0f);
  }
  text->SetCharData(std::move(newCodes), std::move(newPositions));
  text->RecalcPositions();
  if (keptItems[0] != items[0]) text->SetPosition(origin.x, origin.y);
  text->RecalcPositions();
  return true;
}

bool RemoveRecordedHiddenText(CHiddenTextAnalyzer* analyzer) {
  if (!analyzer) return true;
  analyzer->DropStaleEntries();
  HiddenCharMap& pages = analyzer->PageMap();
  FormHiddenCharMap& forms = analyzer->FormMap();
  if (pages.empty() && forms.empty()) return true;

  for (auto& [index, texts] : pages) {
    std::shared_ptr<CEnginePage> page = analyzer->GetAnalyzedPage(index);
    if (!page || !page->GetPlatformPage()) continue;
    RebuildObjects(&texts);
    page->ParseContent();
    CPageContentGenerator(page->GetPlatformPage(), false).GenerateContent();
  }

  // A form stream drawn by several form objects loses a character only
  // where every one of them hides it, so that text visible through one of
  // them stays.
  std::map<const CPdfiumStream*, std::vector<std::pair<CPdfiumFormObject*, TextHiddenChars*>>> uses;
  for (auto& [index, byForm] : forms) {
    for (auto& [form, texts] : byForm) {
      if (form->GetForm()) uses[form->GetForm()->GetStream()].push_back({form, &texts});
    }
  }
  for (auto& [stream, list] : uses) {
    const size_t drawn = stream ? analyzer->CountFormUses(stream) : 1;
    CPdfiumFormObject* first = list.front().first;
    TextHiddenChars* texts = list.front().second;
    if (drawn > 1) {
      if (list.size() < drawn) continue;
      // Hidden in every use: (text index in the form, character index).
      std::map<std::pair<size_t, int32_t>, size_t> votes;
      for (auto& [form, perForm] : list) {
        for (auto& [text, hidden] : *perForm) {
          std::vector<int32_t> kept;
          ComputeVisibleChars(text, &hidden, &kept);
          const size_t at = IndexIn(form->GetForm(), text);
          for (int32_t k : hidden) ++votes[{at, k}];
        }
      }
      for (auto& [text, hidden] : *texts) {
        const size_t at = IndexIn(first->GetForm(), text);
        std::vector<int32_t> common;
        for (int32_t k : hidden) {
          if (votes[{at, k}] >= list.size()) common.push_back(k);
        }
        hidden = std::move(common);
      }
    }
    RebuildObjects(texts);
    CPageContentGenerator(first->GetForm(), true).GenerateContent();
  }
  analyzer->Clear();
  return true;
}
