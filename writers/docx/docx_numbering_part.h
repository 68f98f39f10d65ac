#pragma once

// CDocxNumberingPart: "/word/numbering.xml", made when the first list
// paragraph is written. Every new list gets a w:abstractNum of nine preset
// levels, level 0 fitted to the item's formatting, and a w:num; an item
// that continues an earlier numbered list (same format, start, font, texts
// and suffix, numbered one past the list's last item) or that matches an
// earlier bullet list (same bullet, font and suffix) reuses its w:numId.

#include <cstdint>
#include <map>
#include <memory>

#include "writers/docx/docx_list_info.h"
#include "writers/ooxml/opc_part.h"

namespace wml {
class CAbstractNum;
class CLvl;
class CNumbering;
}  // namespace wml

class CDocxNumberingPart : public COpcPart {
 public:
  CDocxNumberingPart();

  // The w:numId for the item; 0 only without a root.
  uint32_t AddNumberedList(const NumberedListInfo& info);
  uint32_t AddBulletList(const BulletListInfo& info);

  std::shared_ptr<wml::CNumbering> GetRoot() const { return root_; }

 private:
  // The nine preset levels of a new list; level 0.
  std::shared_ptr<wml::CLvl> AddDefaultLevels(wml::CAbstractNum& list);
  std::shared_ptr<wml::CLvl> AddDefaultLevel(wml::CAbstractNum& list, int32_t level);
  // The suffix, spacing and scale of level 0; then its fonts.
  void ApplyLevelSpacing(wml::CLvl& level, int32_t suffixKind, int32_t spacing, int32_t scale);
  void ApplyLevelFonts(wml::CLvl& level, const std::wstring& font);
  // Both, then the size: level 0's run formatting from either list kind.
  template <class Info>
  void FitLevelRun(wml::CLvl& level, const Info& info);
  // Pairs the new list's definition with a new instance; its w:numId.
  uint32_t AddInstance(const wml::CAbstractNum& list);

  std::shared_ptr<wml::CNumbering> root_;
  std::map<uint32_t, NumberedListInfo> numberedLists_;
  std::map<uint32_t, BulletListInfo> bulletLists_;
};
