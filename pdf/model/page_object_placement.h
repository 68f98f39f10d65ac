#pragma once

// CPageObjectPlacement: where a page object stands and how it is drawn,
// kept so that it can be put back exactly. For a text object with
// characters that is its graphic states, position, box and character
// positions (its codes stay with the object); for any other object, or an
// empty text object (which loses its items when transformed), a whole
// copy.

#include <memory>
#include <vector>

class CPdfiumPageObject;

class CPageObjectPlacement {
 public:
  CPageObjectPlacement();
  ~CPageObjectPlacement();
  CPageObjectPlacement(CPageObjectPlacement&&) noexcept;
  CPageObjectPlacement& operator=(CPageObjectPlacement&&) noexcept;

  void Capture(const CPdfiumPageObject& object);
  // Forgets the character positions when the object's are still the
  // same (a move that left them as they were): Restore then keeps the
  // object's own.
  void DropUnchangedPositions(const CPdfiumPageObject& object);
  // Puts the captured placement back on the object; false when nothing
  // was captured.
  bool Restore(CPdfiumPageObject* object) const;
  bool IsEmpty() const { return copy_ == nullptr; }
  void Clear();

 private:
  std::unique_ptr<CPdfiumPageObject> copy_;
  bool statesOnly_ = false;
  float x_ = 0.0f;
  float y_ = 0.0f;
  float box_[4] = {0.0f, 0.0f, 0.0f, 0.0f};
  std::vector<float> positions_;
  bool keptPositions_ = false;
};
