/*
 * Writes the link's attributes, each setter replacing only its own. A relationship target and an
 * anchor are stored independently, and the number given to SetId must be that of a relationship of
 * the same part.
 */
#include "writers/docx/wml/hyperlink.h"

namespace wml {

void CHyperlink::SetTgtFrame(const std::wstring& frame) { SetAttributeW("w:tgtFrame", frame); }
void CHyperlink::SetTooltip(const std::wstring& tooltip) { SetAttributeW("w:tooltip", tooltip); }
void CHyperlink::SetDocLocation(const std::wstring& location) {
  SetAttributeW("w:docLocation", location);
}
void CHyperlink::SetHistory(bool on) { SetAttributeOnOff("w:history", on); }
void CHyperlink::SetAnchor(const std::wstring& anchor) { SetAttributeW("w:anchor", anchor); }
void CHyperlink::SetId(int64_t relationship) { SetAttributeRelId("r:id", relationship); }

}  // namespace wml
