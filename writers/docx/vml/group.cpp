/*
 * Writes a group's attributes and appends its members. Coordsize and coordorigin define the space
 * in which the members' unitless left, top, width and height are read.
 */
#include "writers/docx/vml/group.h"

#include "writers/docx/vml/shape.h"

namespace vml {

void CGroup::SetId(const std::wstring& id) { SetAttributeW("id", id); }
void CGroup::SetCoordorigin(std::string_view origin) { SetAttributeString("coordorigin", origin); }
void CGroup::SetCoordsize(std::string_view size) { SetAttributeString("coordsize", size); }
void CGroup::SetStyle(std::string_view style) { SetAttributeString("style", style); }

// False lets the element repeat, so each call appends another member. A shape type is handed out
// as CShape too, sharing its setters.
std::shared_ptr<CShape> CGroup::AddShapetype() { return AddElement<CShape>("v:shapetype", false); }
std::shared_ptr<CShape> CGroup::AddShape() { return AddElement<CShape>("v:shape", false); }

}  // namespace vml
