#pragma once

// CTextEnumerator<Traits>: the enumerator of a text-model collection kept as
// a contiguous array (engine pointers, records or values). The classes of
// the collections differ only in their traits:
//
//   struct Traits {
//     using Element = ...;                 // the stored element
//     using Owner = ...;                   // what giving out needs besides
//                                          // the element (a pointer; void*
//                                          // when nothing)
//     static constexpr PdfInterfaceId kId = {...};  // the class's own id
//     // Writes the element to *out (a new object, or a copy); answers
//     // false and writes null or a zeroed record when it cannot.
//     static bool Write(const Element& element, Owner owner, void* out);
//     static void WriteNone(void* out);    // null, or a zeroed record
//   };
//
// Enumerators recognise each other through kId only, so positions pass
// between enumerators of one class. An enumerator over the page model's own
// arrays carries a model stamp: once the model has been edited it refuses
// every step with 0x80131509, since the array may have moved.

#include <new>
#include <optional>

#include "api/last_error.h"
#include "api/pdf_ref_counted.h"
#include "api/public/pdf_error_code.h"
#include "api/public/pdf_text_enumerator.h"
#include "hostapi/text/model_stamp.h"

template <class Traits>
class CTextEnumerator final : public CPdfRefCounted<IPdfTextEnumerator> {
 public:
  using Element = typename Traits::Element;
  using Owner = typename Traits::Owner;

  // A forward enumerator (before the start) or a reverse one (on the end)
  // over [begin, end); null when memory runs out, without an error code.
  // With a stamp the enumerator follows the model's edits.
  static IPdfTextEnumerator* Create(const Element* begin, const Element* end, Owner owner, bool reverse,
                                    std::optional<CModelStamp> stamp = std::nullopt) {
    auto* enumerator = new (std::nothrow) CTextEnumerator();
    if (!enumerator) return nullptr;
    enumerator->begin_ = begin;
    enumerator->end_ = end;
    enumerator->current_ = end;
    enumerator->positioned_ = reverse;
    enumerator->owner_ = owner;
    enumerator->stamp_ = std::move(stamp);
    return enumerator;
  }

  // The class's own id, also with a null out-pointer (then nothing is
  // written): the address of the current place.
  bool QueryInterface(const PdfInterfaceId& id, void** out) override {
    if (!(id == Traits::kId)) return false;
    if (out) *out = const_cast<const Element**>(&current_);
    return true;
  }

  bool MoveNext() override {
    if (Stale()) return false;
    if (!positioned_) {
      current_ = begin_;
      positioned_ = true;
      return begin_ != end_;
    }
    if (current_ == end_) return false;
    ++current_;
    return current_ != end_;
  }

  bool MovePrevious() override {
    if (Stale() || !positioned_) return false;
    if (current_ != begin_) {
      --current_;
      return true;
    }
    current_ = end_;
    positioned_ = false;
    return false;
  }

  bool GetCurrent(void* element) override {
    if (!element) return false;
    if (Stale() || !positioned_ || current_ == end_) {
      Traits::WriteNone(element);
      return false;
    }
    return Traits::Write(*current_, owner_, element);
  }

  bool IsSamePosition(IPdfTextEnumerator* other) override {
    const Element* place = nullptr;
    return PlaceOf(other, &place) && place == current_;
  }

  bool SetPosition(IPdfTextEnumerator* other) override {
    const Element* place = nullptr;
    // A place outside this enumerator's own range (another collection of
    // the same class) is refused: stepping from it would leave the array.
    if (!PlaceOf(other, &place) || place < begin_ || place > end_) return false;
    current_ = place;
    return true;
  }

  IPdfTextEnumerator* Clone() override {
    auto* copy = new (std::nothrow) CTextEnumerator();
    if (!copy) return nullptr;
    copy->begin_ = begin_;
    copy->end_ = end_;
    copy->current_ = current_;
    copy->positioned_ = positioned_;
    copy->owner_ = owner_;
    copy->stamp_ = stamp_;
    return copy;
  }

 private:
  CTextEnumerator() = default;
  ~CTextEnumerator() override = default;

  bool Stale() const {
    if (!stamp_ || stamp_->IsCurrent()) return false;
    SetPdfLastError(PdfErrorCode::kInvalidOperation);
    return true;
  }

  static bool PlaceOf(IPdfTextEnumerator* other, const Element** place) {
    void* field = nullptr;
    if (!other || !other->QueryInterface(Traits::kId, &field) || !field) return false;
    *place = *static_cast<const Element**>(field);
    return true;
  }

  const Element* begin_ = nullptr;
  const Element* end_ = nullptr;
  const Element* current_ = nullptr;
  bool positioned_ = false;
  Owner owner_{};
  std::optional<CModelStamp> stamp_;
};
