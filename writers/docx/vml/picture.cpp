/*
 * Gives a w:pict its VML content: a shape type, a shape or a group. The adders create and attach
 * an element, the setters attach one built elsewhere, and the getters look it up by element name.
 */
#include "writers/docx/vml/picture.h"

#include "writers/docx/vml/group.h"
#include "writers/docx/vml/shape.h"

namespace wml {

// True marks the child as unique, unlike the members of a CGroup, which may repeat.
std::shared_ptr<vml::CShape> CPicture::AddShapetype() {
  return AddElement<vml::CShape>("v:shapetype", true);
}
std::shared_ptr<vml::CShape> CPicture::GetShapetype() const {
  return FindElement<vml::CShape>("v:shapetype");
}
// Shares the v:shapetype name with AddShapetype, so both fill the same single place.
void CPicture::SetShapetype(const std::shared_ptr<vml::CShape>& shapetype) {
  LinkChildInOrder(shapetype, true);
}
std::shared_ptr<vml::CShape> CPicture::AddShape() {
  return AddElement<vml::CShape>("v:shape", true);
}
std::shared_ptr<vml::CShape> CPicture::GetShape() const {
  return FindElement<vml::CShape>("v:shape");
}
void CPicture::SetShape(const std::shared_ptr<vml::CShape>& shape) {
  LinkChildInOrder(shape, true);
}
std::shared_ptr<vml::CGroup> CPicture::AddGroup() {
  return AddElement<vml::CGroup>("v:group", true);
}
std::shared_ptr<vml::CGroup> CPicture::GetGroup() const {
  return FindElement<vml::CGroup>("v:group");
}

}  // namespace wml
