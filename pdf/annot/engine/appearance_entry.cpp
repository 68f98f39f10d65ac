#include "pdf/annot/engine/appearance_entry.h"

#include "platform/pdf/object/pdfium_object.h"

bool IAppearanceEntry::IsSame(const IAppearanceEntry* other) const {
  if (!other || other->GetKind() != GetKind()) return false;
  const CPdfiumObject* mine = GetPdfObject(nullptr);
  const CPdfiumObject* theirs = other->GetPdfObject(nullptr);
  if (!mine || !theirs) return false;
  return mine == theirs || (mine->GetObjNum() && mine->GetObjNum() == theirs->GetObjNum());
}
