/*
 * Judges pairs of neighbouring items by line kind or by text. The short-item and leader rules
 * apply in every case and speak through the score alone, while the comment-line rule scores
 * nothing and gives its verdict in the applies flag. The first two depend on the kind and marker
 * fields already set on the line items, so list detection has to come first.
 */
#include "textedit/analysis/list_line_rules.h"

#include <string>

#include "textedit/analysis/item_measures.h"
#include "textedit/analysis/item_text_tests.h"
#include "textedit/analysis/line_item.h"

namespace textedit::analysis {

namespace {

constexpr int32_t kUpperLetterFormat = 4;
constexpr int32_t kLowerLetterFormat = 5;

std::wstring TrimBlanks(const std::wstring& text) {
  const size_t first = text.find_first_not_of(L' ');
  if (first == std::wstring::npos) return {};
  const size_t last = text.find_last_not_of(L' ');
  return text.substr(first, last - first + 1);
}

}  // namespace

bool IsMarkerOnlyItem(const CLineItem& item) {
  if (item.kind != kNumberedItem) return false;
  if (item.listFormat != kUpperLetterFormat && item.listFormat != kLowerLetterFormat) return false;
  std::wstring text = GetItemText(item);
  TrimSpacesAndTabs(&text);
  return text == item.markerText;
}

RuleResult CShortListItemRule::Evaluate(const std::shared_ptr<CAnalysisItem>& a,
                                        const std::shared_ptr<CAnalysisItem>& b) {
  const CLineItem* la = AsLineItem(a);
  const CLineItem* lb = AsLineItem(b);
  if (la == nullptr || lb == nullptr) return {true, 0};
  if (la->kind == kListLine) return {true, 0};
  if (lb->kind != kListLine && lb->kind != kNumberedItem) return {true, 0};
  // A numbered item a gets past this test only as a bare letter marker; one with text of its own
  // leaves the rule neutral.
  if (la->kind == kNumberedItem && !IsMarkerOnlyItem(*la)) return {true, 0};
  if (IsMarkerOnlyItem(*lb)) return {true, 0};
  if (lb->itemType == 1) return {true, 0};
  if (la->isNumber && lb->isNumber) return {true, 0};
  const std::wstring text = TrimBlanks(GetItemText(*lb));
  if (text.empty()) return {true, 0};
  // Signed arithmetic keeps a text shorter than its marker from wrapping to a huge count. With
  // marker "a)", the text "a) x" has 2 extra characters and scores, while "a) xy" has 3 and stays
  // neutral.
  const int64_t extra = static_cast<int64_t>(text.size()) - static_cast<int64_t>(lb->markerText.size());
  if (extra < 0 || extra > 2) return {true, 0};
  return {true, ConvertRuleScore(score_)};
}

RuleResult CCommentLineRule::Evaluate(const std::shared_ptr<CAnalysisItem>& a,
                                      const std::shared_ptr<CAnalysisItem>& b) {
  if (!a || !b) return {false, 0};
  const std::wstring full = GetItemText(a);
  const size_t start = full.find_first_not_of(L"\t\n\v\f\r ");
  const std::wstring text = start == std::wstring::npos ? std::wstring() : full.substr(start);
  // The length test also guarantees that text[0] and substr(1) below are valid.
  if (text.size() < 10) return {false, 0};
  const bool slashes = text.compare(0, 2, L"//") == 0;
  const bool percent = text[0] == L'%';
  if (!slashes && !percent) return {false, 0};
  if (percent && IsNumberText(text.substr(1))) return {false, 0};
  for (wchar_t c : GetItemText(b)) {
    // The unsigned cast keeps a negative wchar_t from passing as a small value. An empty b has no
    // character to reject, so the rule applies.
    if (static_cast<uint32_t>(c) >= 127) return {false, 0};
  }
  return {true, 0};
}

RuleResult CLeaderLineRule::Evaluate(const std::shared_ptr<CAnalysisItem>& a, const std::shared_ptr<CAnalysisItem>& b) {
  const CLineItem* la = AsLineItem(a);
  const CLineItem* lb = AsLineItem(b);
  if (!a || !b) return {true, 0};
  if ((la != nullptr && la->kind == kLeaderLine) || (lb != nullptr && lb->kind == kLeaderLine)) return {true, 100};
  return {true, 0};
}

}  // namespace textedit::analysis
