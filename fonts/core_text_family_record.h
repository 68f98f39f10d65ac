#pragma once

// CCoreTextFamilyRecord: a catalogue item for one installed family, its
// faces CCoreTextFontFace descriptions. Its kind mask is resolved from its
// first face on first request; FindFace prefers the face whose PostScript
// name is the wanted one, then faces that show the text and overlap the
// wanted name or have the asked style.

#include "fonts/font_catalog_item.h"

class CCoreTextFamilyRecord final : public CFontCatalogItem {
 public:
  explicit CCoreTextFamilyRecord(std::wstring family) : CFontCatalogItem(kOutlineEither, std::move(family)) {}

  // The face whose PostScript name equals the wanted one, whatever it
  // covers. Otherwise, among the faces that show the query's text and whose
  // PostScript name overlaps the wanted one (one contains the other) or
  // whose bold and italic are the query's, the one with the longest
  // overlapping name, else the first. A wanted face without PostScript
  // name overlaps nothing: the first face of the query's style that shows
  // the text. The query's charset is not used.
  std::shared_ptr<CFontFace> FindFace(const FaceQuery& query, const std::shared_ptr<IFontInfo>& wanted) override;
  // 4 when the first face has PostScript outlines, else 2, kept once
  // known; 6 while there is no face or its font cannot be found.
  uint32_t GetKindMask() override;
};
