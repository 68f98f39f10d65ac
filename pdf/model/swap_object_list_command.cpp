#include "pdf/model/swap_object_list_command.h"

#include "platform/pdf/page/pdfium_page_object.h"
#include "platform/pdf/page/pdfium_page_objects.h"

bool SwapObjectLists(CPdfiumPageObjects* a, CPdfiumPageObjects* b) { return CPdfiumPageObjects::SwapObjectLists(a, b); }

bool AppendObjectCopies(CPdfiumPageObjects* from, CPdfiumPageObjects* to) {
  if (!from || !to) return false;
  for (auto pos = from->GetHeadPosition(); pos; pos = CPdfiumPageObjects::GetNextPosition(pos)) {
    if (const CPdfiumPageObject* object = CPdfiumPageObjects::GetObjectAt(pos)) to->AddTail(object->Clone());
  }
  return true;
}

CSwapObjectListCommand::CSwapObjectListCommand(CPdfiumPageObjects* target)
    : target_(target),
      held_(std::make_unique<CPdfiumPageObjects>(target ? target->GetDocument() : nullptr,
                                                 target ? target->GetDict() : nullptr,
                                                 target ? target->GetResources() : nullptr,
                                                 target ? target->GetParentResources() : nullptr,
                                                 target ? target->GetPageResources() : nullptr)) {}

CSwapObjectListCommand::~CSwapObjectListCommand() = default;

int32_t CSwapObjectListCommand::Apply() {
  if (applied_) return 1;
  if (!target_ || !SwapObjectLists(target_, held_.get())) return 0;
  applied_ = true;
  return 1;
}

int32_t CSwapObjectListCommand::Revert() {
  if (!applied_) return 1;
  if (!SwapObjectLists(target_, held_.get())) return 0;
  applied_ = false;
  return 1;
}
