#pragma once

// CPdfPageAnnotations: a page's annotation list as a host sees it (page
// slot 27): positions, creation of the 23 kinds, insertion of comments
// (moved or copied, or rebuilt from bytes) and removal. Borrows the
// document and the page's engine list.

#include <cstdint>

#include "api/pdf_ref_counted.h"
#include "api/public/pdf_page_annotations.h"

class CAnnotHandle;
class CEngineDocument;
class CPageAnnotList;

class CPdfPageAnnotations final : public CPdfRefCounted<IPdfPageAnnotations> {
 public:
  CPdfPageAnnotations(CEngineDocument* document, CPageAnnotList* list) : document_(document), list_(list) {}

  bool IsEmpty() override;
  IPdfAnnotationEntry* GetHead() override;
  IPdfAnnotationEntry* GetTail() override;
  IPdfAnnotationEntry* CreateAnnotation(int32_t kind) override;
  IPdfAnnotationEntry* InsertComment(IPdfComment* comment, bool copy) override;
  IPdfAnnotationEntry* InsertCommentAt(IPdfAnnotationEntry* position, IPdfComment* comment, bool copy) override;
  bool Remove(IPdfAnnotationEntry* position) override;
  bool RemoveAll() override;
  IPdfAnnotationEntry* InsertSerialized(IPdfAnnotationEntry* position, IPdfBuffer* bytes) override;

 private:
  ~CPdfPageAnnotations() override = default;
  bool Enter() const;
  IPdfAnnotationEntry* Insert(int32_t index, IPdfComment* comment, bool copy);

  CEngineDocument* document_;
  CPageAnnotList* list_;
};

// The page's list object; null with 0x80131501 without a document or list,
// 0x8007000e when it cannot be allocated.
IPdfPageAnnotations* NewPageAnnotations(CEngineDocument* document, CPageAnnotList* list);

class IPdfObjectCollection;

// Every annotation of the page as a public object, in the page's order
// (WrapAnnotation; those it gives no object for are skipped); null with
// 0x80131501 without a document or list.
IPdfObjectCollection* NewPageAnnotationCollection(CEngineDocument* document, CPageAnnotList* list);
