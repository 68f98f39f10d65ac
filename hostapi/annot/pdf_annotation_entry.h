#pragma once

// CPdfAnnotationEntry: a position in a page's annotation list: the list
// and a stored index (-1 head, count tail) that moves between top-level
// annotations only.

#include <cstdint>

#include "api/pdf_ref_counted.h"
#include "api/public/pdf_page_annotations.h"

class CAnnotHandle;
class CEngineDocument;
class CPageAnnotList;

// True for an annotation that is no pop-up, no widget and no reply.
bool IsTopLevelAnnot(const CAnnotHandle* handle);

class CPdfAnnotationEntry final : public CPdfRefCounted<IPdfAnnotationEntry> {
 public:
  CPdfAnnotationEntry(CEngineDocument* document, CPageAnnotList* list, int32_t index)
      : document_(document), list_(list), index_(index) {}

  bool QueryInterface(const PdfInterfaceId& id, void** out) override;
  bool MoveNext() override;
  bool MovePrevious() override;
  IPdfComment* GetComment() override;
  bool IsEqual(IPdfAnnotationEntry* other) override;
  bool Assign(IPdfAnnotationEntry* other) override;
  IPdfAnnotationEntry* Clone() override;

 private:
  ~CPdfAnnotationEntry() override = default;
  bool Enter() const;

  CEngineDocument* document_;
  CPageAnnotList* list_;
  int32_t index_;
};

// A new position; null with 0x8007000e when it cannot be allocated.
IPdfAnnotationEntry* NewAnnotationEntry(CEngineDocument* document, CPageAnnotList* list, int32_t index);

// The index of a position argument; -1 (head) for one that does not answer.
int32_t EntryIndexOf(IPdfAnnotationEntry* position);
