#pragma once

// CPdfWidgetEnumerator: a place in a page's annotation list (not owned)
// that steps over the widgets of form fields, reading the list live.

#include <cstdint>

#include "api/pdf_ref_counted.h"
#include "api/public/pdf_page_widgets.h"

class CFormModel;
class CPageAnnotList;

class CPdfWidgetEnumerator final : public CPdfRefCounted<IPdfWidgetEnumerator> {
 public:
  CPdfWidgetEnumerator(CPageAnnotList* list, int32_t index, CFormModel* model)
      : list_(list), index_(index), model_(model) {}

  // True only for kPdfWidgetEnumeratorId; hands out the annotation list.
  bool QueryInterface(const PdfInterfaceId& id, void** out) override;
  bool MoveNext() override;
  bool MovePrevious() override;
  IPdfWidgetEntry* GetCurrent() override;
  bool IsSamePosition(IPdfWidgetEnumerator* other) override;
  bool SetPosition(IPdfWidgetEnumerator* other) override;
  IPdfWidgetEnumerator* Clone() override;

  CPageAnnotList* List() const { return list_; }
  int32_t Index() const { return index_; }

 private:
  ~CPdfWidgetEnumerator() override = default;
  // True when the annotation at `index` is a widget the form model knows.
  bool IsFieldWidgetAt(int32_t index) const;

  CPageAnnotList* list_;
  int32_t index_;
  CFormModel* model_;
};

// A new enumerator; null with 0x8007000e without memory.
IPdfWidgetEnumerator* NewWidgetEnumerator(CPageAnnotList* list, int32_t index, CFormModel* model);
// The library's enumerator behind `object` (no reference added); null for
// anything else.
CPdfWidgetEnumerator* GetWidgetEnumeratorImpl(IPdfUnknown* object);
