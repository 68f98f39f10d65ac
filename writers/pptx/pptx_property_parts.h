#pragma once

// The three small parts of presentation-wide settings in the folder ppt,
// none with relationships of its own: presProps.xml ("p:presentationPr"),
// viewProps.xml ("p:viewPr") and tableStyles.xml ("a:tblStyleLst", which
// declares only the DrawingML namespace). Each holds its root from
// construction; a part never filled is saved with its bare root.

#include <memory>

#include "writers/ooxml/opc_part.h"

namespace dml {
class CTableStyleList;
}
namespace pml {
class CPresentationProperties;
class CViewProperties;
}  // namespace pml

class CPptxPresPropsPart : public COpcPart {
 public:
  CPptxPresPropsPart();
  std::shared_ptr<pml::CPresentationProperties> GetRoot() const { return root_; }

 private:
  std::shared_ptr<pml::CPresentationProperties> root_;
};

class CPptxViewPropsPart : public COpcPart {
 public:
  CPptxViewPropsPart();
  std::shared_ptr<pml::CViewProperties> GetRoot() const { return root_; }

 private:
  std::shared_ptr<pml::CViewProperties> root_;
};

class CPptxTableStylesPart : public COpcPart {
 public:
  CPptxTableStylesPart();
  std::shared_ptr<dml::CTableStyleList> GetRoot() const { return root_; }

 private:
  std::shared_ptr<dml::CTableStyleList> root_;
};
