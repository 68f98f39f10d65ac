/*
 * Writes the attributes of the two bookmark markers. Nothing here pairs them, so the caller must
 * give a start and its end the same id.
 */
#include "writers/docx/wml/bookmark.h"

#include "writers/docx/wml/enumerations.h"

namespace wml {

void CBookmarkStart::SetId(int32_t id) { SetAttributeInt("w:id", id); }
void CBookmarkStart::SetName(const std::wstring& name) { SetAttributeW("w:name", name); }
void CBookmarkStart::SetDisplacedByCustomXml(uint32_t side) {
  SetAttributeString("w:displacedByCustomXml", DisplacedByCustomXmlName(side));
}
// The two columns bound a bookmark inside a table. They are written without being compared, so the
// caller keeps the first no greater than the last.
void CBookmarkStart::SetColFirst(int32_t column) { SetAttributeInt("w:colFirst", column); }
void CBookmarkStart::SetColLast(int32_t column) { SetAttributeInt("w:colLast", column); }

void CBookmarkEnd::SetId(int32_t id) { SetAttributeInt("w:id", id); }
void CBookmarkEnd::SetDisplacedByCustomXml(uint32_t side) {
  SetAttributeString("w:displacedByCustomXml", DisplacedByCustomXmlName(side));
}

}  // namespace wml
