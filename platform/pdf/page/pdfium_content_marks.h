#pragma once

// CPdfiumContentMarks: the marked-content sequences a page object lies
// in, outermost first, shared between objects and copied on write. Each
// item has a tag and a parameter: none (BMC), a property list named in the
// resources, a dictionary written in the content, or a bare MCID.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/pdf/base/pdfium_byte_string.h"
#include "platform/pdf/page/pdfium_shared_state.h"

class CPdfiumDictionary;

// Parameter kinds, with the platform's numbers.
enum class PdfiumMarkParamKind : int {
  kNone = 0,
  kPropertiesResource = 1,
  kDirectDictionary = 2,
  kMCID = 3,
};

class CPdfiumContentMarkItem {
 public:
  explicit CPdfiumContentMarkItem(CPdfiumByteString tag) : tag_(std::move(tag)) {}

  const CPdfiumByteString& GetTag() const { return tag_; }
  PdfiumMarkParamKind GetParamKind() const { return kind_; }
  // The property dictionary: the resource's (not owned) or the item's own
  // copy; null for the other kinds.
  const CPdfiumDictionary* GetParam() const;
  // The resource name of a property-list parameter.
  const CPdfiumByteString& GetPropertyName() const { return propertyName_; }
  // The marked-content identifier: the MCID item's, or the MCID entry of
  // the dictionary; -1 when none.
  int32_t GetMarkedContentID() const;

  void SetPropertiesResource(const CPdfiumDictionary* dict, CPdfiumByteString name);
  // Keeps a copy of `dict`.
  void SetDirectDictionary(const CPdfiumDictionary& dict);
  void SetMarkedContentID(int32_t mcid);

  // Same tag, kind and parameter (the same resource dictionary, equal
  // direct dictionaries, the same identifier).
  bool IsSame(const CPdfiumContentMarkItem& other) const;

 private:
  CPdfiumByteString tag_;
  PdfiumMarkParamKind kind_ = PdfiumMarkParamKind::kNone;
  const CPdfiumDictionary* resource_ = nullptr;
  CPdfiumByteString propertyName_;
  // Shared between copies of the item; never changed once set.
  std::shared_ptr<const CPdfiumDictionary> direct_;
  int32_t mcid_ = -1;
};

using CPdfiumContentMarkList = std::vector<CPdfiumContentMarkItem>;

class CPdfiumContentMarks : public CPdfiumSharedState<CPdfiumContentMarkList> {
 public:
  size_t CountItems() const { return HasRef() ? GetObject()->size() : 0; }
  // The item at `index` (below CountItems()).
  const CPdfiumContentMarkItem& GetItem(size_t index) const { return (*GetObject())[index]; }
  // Copy-on-write: appends an item; removes the last one.
  void AddItem(CPdfiumContentMarkItem item) { GetWritable()->push_back(std::move(item)); }
  void RemoveLastItem();
  // The MCID of the innermost item that has one; -1 when none does.
  int32_t GetMarkedContentID() const;
};
