/*
 * Turns list items into Word list definitions, deciding for each item whether it joins a list
 * defined earlier or opens a new one. A new list gets its preset levels first, then the item's own
 * formatting on level 0, then the instance that paragraphs point to. Two maps, keyed by the
 * instance id, remember what later items are compared with. A numbered list's entry moves on with
 * each item that joins, so items have to be added in reading order.
 */
#include "writers/docx/docx_numbering_part.h"

#include "layout/model/list_number_format.h"
#include "writers/docx/wml/abstract_num.h"
#include "writers/docx/wml/ind.h"
#include "writers/docx/wml/lvl.h"
#include "writers/docx/wml/num.h"
#include "writers/docx/wml/numbering.h"
#include "writers/docx/wml/paragraph_properties.h"
#include "writers/docx/wml/run_properties.h"

namespace {

constexpr int32_t kLevels = 9;
constexpr int32_t kLevelIndent = 420;
constexpr uint32_t kHybridMultilevel = 0;
constexpr uint32_t kJustifyLeft = 4;
constexpr uint32_t kSuffixNothing = 0;
constexpr uint32_t kHintDefault = 1;
constexpr wchar_t kBullet[] = L"\u2022";

}  // namespace

CDocxNumberingPart::CDocxNumberingPart()
    : COpcPart(L"/word/", L"numbering.xml"),
      root_(std::make_shared<wml::CNumbering>(GetDocument())) {
  CXmlNode(GetDocument(), GetDocument()->GetNode()).AppendChild(root_->GetNode());
}

std::shared_ptr<wml::CLvl> CDocxNumberingPart::AddDefaultLevels(wml::CAbstractNum& list) {
  list.AddMultiLevelType(kHybridMultilevel);
  std::shared_ptr<wml::CLvl> first;
  for (int32_t i = 0; i < kLevels; ++i) {
    auto level = AddDefaultLevel(list, i);
    if (i == 0) first = level;
  }
  return first;
}

std::shared_ptr<wml::CLvl> CDocxNumberingPart::AddDefaultLevel(wml::CAbstractNum& list, int32_t i) {
  auto level = list.AddLvl(i);
  if (!level) return nullptr;
  level->AddStart(1);
  level->AddNumFmt(i == 0 ? "decimal" : "bullet");
  level->AddLvlText(i == 0 ? std::wstring_view(L"%1.") : std::wstring_view(kBullet));
  level->AddLvlJc(kJustifyLeft);
  if (i == 0) {
    level->AddSuff(kSuffixNothing);
  } else if (auto ind = level->AddPPr()->AddInd()) {
    // Each level steps in by one more kLevelIndent: level 1 gets 840, level 8 gets 3780, both
    // hanging 420.
    ind->SetLeft(kLevelIndent * (i + 1));
    ind->SetHanging(kLevelIndent);
  }
  return level;
}

void CDocxNumberingPart::ApplyLevelSpacing(wml::CLvl& level, int32_t suffixKind, int32_t spacing,
                                           int32_t scale) {
  level.AddSuff(static_cast<uint32_t>(suffixKind));
  auto rPr = level.AddRPr();
  if (!rPr) return;
  rPr->AddSpacing(spacing);
  if (scale > 0) rPr->AddW(scale);
}

void CDocxNumberingPart::ApplyLevelFonts(wml::CLvl& level, const std::wstring& font) {
  // ApplyLevelSpacing runs first in FitLevelRun and adds run properties; reusing them keeps
  // spacing, fonts and size together.
  auto rPr = level.GetRPr();
  if (!rPr) rPr = level.AddRPr();
  if (!rPr) return;
  rPr->SetRFontsAscii(font);
  rPr->SetRFontsCs(font);
  rPr->SetRFontsHAnsi(font);
  rPr->SetRFontsEastAsia(font);
  rPr->SetRFontsHint(kHintDefault);
}

template <class Info>
void CDocxNumberingPart::FitLevelRun(wml::CLvl& level, const Info& info) {
  ApplyLevelSpacing(level, info.suffixKind, info.characterSpacing, info.characterScale);
  ApplyLevelFonts(level, info.fontName);
  if (auto rPr = level.GetRPr()) rPr->AddSz(info.fontSize);
}

// A definition and its instance carry separate ids. Paragraphs need the instance's, so that one is
// returned, not list.GetId().
uint32_t CDocxNumberingPart::AddInstance(const wml::CAbstractNum& list) {
  auto instance = root_->AddNum();
  if (!instance) return 0;
  instance->AddAbstractNumId(list.GetId());
  return static_cast<uint32_t>(instance->GetId());
}

uint32_t CDocxNumberingPart::AddNumberedList(const NumberedListInfo& info) {
  if (!root_ || !root_->GetNode()) return 0;
  for (auto& [id, list] : numberedLists_) {
    // A list whose last item was 3 accepts only item 4, and its entry then reads 4; a second 4
    // opens a new list. Size, scale and character spacing are not compared, so an item differing
    // only there joins. The sum is taken in 64 bits because adding 1 to the largest int32_t would
    // overflow.
    if (list.numberFormat == info.numberFormat && list.startValue == info.startValue &&
        list.fontName == info.fontName && list.textBefore == info.textBefore &&
        list.suffixKind == info.suffixKind && list.textAfter == info.textAfter &&
        static_cast<int64_t>(list.itemNumber) + 1 == info.itemNumber) {
      list.itemNumber = info.itemNumber;
      return id;
    }
  }
  auto list = root_->AddAbstractNum();
  if (!list) return 0;
  // Item 5 of a list that starts at 1 opens the new list at 5; item 1 with a start value of 3
  // opens it at 3.
  if (auto level = AddDefaultLevels(*list)) {
    // The list's first paragraph prints its own number: an item that could
    // not go on in the list before it (another font, another marker) opens
    // one that starts where it stands, not at its source list's start.
    level->AddStart(info.itemNumber > info.startValue ? info.itemNumber : info.startValue);
    level->AddNumFmt(ListNumberFormatName(info.numberFormat));
    // Word replaces %1 with the number of the first level: "(" before and ")" after show item 2 as
    // "(2)".
    level->AddLvlText(info.textBefore + L"%1" + info.textAfter);
    FitLevelRun(*level, info);
  }
  uint32_t id = AddInstance(*list);
  numberedLists_[id] = info;
  return id;
}

uint32_t CDocxNumberingPart::AddBulletList(const BulletListInfo& info) {
  if (!root_ || !root_->GetNode()) return 0;
  // Bullets have no sequence to follow, so an entry stays as first stored and any later item with
  // the same look matches it.
  for (const auto& [id, list] : bulletLists_) {
    if (list.fontName == info.fontName && list.bulletText == info.bulletText &&
        list.suffixKind == info.suffixKind) {
      return id;
    }
  }
  auto list = root_->AddAbstractNum();
  if (!list) return 0;
  if (auto level = AddDefaultLevels(*list)) {
    level->AddNumFmt("bullet");
    level->AddLvlText(std::wstring_view(info.bulletText));
    FitLevelRun(*level, info);
  }
  uint32_t id = AddInstance(*list);
  bulletLists_[id] = info;
  return id;
}
