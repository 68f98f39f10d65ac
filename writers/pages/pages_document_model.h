#pragma once

// CPagesDocumentModel: the per-document state the Pages parts and
// builders share: the page index, the style and picture counters, the
// package folder (ending in "/") and the current property records.

#include <cstdint>
#include <string>

#include "writers/pages/pages_records.h"

namespace pages {

class CPagesDocumentModel {
 public:
  CPagesDocumentModel() = default;
  // Counters, flags and page index to 0, folder cleared, fresh records.
  void Reset() { *this = CPagesDocumentModel(); }

  uint32_t pageIndex = 0;
  int32_t shapeStyleCounter = 0;
  int32_t imageStyleCounter = 0;
  int32_t textBoxStyleCounter = 0;
  uint32_t pictureCounter = 0;
  int32_t paragraphStyleCounter = 0;
  int32_t characterStyleCounter = 0;
  int32_t borderStyleCounter = 0;
  int32_t cellStyleCounter = 0;
  int32_t tableCounter = 0;
  std::wstring packageFolder;
  uint8_t textBoxFlag = 0;
  PagesParagraphProperties paragraph;
  PagesCharacterProperties character;
  PagesGraphicProperties graphic;
  PagesPageSize pageSize;
  PagesDrawableGeometry geometry;
};

}  // namespace pages
