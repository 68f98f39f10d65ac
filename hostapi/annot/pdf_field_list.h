#pragma once

// CPdfFieldList: a read-only list of field objects (one reference each),
// and its enumerator, which refers into the list and is valid while the
// list lives. Both answer the list id; an enumerator answering it hands
// out its position, through which IsSamePosition and SetPosition read
// another enumerator of the library.

#include <cstdint>
#include <vector>

#include "api/pdf_ref_counted.h"
#include "api/public/pdf_form.h"

class CPdfFieldList final : public CPdfRefCounted<IPdfFieldList> {
 public:
  // Takes over one reference on each element.
  explicit CPdfFieldList(std::vector<IPdfField*> fields) : fields_(std::move(fields)) {}

  bool QueryInterface(const PdfInterfaceId& id, void** out) override;
  bool IsEmpty() override { return fields_.empty(); }
  IPdfFieldEnumerator* CreateEnumerator() override { return MakeEnumerator(false); }
  IPdfFieldEnumerator* CreateEnumeratorAtEnd() override { return MakeEnumerator(true); }
  uint64_t GetCount() override { return fields_.size(); }

  const std::vector<IPdfField*>& Fields() const { return fields_; }

 private:
  ~CPdfFieldList() override;
  IPdfFieldEnumerator* MakeEnumerator(bool atEnd);

  std::vector<IPdfField*> fields_;
};

// Where an enumerator stands: not started, or at an index from 0 to the
// element count (the end).
struct FieldListPosition {
  const CPdfFieldList* list = nullptr;
  bool started = false;
  size_t index = 0;
};

class CPdfFieldEnumerator final : public CPdfRefCounted<IPdfFieldEnumerator> {
 public:
  explicit CPdfFieldEnumerator(const FieldListPosition& position) : position_(position) {}

  bool QueryInterface(const PdfInterfaceId& id, void** out) override;
  bool MoveNext() override;
  bool MovePrevious() override;
  IPdfField* GetCurrent() override;
  bool IsSamePosition(IPdfFieldEnumerator* other) override;
  bool SetPosition(IPdfFieldEnumerator* other) override;
  IPdfFieldEnumerator* Clone() override;

 private:
  ~CPdfFieldEnumerator() override = default;

  FieldListPosition position_;
};

// The list id both answer.
inline constexpr PdfInterfaceId kPdfFieldListId = {
    0xB27FA46B, 0x86A2, 0x4D8D, {0x97, 0x44, 0x3B, 0x9E, 0x7C, 0xA1, 0x05, 0x80}};
