#include "writers/hwpx/owpml/numberings.h"

#include <string>

namespace hwpx::owpml {

void CNumberings::AddDefaults() const {
  static constexpr const char* kFormats[7] = {"DIGIT", "LATIN_CAPITAL", "DIGIT", "LATIN_SMALL",
                                              nullptr, "DIGIT", "LATIN_SMALL"};
  CElement numbering(AddElement("hh:numbering"));
  numbering.SetInt("id", 1);
  numbering.SetInt("start", 0);
  for (int32_t level = 1; level <= 7; ++level) {
    CElement head(numbering.AddElement("hh:paraHead"));
    head.SetInt("start", 1);
    head.SetInt("level", level);
    head.SetText("align", "LEFT");
    head.SetDigit("useInstWidth", 1);
    head.SetDigit("autoIndent", 0);
    head.SetInt("widthAdjust", 0);
    head.SetText("textOffsetType", "PERCENT");
    head.SetInt("textOffset", 35);
    if (const char* format = kFormats[level - 1]) head.SetText("numFormat", format);
    head.SetInt("charPrIDRef", -1);
    CXmlNode node = head.GetNode();
    node.SetValue("(^" + std::to_string(level) + ")");
  }
}

}  // namespace hwpx::owpml
