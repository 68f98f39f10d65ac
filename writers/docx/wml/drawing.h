#pragma once

// wml::CDrawing: w:drawing, the holder of a DrawingML object in a run: one
// floating (wp:anchor) or inline (wp:inline) drawing of the DrawingML
// model. The writer draws its pictures as VML and makes no drawing.

#include <memory>

#include "writers/docx/wml/element.h"

namespace dml {
class CWpAnchor;
class CWpInline;
}  // namespace dml

namespace wml {

class CDrawing : public CElement {
 public:
  using CElement::CElement;

  // wp:inline and wp:anchor, each unique.
  std::shared_ptr<dml::CWpInline> AddInline();
  std::shared_ptr<dml::CWpInline> GetInline() const;
  void SetInline(const std::shared_ptr<dml::CWpInline>& drawing);
  std::shared_ptr<dml::CWpAnchor> AddAnchor();
  std::shared_ptr<dml::CWpAnchor> GetAnchor() const;
  void SetAnchor(const std::shared_ptr<dml::CWpAnchor>& drawing);
};

}  // namespace wml
