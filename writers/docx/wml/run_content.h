#pragma once

// wml::CRunContent: what the run containers share (hyperlinks and simple
// fields): their runs, repeated, in the order of the calls.

#include <memory>
#include <vector>

#include "writers/docx/wml/element.h"

namespace wml {

class CRun;

class CRunContent : public CElement {
 public:
  using CElement::CElement;

  // w:r.
  std::shared_ptr<CRun> AddRun();
  std::vector<std::shared_ptr<CRun>> GetRuns() const;
  // Removes every w:r, then links the given runs in list order.
  void SetRuns(const std::vector<std::shared_ptr<CRun>>& runs);
  void AppendRun(const std::shared_ptr<CRun>& run);
};

}  // namespace wml
