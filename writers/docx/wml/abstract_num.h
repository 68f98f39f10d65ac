#pragma once

// wml::CAbstractNum: w:abstractNum, one list definition with up to nine
// levels; it keeps its id, written as w:abstractNumId.

#include <cstdint>
#include <memory>

#include "writers/docx/wml/element.h"

namespace wml {

class CLvl;

class CAbstractNum : public CElement {
 public:
  CAbstractNum(CXmlDocument* document, XmlNodeRecord* node, int32_t id);
  // A new, unattached w:abstractNum.
  CAbstractNum(CXmlDocument* document, int32_t id);

  int32_t GetId() const { return id_; }
  // w:multiLevelType: 0 "hybridMultilevel", 1 "multilevel", 2 "singleLevel".
  void AddMultiLevelType(uint32_t type);
  // A new w:lvl for `level`, after the levels present.
  std::shared_ptr<CLvl> AddLvl(int32_t level);

 private:
  int32_t id_;
};

}  // namespace wml
