#pragma once

// CPagesWriterDocument: the state of the Pages writer: the package, the
// layout target the pages are exported through, and the temporary folder
// in which the exporter keeps the pages' picture files.

#include <cstdint>
#include <memory>
#include <string>

class CLayoutPage;

namespace pages {

class CPagesLayoutTarget;
class CPagesPackage;

class CPagesWriterDocument {
 public:
  CPagesWriterDocument() = default;
  // Removes the media folder, then releases the target and the package
  // (which removes its working folder).
  ~CPagesWriterDocument();
  CPagesWriterDocument(const CPagesWriterDocument&) = delete;
  CPagesWriterDocument& operator=(const CPagesWriterDocument&) = delete;

  // A new package on `folder` (replacing an earlier one) and a new layout
  // target on it; false, with neither left, when the package cannot be
  // made.
  bool Open(const std::wstring& folder);
  // One page exported; false without a layout target.
  bool WritePage(CLayoutPage* page);
  // Drops the layout target. A second call changes nothing.
  void Close();

  CPagesPackage* GetPackage() const { return package_.get(); }
  const std::shared_ptr<CPagesLayoutTarget>& GetLayoutTarget() const { return target_; }
  const std::wstring& MediaFolder();

 private:
  std::shared_ptr<CPagesPackage> package_;
  std::shared_ptr<CPagesLayoutTarget> target_;
  std::wstring mediaFolder_;
  uint64_t nextPicture_ = 0;
};

}  // namespace pages
