#pragma once

// CInstalledFontCatalog: the process-wide catalogue of the installed font
// families, built on first use from the PostScript names on offer (the
// installed faces and the macOS faces their stand-ins serve), grouped by
// family, every item filed under key 6. Library stop empties it; the next
// use builds it again.

#include <cstdint>
#include <map>
#include <memory>

#include "fonts/font_catalog_item.h"

class CInstalledFontCatalog {
 public:
  // The catalogue, built first unless `noBuild`.
  static CInstalledFontCatalog* Get(bool noBuild = false);

  // Fills an empty catalogue; does nothing when it holds a key. Builds
  // once under a process-wide lock. True.
  bool Build();
  // Removes every item and key.
  void Release();
  // The items of every key that shares a bit with the mask, each once, in
  // catalogue order (creation kind, then name).
  CatalogItemSet CollectItems(uint32_t mask) const;
  // Whether the catalogue holds no item.
  bool IsEmpty() const { return items_.empty(); }

 private:
  CInstalledFontCatalog() = default;

  std::map<uint32_t, CatalogItemSet> items_;
};
