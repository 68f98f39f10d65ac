#pragma once

// The collections the option and content objects hand out: lists of
// objects (text pieces), lists of 32-bit integers (dash patterns), sets of
// page numbers (a content's chosen pages) and the page index set that
// operations taking pages are given. Each family has its own private id.

#include <cstdint>
#include <set>
#include <vector>

#include "api/public/pdf_list.h"
#include "api/public/pdf_ref.h"
#include "api/public/pdf_unknown.h"
#include "hostapi/watermark/options/value_collection.h"

struct ObjectListTraits {
  static constexpr PdfInterfaceId kId = {0x3C0B5E21, 0x7A4D, 0x4E18, {0x9B, 0x61, 0x0D, 0x2F, 0x54, 0xA8, 0x11, 0x73}};
  static uint64_t ToItem(IPdfUnknown* item) {
    if (item) item->AddRef();
    return static_cast<uint64_t>(reinterpret_cast<uintptr_t>(item));
  }
  static void ReleaseItem(IPdfUnknown* item) {
    if (item) item->Release();
  }
};

struct IntegerListTraits {
  static constexpr PdfInterfaceId kId = {0x5D91C7A2, 0x13E6, 0x4B0F, {0xA4, 0x3C, 0x82, 0x6E, 0x0B, 0x95, 0xD7, 0x28}};
  static uint64_t ToItem(int32_t item) { return static_cast<uint32_t>(item); }
  static void ReleaseItem(int32_t) {}
};

struct PageNumberSetTraits {
  static constexpr PdfInterfaceId kId = {0x8E4A3F10, 0xC2B7, 0x4D59, {0x86, 0x1A, 0xE3, 0x70, 0x4C, 0x2D, 0x9F, 0x05}};
  static uint64_t ToItem(int64_t item) { return static_cast<uint64_t>(item); }
  static void ReleaseItem(int64_t) {}
};

struct PageIndexSetTraits {
  static constexpr PdfInterfaceId kId = {0xB7260D4E, 0x5F83, 0x4A21, {0xBD, 0x0E, 0x47, 0x19, 0xC6, 0x8A, 0x33, 0xE2}};
  static uint64_t ToItem(int64_t item) { return static_cast<uint64_t>(item); }
  static void ReleaseItem(int64_t) {}
};

// Items hold one reference each, released last to first.
using CObjectList = CValueCollection<std::vector<IPdfUnknown*>, ObjectListTraits>;
using CIntegerList = CValueCollection<std::vector<int32_t>, IntegerListTraits>;
using CPageNumberSet = CValueCollection<std::set<int64_t>, PageNumberSetTraits>;
using CPageIndexSet = CValueCollection<std::set<int64_t>, PageIndexSetTraits>;

// New collections (reference count 1); null when memory runs out.
CObjectList* NewObjectList();
CIntegerList* NewIntegerList();
CPageNumberSet* NewPageNumberSet();
CPageIndexSet* NewPageIndexSet(const std::set<int64_t>& pages);

// Calls `visit` with each item `list` enumerates, in order; false when the
// list hands out no cursor.
template <class Visit>
bool ForEachListItem(IPdfList* list, Visit visit) {
  PdfRef<IPdfListIterator> cursor(list ? list->GetEnumerator() : nullptr);
  if (!cursor) return false;
  while (cursor->MoveNext()) visit(cursor->GetCurrent());
  return true;
}
