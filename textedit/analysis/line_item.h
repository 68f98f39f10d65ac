#pragma once

// A line item: one text line of a block, made by the first analysis stage
// from the pieces that lie on the line, later given its run elements. The
// field accessors are free functions below.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/pdf/base/pdfium_rect.h"
#include "textedit/analysis/analysis_item.h"
#include "textedit/analysis/text_piece.h"

struct CListPrefixMatch;

namespace textedit::analysis {

class CRunElement;

// Item kinds.
enum ItemKind : int32_t {
  kPlainLine = 0,
  kListLine = 1,        // bullet line, line of a run sharing its opening, label line
  kNumberedItem = 2,
  kLeaderLine = 3,
  kSeparatedCell = 4,   // a short cell of a widely spaced row
  kBareNumber = 5,
  kEdgeItem = 6,        // a cell on one of the block's edge lines
};

// The list format of an item that is no list item ("none").
inline constexpr int32_t kNoListFormat = 48;

class CLineItem : public CAnalysisItem {
 public:
  int32_t GetItemType() const override { return itemType; }
  // Content order: the first run element (or first piece); for a list line
  // the second one, which follows the marker.
  int32_t GetOrderKey() const override;
  CPdfiumRect GetRect() const override { return bounds; }
  void SetLineGroup(const std::shared_ptr<CLineGroup>&) override {}
  std::shared_ptr<CLineGroup> GetLineGroup() const override { return {}; }

  std::vector<std::shared_ptr<CRunElement>> runs;
  CPdfiumRect bounds;
  float lineMetrics[2] = {0.0f, 0.0f};
  int32_t kind = kPlainLine;
  TextStyle textStyle;
  bool isNumber = false;
  std::wstring text;
  bool inListRun = false;
  std::vector<std::shared_ptr<CTextPiece>> pieces;
  int32_t listFormat = kNoListFormat;
  int32_t itemType = 0;
  std::wstring markerText;
  std::wstring numberText;
  std::shared_ptr<CListPrefixMatch> numberingMatch;
  std::shared_ptr<CTextPiece> leftmostPiece;
  std::shared_ptr<CTextPiece> rightmostPiece;
  int32_t charTotal = 0;
};

int32_t GetItemKind(const CLineItem& item);
void SetItemKind(CLineItem* item, int32_t kind);
void SetItemType(CLineItem* item, int32_t type);
const TextStyle& GetItemTextStyle(const CLineItem& item);
void SetItemTextStyle(CLineItem* item, const TextStyle& style);
int32_t GetItemListFormat(const CLineItem& item);
void SetItemListFormat(CLineItem* item, int32_t format);
const std::wstring& GetItemMarkerText(const CLineItem& item);
const std::wstring& GetItemNumberText(const CLineItem& item);
// Copies one text into both the marker and the number text (bullet lines).
void SetItemMarkerTexts(CLineItem* item, const std::wstring& text);
std::shared_ptr<CListPrefixMatch> GetItemNumberingMatch(const CLineItem& item);
// Stores the match; a set match also gives the marker text (prefix, number,
// suffix) and the number text.
void SetItemNumberingMatch(CLineItem* item, const std::shared_ptr<CListPrefixMatch>& match);
bool IsItemNumber(const CLineItem& item);
// is-number flag := IsNumberText of the item's text.
void UpdateItemNumberFlag(CLineItem* item);
bool IsInListRun(const CLineItem& item);
void SetInListRun(CLineItem* item, bool inRun);
int32_t GetItemCharTotal(const CLineItem& item);
// The sum of the pieces' character counts.
int32_t SumPieceCharCounts(const CLineItem& item);
std::shared_ptr<CTextPiece> GetLeftmostPiece(const CLineItem& item);
std::shared_ptr<CTextPiece> GetRightmostPiece(const CLineItem& item);

// The line item behind an analysis item, null for a wrapper.
CLineItem* AsLineItem(const std::shared_ptr<CAnalysisItem>& item);

}  // namespace textedit::analysis
