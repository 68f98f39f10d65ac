/*
 * Manages the inline and the floating form of a drawing as children of w:drawing. Each is unique
 * under its own name only, so adding an anchor does not remove an inline; the caller chooses one
 * form.
 */
#include "writers/docx/wml/drawing.h"

#include "writers/pptx/dml/wp_drawing.h"

namespace wml {

std::shared_ptr<dml::CWpInline> CDrawing::AddInline() {
  return AddElement<dml::CWpInline>("wp:inline", true);
}
std::shared_ptr<dml::CWpInline> CDrawing::GetInline() const {
  return FindElement<dml::CWpInline>("wp:inline");
}
// The child is placed by its own element name, not by the setter that was called; null is ignored.
void CDrawing::SetInline(const std::shared_ptr<dml::CWpInline>& drawing) {
  LinkChildInOrder(drawing, true);
}
std::shared_ptr<dml::CWpAnchor> CDrawing::AddAnchor() {
  return AddElement<dml::CWpAnchor>("wp:anchor", true);
}
std::shared_ptr<dml::CWpAnchor> CDrawing::GetAnchor() const {
  return FindElement<dml::CWpAnchor>("wp:anchor");
}
void CDrawing::SetAnchor(const std::shared_ptr<dml::CWpAnchor>& drawing) {
  LinkChildInOrder(drawing, true);
}

}  // namespace wml
