#pragma once

// CInterfaceRef: holds one reference on a host's progress sink and asks its
// stop query, for the platform renderer's pause.

#include "api/public/pdf_progress.h"

namespace textedit::compare {

class CInterfaceRef {
 public:
  // Takes a reference on `progress` when it is not null.
  explicit CInterfaceRef(IPdfProgress* progress);
  CInterfaceRef(const CInterfaceRef&) = delete;
  CInterfaceRef& operator=(const CInterfaceRef&) = delete;
  // Releases the held sink.
  virtual ~CInterfaceRef();
  // The sink's stop query; false without a sink.
  virtual bool IsStopRequested();

  IPdfProgress* Get() const { return progress_; }

 private:
  IPdfProgress* progress_;
};

}  // namespace textedit::compare
