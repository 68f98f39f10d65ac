#include "platform/pdf/document/pdfium_link_list.h"

#include "platform/pdf/document/pdfium_dest.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_dictionary.h"

CPdfiumRect CPdfiumLink::GetRect() const {
  CPdfiumRect rect = dict_ ? dict_->GetRectFor("Rect") : CPdfiumRect();
  rect.Normalize();
  return rect;
}

CPdfiumArray* CPdfiumLink::GetDest(CPdfiumDocument* document) const {
  if (!dict_) return nullptr;
  if (CPdfiumArray* dest = CPdfiumDest::Resolve(document, dict_->GetObjectFor("Dest"))) return dest;
  return GetAction().GetDest(document);
}

CPdfiumAction CPdfiumLink::GetAction() const { return CPdfiumAction(dict_ ? dict_->GetDictFor("A") : nullptr); }

const std::vector<CPdfiumLink>& CPdfiumLinkList::GetPageLinks(CPdfiumDictionary* page) {
  auto [it, added] = pages_.try_emplace(page);
  if (!added || !page) return it->second;
  const CPdfiumArray* annots = page->GetArrayFor("Annots");
  for (size_t i = 0; annots && i < annots->GetCount(); ++i) {
    CPdfiumDictionary* annot = annots->GetDictAt(i);
    if (annot && annot->GetNameFor("Subtype") == "Link") it->second.emplace_back(annot);
  }
  return it->second;
}

CPdfiumLink CPdfiumLinkList::GetLinkAtPoint(CPdfiumDictionary* page, float x, float y, int* zOrder) {
  const std::vector<CPdfiumLink>& links = GetPageLinks(page);
  for (size_t i = links.size(); i-- > 0;) {
    const CPdfiumRect rect = links[i].GetRect();
    if (x >= rect.left && x <= rect.right && y >= rect.bottom && y <= rect.top) {
      if (zOrder) *zOrder = static_cast<int>(i);
      return links[i];
    }
  }
  if (zOrder) *zOrder = -1;
  return CPdfiumLink();
}
