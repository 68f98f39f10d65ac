#pragma once

// CHwpxWriterDocument: the state of the HWPX writer: the package, the
// layout target the pages are exported through, the temporary folder of
// the pages' picture files and the running picture number.

#include <cstdint>
#include <memory>
#include <string>

class CLayoutPage;
struct CDocumentProperties;

namespace hwpx {

class CHwpxLayoutTarget;
class CHwpxPackage;

class CHwpxWriterDocument {
 public:
  CHwpxWriterDocument() = default;
  // Removes the media folder, then releases the target and the package
  // (which removes its working folder).
  ~CHwpxWriterDocument();
  CHwpxWriterDocument(const CHwpxWriterDocument&) = delete;
  CHwpxWriterDocument& operator=(const CHwpxWriterDocument&) = delete;

  // A new package on `folder` (replacing an earlier one), filled with its
  // fixed content, and a new layout target on it; false, with neither
  // left, when the package cannot be made.
  bool Open(const std::wstring& folder);
  // One page exported into the section, whose paragraphs are then printed
  // into the section's file and freed; false without a layout target or
  // when the section's file fails.
  bool WritePage(CLayoutPage* page);
  // Drops the layout target (which writes the header's item counts once
  // its builders are gone) and writes the set properties into the package
  // description. A second call changes nothing.
  void Close(const CDocumentProperties& properties);

  CHwpxPackage* GetPackage() const { return package_.get(); }
  const std::shared_ptr<CHwpxLayoutTarget>& GetLayoutTarget() const { return target_; }
  // The temporary folder for the pages' picture files, made at the first
  // call; empty while it cannot be made.
  const std::wstring& MediaFolder();

 private:
  std::shared_ptr<CHwpxPackage> package_;
  std::shared_ptr<CHwpxLayoutTarget> target_;
  std::wstring mediaFolder_;
  uint64_t nextPicture_ = 0;
};

}  // namespace hwpx
