/*
 * Keeps a host's progress sink referenced from construction to destruction and forwards its stop
 * query, tolerating a null sink throughout.
 */
#include "hostapi/compare/interface_ref.h"

namespace textedit::compare {

CInterfaceRef::CInterfaceRef(IPdfProgress* progress) : progress_(progress) {
  if (progress_) progress_->AddRef();
}

CInterfaceRef::~CInterfaceRef() {
  if (progress_) progress_->Release();
}

bool CInterfaceRef::IsStopRequested() { return progress_ && progress_->IsStopRequested(); }

}  // namespace textedit::compare
