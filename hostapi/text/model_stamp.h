#pragma once

// CModelStamp: what a public text object remembers of the page model it was
// made over, the model held weakly and the model's edit count at that time.
// Once the model is gone or has been edited since, the stamp is stale and
// the object must refuse to act (last error 0x80131509): an edit may have
// freed or moved the records the object points at.

#include <cstdint>
#include <memory>

namespace textedit {
class CTextEditPage;
}

class CModelStamp {
 public:
  CModelStamp() = default;
  // Stamps the model as it is now; a null model gives a stamp that is
  // never current.
  explicit CModelStamp(textedit::CTextEditPage* model);

  // The model while it lives and has not been edited since the stamp.
  textedit::CTextEditPage* GetCurrent() const;
  bool IsCurrent() const { return GetCurrent() != nullptr; }
  // Moves the stamp to the model's present count, after an edit the
  // object made itself and stays valid across.
  void Renew();

 private:
  std::weak_ptr<textedit::CTextEditPage> model_;
  textedit::CTextEditPage* raw_ = nullptr;
  uint64_t editCount_ = 0;
};
