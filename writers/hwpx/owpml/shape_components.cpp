#include "writers/hwpx/owpml/shape_components.h"

#include <string>

#include "api/utf8_conversion.h"

namespace hwpx::owpml {

namespace {

// Two upper-case hexadecimal digits for each component's low eight bits.
std::string Rgb(std::string_view prefix, uint32_t red, uint32_t green, uint32_t blue) {
  static const char kDigits[] = "0123456789ABCDEF";
  std::string text(prefix);
  for (uint32_t component : {red, green, blue}) {
    text += kDigits[(component >> 4) & 0xF];
    text += kDigits[component & 0xF];
  }
  return text;
}

}  // namespace

void CMatrix::SetIdentity() const {
  SetE1(1);
  SetE2(0);
  SetE3(0);
  SetE4(0);
  SetE5(1);
  SetE6(0);
}

CMatrix CRenderingInfo::AddMatrix(int kind) {
  static const char* const kNames[] = {"hc:transMatrix", "hc:scaMatrix", "hc:rotMatrix"};
  if (kind < 0 || kind > 2) return CMatrix();
  matrix_ = CMatrix(AddElement(kNames[kind]));
  return matrix_;
}

CImgPoint CImgRect::AddPt(int index) {
  static const char* const kNames[] = {"hc:pt0", "hc:pt1", "hc:pt2", "hc:pt3"};
  if (index < 0 || index > 3) return CImgPoint();
  pt_ = CImgPoint(AddElement(kNames[index]));
  return pt_;
}

void CBox::SetAll(int32_t left, int32_t right, int32_t top, int32_t bottom) const {
  SetLeft(left);
  SetRight(right);
  SetTop(top);
  SetBottom(bottom);
}

void CTextHolder::AppendText(std::string_view utf8) const {
  if (!IsValid()) return;
  CXmlNode node = GetNode();
  node.SetValue(utf8);
}

void CTextHolder::AppendText(std::wstring_view text) const {
  std::string utf8;
  WideToUtf8(text.data(), text.size(), &utf8);
  AppendText(std::string_view(utf8));
}

void CMarkpenBegin::SetColor(bool automatic, uint8_t red, uint8_t green, uint8_t blue) const {
  SetText("color", automatic ? std::string("auto") : Rgb("", red, green, blue));
}

void CLineShape::SetColor(uint32_t red, uint32_t green, uint32_t blue) const {
  SetText("color", Rgb("#", red, green, blue));
}

void CShadow::SetColor(uint32_t red, uint32_t green, uint32_t blue) const {
  SetText("color", Rgb("#", red, green, blue));
}

}  // namespace hwpx::owpml
