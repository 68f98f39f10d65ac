/*
 * Writes both text path attributes from wide text, through SetAttributeW.
 */
#include "writers/docx/vml/textpath.h"

namespace vml {

void CTextpath::SetStyle(const std::wstring& style) { SetAttributeW("style", style); }
void CTextpath::SetString(const std::wstring& text) { SetAttributeW("string", text); }

}  // namespace vml
