#pragma once

// CInstalledFontCatalog: the process-wide catalogue of the installed font
// families, built on first use from the PostScript names on offer (the
// installed faces and the macOS faces their stand-ins serve), grouped by
// family, every item filed under key 6. Library stop empties it; the next
// use builds it again. A conversion that will name its words' fonts asks
// for it ahead (`BuildAhead`), so that reading fontconfig's configuration
// and the installed faces runs beside the document's load instead of
// inside its first page.

#include <cstdint>
#include <map>
#include <memory>
#include <thread>

#include "fonts/font_catalog_item.h"

class CInstalledFontCatalog {
 public:
  // The catalogue, built first unless `noBuild`.
  static CInstalledFontCatalog* Get(bool noBuild = false);

  // Fills an empty catalogue; does nothing when it holds a key. Builds
  // once under a process-wide lock. True.
  bool Build();
  // Starts filling an empty catalogue on a thread of its own and returns
  // at once; a use meanwhile waits for that build (the same catalogue a
  // build on the caller's thread gives). Does nothing when the catalogue
  // holds a key or a build ahead is running.
  void BuildAhead();
  // Waits for a build ahead, if one was started. Whoever starts one waits
  // for it before it ends, so that no build runs while the process exits.
  void WaitForBuildAhead();
  // Waits for a build ahead, then removes every item and key.
  void Release();
  // The items of every key that shares a bit with the mask, each once, in
  // catalogue order (creation kind, then name).
  CatalogItemSet CollectItems(uint32_t mask) const;
  // Whether the catalogue holds no item.
  bool IsEmpty() const { return items_.empty(); }

 private:
  CInstalledFontCatalog() = default;
  ~CInstalledFontCatalog();
  // Whether the catalogue holds an item, under the build's lock.
  bool Holds() const;

  std::map<uint32_t, CatalogItemSet> items_;
  std::thread ahead_;
};
