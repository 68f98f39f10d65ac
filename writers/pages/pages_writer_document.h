#pragma once

// CPagesWriterDocument: the state of the Pages writer: the package, the
// layout target the pages are exported through, and the temporary folder
// in which the exporter keeps the pages' picture files.

#include <memory>
#include <string>

#include "layout/export/target_document_base.h"

class CLayoutPage;

namespace pages {

class CPagesLayoutTarget;
class CPagesPackage;

// Going, it removes the media folder, then releases the target and the
// package (which removes its working folder).
class CPagesWriterDocument final : public CTargetDocumentBase<CPagesPackage, CPagesLayoutTarget> {
 public:

  // A new package on `folder` (replacing an earlier one) and a new layout
  // target on it; false, with neither left, when the package cannot be
  // made.
  bool Open(const std::wstring& folder);
  // One page exported; false without a layout target.
  bool WritePage(CLayoutPage* page);
  // Drops the layout target. A second call changes nothing.
  void Close();
};

}  // namespace pages
