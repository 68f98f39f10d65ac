/*
 * Builds small typed value elements under a parent handle. Child makes an element, NumberElement
 * adds a typed sf:number, and WritePair serves the elements that carry two float attributes. A
 * parent without a node makes the number, string, colour, pair and pattern writers return false
 * before anything is added.
 */
#include "writers/pages/sf/sf_values.h"

namespace sf {

namespace {

CXmlNode Child(CXmlNode parent, std::string_view name, bool unique = false) {
  // The new handle carries the parent's document, so nodes added below it are made in the same
  // one.
  return CXmlNode(parent.GetDocument(), parent.AddChild(name, unique));
}

// The type letter must agree with the setter the caller passes in. The value goes in before the
// type: WriteIntNumber with 5 gives sfa:number 5, then sfa:type i.
bool NumberElement(CXmlNode parent, const char* type, auto set) {
  if (!parent.GetNode()) return false;
  CXmlNode number = Child(parent, "sf:number");
  set(number);
  number.SetAttributeString("sfa:type", type);
  return true;
}

}  // namespace

bool WriteDigitNumber(CXmlNode parent, int value) {
  return NumberElement(parent, "c", [&](CXmlNode n) { n.SetAttributeDigit("sfa:number", value); });
}

bool WriteIntNumber(CXmlNode parent, int32_t value) {
  return NumberElement(parent, "i", [&](CXmlNode n) { n.SetAttributeInt("sfa:number", value); });
}

bool WriteFloatNumber(CXmlNode parent, float value) {
  return NumberElement(parent, "f", [&](CXmlNode n) { n.SetAttributeFloat("sfa:number", value); });
}

bool WriteDoubleNumber(CXmlNode parent, double value) {
  return NumberElement(parent, "d", [&](CXmlNode n) { n.SetAttributeDouble("sfa:number", value); });
}

bool WriteString(CXmlNode parent, std::string_view text) {
  if (!parent.GetNode()) return false;
  Child(parent, "sf:string").SetAttributeString("sfa:string", text);
  return true;
}

bool WriteColor(CXmlNode parent, uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha, bool unique) {
  if (!parent.GetNode()) return false;
  CXmlNode color = Child(parent, "sf:color", unique);
  color.SetAttributeString("xsi:type", "sfa:calibrated-rgb-color-type");
  // Dividing by 255.0 keeps the fraction, where integer division would give 0 for any component
  // below 255. A red of 51 becomes 0.2 and an alpha of 255 becomes 1.
  color.SetAttributeDouble("sfa:r", red / 255.0);
  color.SetAttributeDouble("sfa:g", green / 255.0);
  color.SetAttributeDouble("sfa:b", blue / 255.0);
  color.SetAttributeDouble("sfa:a", alpha / 255.0);
  return true;
}

static bool WritePair(CXmlNode parent, std::string_view name, const char* first, float a, const char* second,
                      float b) {
  if (!parent.GetNode()) return false;
  CXmlNode node = Child(parent, name);
  node.SetAttributeFloat(first, a);
  node.SetAttributeFloat(second, b);
  return true;
}

bool WriteSize(CXmlNode parent, float width, float height) {
  return WritePair(parent, "sf:size", "sfa:w", width, "sfa:h", height);
}

bool WriteNaturalSize(CXmlNode parent, float width, float height) {
  return WritePair(parent, "sf:naturalSize", "sfa:w", width, "sfa:h", height);
}

bool WritePosition(CXmlNode parent, float x, float y) {
  return WritePair(parent, "sf:position", "sfa:x", x, "sfa:y", y);
}

// The returned view points at a string literal, so it stays valid after the call.
std::string_view StrokePatternName(int32_t kind) {
  switch (kind) {
    case 0:
      return "solid";
    case 1:
    case 2:
    case 3:
      return "pattern";
    case 4:
    case 5:
      return "empty";
    default:
      return "";
  }
}

bool WritePattern(CXmlNode parent, int32_t kind, bool unique) {
  if (!parent.GetNode()) return false;
  CXmlNode pattern = Child(parent, "sf:pattern", unique);
  pattern.SetAttributeInt("sf:phase", 0);
  pattern.SetAttributeString("sf:type", StrokePatternName(kind));
  // The inner element has the same name as the outer one but is added to it, not to the parent, so
  // the two nest.
  pattern.AddChild("sf:pattern");
  return true;
}

bool WriteIdRef(CXmlNode parent, std::string_view name, std::string_view id) {
  // Both are tested before the child is made, so no reference element without an ID is left
  // behind.
  if (name.empty() || id.empty()) return false;
  Child(parent, name, true).SetAttributeString("sfa:IDREF", id);
  return true;
}

bool WriteFloatProperty(CXmlNode parent, std::string_view name, float value) {
  if (!parent.GetNode()) return false;
  // The named element is only a holder: a value of 0.5 ends up on the sf:number inside it, with
  // type f.
  return WriteFloatNumber(Child(parent, name), value);
}

}  // namespace sf
