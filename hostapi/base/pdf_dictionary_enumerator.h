#pragma once

// CPdfDictionaryEnumerator: a cursor over a platform dictionary's entries
// in storage order (not started, running, finished). Its private id hands
// out the address of its position record, through which another cursor of
// the library compares with it or takes its place.

#include <cstddef>

#include "api/pdf_ref_counted.h"
#include "api/public/pdf_dictionary.h"

class CPdfiumDictionary;

class CPdfDictionaryEnumerator final : public CPdfRefCounted<IPdfDictionaryEnumerator> {
 public:
  enum State : int { kRunning = 0, kNotStarted = 1, kFinished = 2 };

  // Where a cursor stands: its dictionary, its state and the storage
  // position of the entry after the current one.
  struct Position {
    CPdfiumDictionary* dictionary = nullptr;
    State state = kNotStarted;
    size_t next = 0;
  };

  explicit CPdfDictionaryEnumerator(CPdfiumDictionary* dictionary) { position_.dictionary = dictionary; }
  explicit CPdfDictionaryEnumerator(const Position& position) : position_(position) {}

  bool QueryInterface(const PdfInterfaceId& id, void** out) override;
  bool MoveNext() override;
  uint32_t GetCurrent(IPdfByteString** name, PdfValue* value) override;
  bool IsSamePosition(IPdfDictionaryEnumerator* other) override;
  bool SetPosition(IPdfDictionaryEnumerator* other) override;
  IPdfDictionaryEnumerator* Clone() override;

 private:
  ~CPdfDictionaryEnumerator() override = default;
  // The storage position of the current entry; false when there is none
  // (not started, or the dictionary shrank below it).
  bool CurrentAt(size_t* at) const;

  Position position_;
};
