#include "writers/hwpx_iterator/model/hwpx_node_factory.h"

#include <array>
#include <tinyxml.h>

#include "writers/hwpx_iterator/model/limits.h"

namespace hwpx_iterator {

namespace {

constexpr std::array<const char*, kHwpxTagCount> kTagNames = {
    "",
    "hh:backSlash",
    "hh:slash",
    "hh:borderFill",
    "hh:borderFills",
    "hc:winBrush",
    "hh:charPr",
    "hh:charProperties",
    "hh:typeInfo",
    "hh:font",
    "hh:fontface",
    "hh:fontfaces",
    "hh:head",
    "hh:beginNum",
    "hh:refList",
    "hh:compatibleDocument",
    "hh:docOption",
    "hh:layoutCompatibility",
    "hh:linkinfo",
    "hp:footNotePr",
    "hp:endNotePr",
    "hh:paraHead",
    "hh:numbering",
    "hh:numberings",
    "hp:pageBorderFill",
    "hp:pagePr",
    "hp:p",
    "hh:paraPr",
    "hh:paraProperties",
    "hp:pic",
    "hp:polygon",
    "hp:drawText",
    "hs:sec",
    "hp:secPr",
    "hh:style",
    "hh:styles",
    "hh:tabItem",
    "hh:tabPr",
    "hh:tabProperties",
    "hp:arc",
    "hp:curve",
    "hp:ellipse",
    "hp:line",
    "hp:rect",
    "hp:tc",
    "hp:tbl",
    "",
};

std::array<HwpxNodeMaker, kHwpxTagCount>& Makers() {
  static std::array<HwpxNodeMaker, kHwpxTagCount> makers{};
  return makers;
}

// Nesting of the factory's own recursion on this thread.
thread_local int factoryDepth = 0;

struct DepthGuard {
  DepthGuard() { ++factoryDepth; }
  ~DepthGuard() { --factoryDepth; }
};

}  // namespace

std::string GetHwpxTagName(int32_t index) {
  if (index < 0 || index >= kHwpxTagCount) return std::string();
  return kTagNames[static_cast<size_t>(index)];
}

int32_t FindHwpxTagKind(const std::string& name) {
  for (int32_t i = 0; i < kHwpxTagCount; ++i)
    if (name == kTagNames[static_cast<size_t>(i)]) return i;
  return 0;
}

void RegisterHwpxNodeMaker(int32_t index, HwpxNodeMaker maker) {
  if (index > 0 && index < kHwpxTagCount) Makers()[static_cast<size_t>(index)] = maker;
}

std::unique_ptr<CHwpxNode> CreateHwpxNodeFromXml(const TiXmlNode* node) {
  if (!node) return nullptr;
  if (factoryDepth >= kMaxHwpxNodeDepth) return nullptr;
  DepthGuard guard;
  std::unique_ptr<CHwpxNode> made;
  if (node->ToText()) {
    made = std::make_unique<CHwpxNode>(std::string());
  } else if (const TiXmlElement* element = node->ToElement()) {
    const std::string tag = element->ValueStr();
    const int32_t index = FindHwpxTagKind(tag);
    const HwpxNodeMaker maker = Makers()[static_cast<size_t>(index)];
    if (index != 0 && maker) {
      int id = 0;
      if (element->QueryIntAttribute("id", &id) != TIXML_SUCCESS) id = 0;
      // Paragraph and paragraph-property ids are unsigned: widen without sign.
      int64_t wide = id;
      if (index == kTagParagraph || index == kTagParaPr || index == kTagStyle)
        wide = static_cast<int64_t>(static_cast<uint32_t>(id));
      made = maker(wide);
    }
    if (!made) made = std::make_unique<CHwpxNode>(tag);
  } else {
    return nullptr;
  }
  made->ReadXml(node);
  return made;
}

}  // namespace hwpx_iterator
