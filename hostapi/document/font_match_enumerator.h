#pragma once

// CFontMatchEnumerator: the two-way cursor over a CFontMatchList. It holds
// a reference to its list; its private id hands out the address of its
// position, through which another cursor compares with it or takes it.

#include <cstddef>

#include "api/pdf_ref_counted.h"
#include "api/public/pdf_list.h"

class CFontMatchList;

inline constexpr PdfInterfaceId kPdfFontMatchEnumeratorId = {
    0x81BFAD92, 0xB34B, 0x4698, {0x81, 0xFE, 0xD8, 0x03, 0x65, 0xE4, 0x88, 0xFD}};

class CFontMatchEnumerator final : public CPdfRefCounted<IPdfListIterator> {
 public:
  struct Position {
    bool started = false;
    size_t current = 0;  // index of the run; the run count past the end
    const CFontMatchList* owner = nullptr;
  };

  // A cursor on `list` (which gets a reference) at `position`.
  CFontMatchEnumerator(CFontMatchList* list, const Position& position);

  bool QueryInterface(const PdfInterfaceId& id, void** out) override;
  bool MoveNext() override;
  bool MovePrevious() override;
  // A new IPdfFontMatch over the current run (as a list item); 0 with
  // 0x80131509 when the cursor stands on none, 0x8007000e when out of
  // memory.
  uint64_t GetCurrent() override;
  bool IsSamePosition(IPdfListIterator* other) override;
  // False for a cursor of another list or of another kind.
  bool SetPosition(IPdfListIterator* other) override;
  IPdfListIterator* Clone() override;

 private:
  ~CFontMatchEnumerator() override;

  size_t End() const;
  static const Position* PositionOf(IPdfListIterator* other);

  CFontMatchList* list_;
  Position position_;
};
