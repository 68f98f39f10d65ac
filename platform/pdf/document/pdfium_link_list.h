#pragma once

// CPdfiumLinkList: the link annotations of a document's pages, collected
// per page on first use, and CPdfiumLink, the view of one of them.

#include <cstdint>
#include <map>
#include <vector>

#include "platform/pdf/base/pdfium_rect.h"
#include "platform/pdf/document/pdfium_action.h"

class CPdfiumArray;
class CPdfiumDictionary;
class CPdfiumDocument;

class CPdfiumLink {
 public:
  explicit CPdfiumLink(CPdfiumDictionary* dict = nullptr) : dict_(dict) {}

  CPdfiumDictionary* GetDict() const { return dict_; }
  // The annotation rectangle, normalised.
  CPdfiumRect GetRect() const;
  // Dest resolved to an explicit destination, else the destination of
  // its action; null when neither gives one.
  CPdfiumArray* GetDest(CPdfiumDocument* document) const;
  // The action of A (an empty action when there is none).
  CPdfiumAction GetAction() const;

 private:
  CPdfiumDictionary* dict_;
};

class CPdfiumLinkList {
 public:
  explicit CPdfiumLinkList(CPdfiumDocument* document) : document_(document) {}

  CPdfiumDocument* GetDocument() const { return document_; }

  // The link annotations of `page` in Annots order (entries that are
  // missing or are other annotations are skipped); collected once per
  // page dictionary.
  const std::vector<CPdfiumLink>& GetPageLinks(CPdfiumDictionary* page);
  // The topmost link of `page` whose rectangle holds (x, y), with its
  // position among the page's links in *zOrder (optional); an empty link
  // and -1 when none.
  CPdfiumLink GetLinkAtPoint(CPdfiumDictionary* page, float x, float y, int* zOrder);

 private:
  CPdfiumDocument* document_;
  std::map<const CPdfiumDictionary*, std::vector<CPdfiumLink>> pages_;
};
