/*
 * Manages the list of w:r children in a run container, where adding and appending keep the earlier
 * runs and setting replaces them all.
 */
#include "writers/docx/wml/run_content.h"

#include "writers/docx/wml/run.h"

namespace wml {

std::shared_ptr<CRun> CRunContent::AddRun() { return AddElement<CRun>("w:r", false); }

std::vector<std::shared_ptr<CRun>> CRunContent::GetRuns() const {
  return FindElements<CRun>("w:r");
}

// An empty list therefore leaves the container without runs.
void CRunContent::SetRuns(const std::vector<std::shared_ptr<CRun>>& runs) {
  SetElements("w:r", runs);
}

void CRunContent::AppendRun(const std::shared_ptr<CRun>& run) { LinkChildInOrder(run, false); }

}  // namespace wml
