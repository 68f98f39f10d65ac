/*
 * Builds the list of a shape's adjustment handles, one v:h for each. Handles can be created in
 * place and filled through the returned object, or built unattached and linked afterwards.
 */
#include "writers/docx/vml/handles.h"

namespace vml {

void CHandle::SetInvx(bool on) { SetAttributeBool("invx", on); }
void CHandle::SetInvy(bool on) { SetAttributeBool("invy", on); }
void CHandle::SetSwitch(bool on) { SetAttributeBool("switch", on); }
// The text setters neither parse nor check their value; the caller supplies finished VML syntax.
void CHandle::SetMap(std::string_view value) { SetAttributeString("map", value); }
void CHandle::SetPolar(std::string_view value) { SetAttributeString("polar", value); }
void CHandle::SetPosition(std::string_view value) { SetAttributeString("position", value); }
void CHandle::SetRadiusrange(std::string_view value) { SetAttributeString("radiusrange", value); }
void CHandle::SetXrange(std::string_view value) { SetAttributeString("xrange", value); }
void CHandle::SetYrange(std::string_view value) { SetAttributeString("yrange", value); }

std::shared_ptr<CHandle> CHandles::AddH() { return AddElement<CHandle>("v:h", false); }
// Passes false, as AddH does, so a linked handle joins the earlier ones instead of being the only
// v:h.
void CHandles::AppendH(const std::shared_ptr<CHandle>& handle) { LinkChildInOrder(handle, false); }

}  // namespace vml
