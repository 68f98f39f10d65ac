#pragma once

// CHwpxWriterDocument: the state of the HWPX writer: the package, the
// layout target the pages are exported through, the temporary folder of
// the pages' picture files and the running picture number.

#include <memory>
#include <string>

#include "layout/export/target_document_base.h"

class CLayoutPage;
struct CDocumentProperties;

namespace hwpx {

class CHwpxLayoutTarget;
class CHwpxPackage;

// Going, it removes the media folder, then releases the target and the
// package (which removes its working folder).
class CHwpxWriterDocument final : public CTargetDocumentBase<CHwpxPackage, CHwpxLayoutTarget> {
 public:

  // A new package on `folder` (replacing an earlier one), filled with its
  // fixed content, and a new layout target on it; false, with neither
  // left, when the package cannot be made.
  bool Open(const std::wstring& folder);
  // One page exported into the section (a page without content as an
  // empty paragraph), whose paragraphs are then printed
  // into the section's file and freed; false without a layout target or
  // when the section's file fails.
  bool WritePage(CLayoutPage* page);
  // Drops the layout target (which writes the header's item counts once
  // its builders are gone) and writes the set properties into the package
  // description. A second call changes nothing.
  void Close(const CDocumentProperties& properties);

 private:
  // A page that got no section paragraph gets an empty one, which starts
  // the page, so that every page is in the section.
  void EndPage();
};

}  // namespace hwpx
