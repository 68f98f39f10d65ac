#pragma once

// CDocPicture: a picture of a Word 97 page: a floating picture shape
// behind the text (made by the page builder) or an inline picture
// character in the main text (made by a column). SetImage inserts it into
// the Word file object, once per call.

#include <cstdint>
#include <memory>
#include <string>

#include "layout/export/graphic_targets.h"
#include "layout/export/stored_placement.h"

namespace doc97 {

class CWordFile;

class CDocPicture final : public CStoredPlacement<IPictureTarget> {
 public:
  CDocPicture(const std::shared_ptr<CWordFile>& file, bool inTable, bool floating)
      : file_(file), inTable_(inTable), floating_(floating) {}
  ~CDocPicture() override = default;

  // Slots 0 to 3 are stored (CStoredPlacement). Slot 6: stored.
  void SetName(const std::wstring& name) override { name_ = name; }
  // Slot 7: inserts the JPEG of the given pixel size.
  void SetImage(std::shared_ptr<IBinaryStream> stream, uint32_t width, uint32_t height) override;

  // Whether the last SetImage placed a picture.
  bool Inserted() const { return inserted_; }

 private:
  std::weak_ptr<CWordFile> file_;
  std::wstring name_;
  bool inTable_ = false;
  bool floating_ = true;
  bool inserted_ = false;
};

}  // namespace doc97
