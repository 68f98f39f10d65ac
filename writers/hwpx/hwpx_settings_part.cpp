/*
 * Creates the settings part with its root; each AddCaretPosition call appends another
 * ha:CaretPosition and leaves earlier ones in place.
 */
#include "writers/hwpx/hwpx_settings_part.h"

namespace hwpx {

CHwpxSettingsPart::CHwpxSettingsPart() : CHwpxXmlPart(L"/", L"settings.xml", "ha:HWPApplicationSetting", true) {}

void CHwpxSettingsPart::AddCaretPosition(int32_t listId, int32_t paragraphId, int32_t position) {
  owpml::CElement caret(GetRoot().AddElement("ha:CaretPosition"));
  caret.SetInt("listIDRef", listId);
  caret.SetInt("paraIDRef", paragraphId);
  caret.SetInt("pos", position);
}

}  // namespace hwpx
