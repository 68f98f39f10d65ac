#pragma once

// COrderedCursorEnumerator: the walking slots of a text enumerator over an
// ordered container it does not own. A forward enumerator starts before
// the first element, a reverse one on the end; MoveNext from before the
// start goes to the first element, MovePrevious from the first goes back
// before the start. The private id `Id` hands out the address of the
// place (container and position); positions compare and move only within
// the same container. The enumerator answers GetCurrent and Clone itself,
// and may refuse to walk (Walkable) once what it lists is out of date.

#include "api/pdf_ref_counted.h"
#include "api/public/pdf_text_enumerator.h"

template <class Container, class Iterator, const PdfInterfaceId& Id>
class COrderedCursorEnumerator : public CPdfRefCounted<IPdfTextEnumerator> {
 public:
  // QueryInterface answers only the private id.
  bool QueryInterface(const PdfInterfaceId& id, void** out) override {
    if (!(id == Id)) return false;
    if (out) *out = &place_;
    return true;
  }
  bool MoveNext() override {
    if (!Walkable()) return false;
    Container& items = *place_.container;
    if (!positioned_) {
      place_.current = items.begin();
      positioned_ = true;
      return place_.current != items.end();
    }
    if (place_.current == items.end()) return false;
    ++place_.current;
    return place_.current != items.end();
  }
  bool MovePrevious() override {
    if (!Walkable() || !positioned_) return false;
    Container& items = *place_.container;
    if (place_.current != items.begin()) {
      --place_.current;
      return true;
    }
    place_.current = items.end();
    positioned_ = false;
    return false;
  }
  bool IsSamePosition(IPdfTextEnumerator* other) override {
    const Place* place = PlaceOf(other);
    return place && place->container == place_.container && place->current == place_.current;
  }
  // False for a position in another container, which cannot be walked
  // from here.
  bool SetPosition(IPdfTextEnumerator* other) override {
    const Place* place = PlaceOf(other);
    if (!place || place->container != place_.container) return false;
    place_.current = place->current;
    return true;
  }

 protected:
  // What the private id hands out.
  struct Place {
    Container* container = nullptr;
    Iterator current{};
  };

  ~COrderedCursorEnumerator() override = default;

  // Starts over `container`: forward before the start, reverse on the end.
  void Start(Container* container, bool reverse) {
    place_.container = container;
    place_.current = container->end();
    positioned_ = reverse;
  }
  // Takes over the place of `other`.
  void CopyPlace(const COrderedCursorEnumerator& other) {
    place_ = other.place_;
    positioned_ = other.positioned_;
  }
  // Whether the cursor stands on an element.
  bool OnElement() const { return positioned_ && place_.current != place_.container->end(); }
  // Whether the enumerator may move; true unless the derived one says.
  virtual bool Walkable() const { return true; }

  Place place_{};
  bool positioned_ = false;

 private:
  static const Place* PlaceOf(IPdfTextEnumerator* other) {
    void* field = nullptr;
    if (!other || !other->QueryInterface(Id, &field) || !field) return nullptr;
    return static_cast<const Place*>(field);
  }
};
