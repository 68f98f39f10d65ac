/*
 * Assembles the hh:head tree and registers the makers for the header's element classes. The head
 * holds start numbers, the reference lists, the target program and document options; FillHead adds
 * their defaults, and the Get methods create a missing child on demand. In the reference list a
 * kind selects one of seven lists through two matching switches, one for the tag to look up and
 * one for the object to create. RegisterHwpxHeaderNodes links tags to makers that build an object
 * of the right class.
 */
#include "writers/hwpx_iterator/header/head_element.h"

#include <mutex>

#include "writers/hwpx_iterator/header/border_fill.h"
#include "writers/hwpx_iterator/header/char_properties.h"
#include "writers/hwpx_iterator/header/font_faces.h"
#include "writers/hwpx_iterator/header/numbering.h"
#include "writers/hwpx_iterator/header/para_properties.h"
#include "writers/hwpx_iterator/header/styles.h"
#include "writers/hwpx_iterator/model/hwpx_node_factory.h"
#include "writers/hwpx_iterator/model/owpml_namespaces.h"

namespace hwpx_iterator {

namespace {

// Must agree with NewList: the tag given here has to be the one the new list carries, or GetList
// would not find it again. The final return is reached only for a value that is no enumerator.
const char* ListTag(HwpxRefListKind kind) {
  switch (kind) {
    case HwpxRefListKind::kFontFaces: return "hh:fontfaces";
    case HwpxRefListKind::kBorderFills: return "hh:borderFills";
    case HwpxRefListKind::kCharProperties: return "hh:charProperties";
    case HwpxRefListKind::kTabProperties: return "hh:tabProperties";
    case HwpxRefListKind::kNumberings: return "hh:numberings";
    case HwpxRefListKind::kParaProperties: return "hh:paraProperties";
    case HwpxRefListKind::kStyles: return "hh:styles";
  }
  return "";
}

std::unique_ptr<CHwpxNode> NewList(HwpxRefListKind kind) {
  switch (kind) {
    case HwpxRefListKind::kFontFaces: return std::make_unique<CHwpxFontFaces>();
    case HwpxRefListKind::kBorderFills: return std::make_unique<CHwpxBorderFills>();
    case HwpxRefListKind::kCharProperties: return std::make_unique<CHwpxCharProperties>();
    case HwpxRefListKind::kTabProperties: return std::make_unique<CHwpxTabProperties>();
    case HwpxRefListKind::kNumberings: return std::make_unique<CHwpxNumberings>();
    case HwpxRefListKind::kParaProperties: return std::make_unique<CHwpxParaProperties>();
    case HwpxRefListKind::kStyles: return std::make_unique<CHwpxStyles>();
  }
  return nullptr;
}

// Order in which Clone adds the lists to the copy.
constexpr HwpxRefListKind kSchemaOrder[] = {
    HwpxRefListKind::kFontFaces,     HwpxRefListKind::kBorderFills,    HwpxRefListKind::kCharProperties,
    HwpxRefListKind::kTabProperties, HwpxRefListKind::kNumberings,     HwpxRefListKind::kParaProperties,
    HwpxRefListKind::kStyles};

// A child with the right tag but another class is not returned; a new T is added instead. The
// static_cast relies on AddChild returning the node just passed in.
template <class T>
T* GetOrAdd(CHwpxNode& parent, const char* tag) {
  if (CHwpxNode* found = parent.FindChild(tag)) {
    if (auto* typed = dynamic_cast<T*>(found)) return typed;
  }
  return static_cast<T*>(parent.AddChild(std::make_shared<T>(), true));
}

// Makers share one signature, so classes without an id take the parameter and ignore it.
template <class T>
std::unique_ptr<CHwpxNode> Make(int64_t) {
  return std::make_unique<T>();
}
// The id is narrowed to 32 bits, so it must fit in an int32_t.
template <class T>
std::unique_ptr<CHwpxNode> MakeWithId(int64_t id) {
  return std::make_unique<T>(static_cast<int32_t>(id));
}
// One class serves both slashes, and the kind picks the tag.
std::unique_ptr<CHwpxNode> MakeBackSlash(int64_t) { return std::make_unique<CHwpxSlash>(1); }
std::unique_ptr<CHwpxNode> MakeSlash(int64_t) { return std::make_unique<CHwpxSlash>(0); }
std::unique_ptr<CHwpxNode> MakeFootNotePr(int64_t) { return std::make_unique<CHwpxNoteProperties>(true); }
std::unique_ptr<CHwpxNode> MakeEndNotePr(int64_t) { return std::make_unique<CHwpxNoteProperties>(false); }

}  // namespace

std::unique_ptr<CHwpxBeginNum> CHwpxBeginNum::CreateDefaultBeginNum(IHwpxCloneOwner*) {
  auto begin = std::make_unique<CHwpxBeginNum>();
  begin->SetPage(1);
  begin->SetFootnote(1);
  begin->SetEndnote(1);
  begin->SetPic(1);
  begin->SetTbl(1);
  begin->SetEquation(1);
  return begin;
}

// Only three of the seven lists are made here; fonts, border fills, character and paragraph
// properties are added when GetList first asks for them.
std::unique_ptr<CHwpxRefList> CHwpxRefList::CreateDefaultRefList(IHwpxCloneOwner* owner) {
  auto list = std::make_unique<CHwpxRefList>();
  list->AddChild(CHwpxNumberings::CreateDefaultNumberings(owner), true);
  list->AddChild(CHwpxStyles::CreateDefaultStyles(owner), true);
  list->AddChild(CHwpxTabProperties::CreateDefaultTabProperties(owner), true);
  return list;
}

// Looking up a list can change the tree, because a missing one is added empty.
CHwpxNode* CHwpxRefList::GetList(HwpxRefListKind kind) {
  if (CHwpxNode* found = FindChild(ListTag(kind))) return found;
  return AddChild(NewList(kind), true);
}

bool CHwpxRefList::AddToList(HwpxRefListKind kind, std::shared_ptr<CHwpxNode> element, IHwpxCloneOwner*) {
  // The cast fails for a node with the list's tag that is not an item list, and the call then
  // returns false.
  auto* list = dynamic_cast<CHwpxItemList*>(GetList(kind));
  return list && list->AddItem(std::move(element));
}

std::unique_ptr<CHwpxNode> CHwpxRefList::Clone(IHwpxCloneOwner* owner) {
  if (!owner) return CHwpxNode::Clone(nullptr);
  auto copy = std::make_unique<CHwpxRefList>();
  // GetList creates what is missing, so the copy has all seven lists and this object gains the
  // missing ones too.
  for (HwpxRefListKind kind : kSchemaOrder) copy->AddChild(GetList(kind)->Clone(owner));
  return copy;
}

std::unique_ptr<CHwpxCompatibleDocument> CHwpxCompatibleDocument::CreateCompatibleDocument() {
  auto doc = std::make_unique<CHwpxCompatibleDocument>();
  doc->SetTargetProgram(L"MS_WORD");
  return doc;
}

std::unique_ptr<CHwpxLinkInfo> CHwpxLinkInfo::CreateLinkInfo() {
  auto info = std::make_unique<CHwpxLinkInfo>();
  info->SetPageInherit(true);
  info->SetFootnoteInherit(false);
  return info;
}

std::unique_ptr<CHwpxDocOption> CHwpxDocOption::CreateDocOption() {
  auto option = std::make_unique<CHwpxDocOption>();
  option->AddChild(CHwpxLinkInfo::CreateLinkInfo(), true);
  return option;
}

// Namespaces and version are set on each new head, also one made by the factory, without a call to
// FillHead.
CHwpxHeadElement::CHwpxHeadElement() : CHwpxNode("hh:head") {
  for (const OwpmlNamespace& ns : kOwpmlRootNamespaces) SetAttributeUtf8(ns.attribute, ns.uri);
  SetAttribute("version", L"1.1");
}

// Without packageMode no section count is written here. The four children are added in a fixed
// order: start numbers, reference lists, compatible document, options.
void CHwpxHeadElement::FillHead(IHwpxCloneOwner* owner, bool packageMode) {
  if (packageMode) SetSecCnt(1);
  AddChild(CHwpxBeginNum::CreateDefaultBeginNum(owner), true);
  AddChild(CHwpxRefList::CreateDefaultRefList(owner), true);
  AddChild(CHwpxCompatibleDocument::CreateCompatibleDocument(), true);
  AddChild(CHwpxDocOption::CreateDocOption(), true);
}

// A missing child is made by its plain constructor, without going through CreateDefaultBeginNum or
// the other Create functions.
CHwpxBeginNum* CHwpxHeadElement::GetBeginNum() { return GetOrAdd<CHwpxBeginNum>(*this, "hh:beginNum"); }
CHwpxRefList* CHwpxHeadElement::GetRefList() { return GetOrAdd<CHwpxRefList>(*this, "hh:refList"); }
CHwpxCompatibleDocument* CHwpxHeadElement::GetCompatibleDocument() {
  return GetOrAdd<CHwpxCompatibleDocument>(*this, "hh:compatibleDocument");
}
CHwpxDocOption* CHwpxHeadElement::GetDocOption() { return GetOrAdd<CHwpxDocOption>(*this, "hh:docOption"); }

// Call this before nodes are made from these tags through the factory. call_once lets repeated or
// simultaneous calls register once; if a registration throws, the next call tries again.
void RegisterHwpxHeaderNodes() {
  static std::once_flag once;
  std::call_once(once, [] {
    RegisterHwpxNodeMaker(kTagBackSlash, MakeBackSlash);
    RegisterHwpxNodeMaker(kTagSlash, MakeSlash);
    // MakeWithId is for classes whose constructor needs an id; Make would not compile for them.
    RegisterHwpxNodeMaker(kTagBorderFill, MakeWithId<CHwpxBorderFill>);
    RegisterHwpxNodeMaker(kTagBorderFills, Make<CHwpxBorderFills>);
    RegisterHwpxNodeMaker(kTagWinBrush, Make<CHwpxWinBrush>);
    RegisterHwpxNodeMaker(kTagCharPr, MakeWithId<CHwpxCharPr>);
    RegisterHwpxNodeMaker(kTagCharProperties, Make<CHwpxCharProperties>);
    RegisterHwpxNodeMaker(kTagTypeInfo, Make<CHwpxTypeInfo>);
    RegisterHwpxNodeMaker(kTagFont, MakeWithId<CHwpxFont>);
    RegisterHwpxNodeMaker(kTagFontFace, Make<CHwpxFontFace>);
    RegisterHwpxNodeMaker(kTagFontFaces, Make<CHwpxFontFaces>);
    RegisterHwpxNodeMaker(kTagHead, Make<CHwpxHeadElement>);
    RegisterHwpxNodeMaker(kTagBeginNum, Make<CHwpxBeginNum>);
    RegisterHwpxNodeMaker(kTagRefList, Make<CHwpxRefList>);
    RegisterHwpxNodeMaker(kTagCompatibleDocument, Make<CHwpxCompatibleDocument>);
    RegisterHwpxNodeMaker(kTagDocOption, Make<CHwpxDocOption>);
    RegisterHwpxNodeMaker(kTagLayoutCompatibility, Make<CHwpxLayoutCompatibility>);
    RegisterHwpxNodeMaker(kTagLinkInfo, Make<CHwpxLinkInfo>);
    // Both tags lead to CHwpxNoteProperties, built with true for footnotes and false for endnotes.
    RegisterHwpxNodeMaker(kTagFootNotePr, MakeFootNotePr);
    RegisterHwpxNodeMaker(kTagEndNotePr, MakeEndNotePr);
    RegisterHwpxNodeMaker(kTagParaHead, Make<CHwpxParaHead>);
    RegisterHwpxNodeMaker(kTagNumbering, MakeWithId<CHwpxNumbering>);
    RegisterHwpxNodeMaker(kTagNumberings, Make<CHwpxNumberings>);
    RegisterHwpxNodeMaker(kTagParaPr, MakeWithId<CHwpxParaPr>);
    RegisterHwpxNodeMaker(kTagParaProperties, Make<CHwpxParaProperties>);
    RegisterHwpxNodeMaker(kTagStyle, MakeWithId<CHwpxStyle>);
    RegisterHwpxNodeMaker(kTagStyles, Make<CHwpxStyles>);
    RegisterHwpxNodeMaker(kTagTabItem, Make<CHwpxTabItem>);
    RegisterHwpxNodeMaker(kTagTabPr, MakeWithId<CHwpxTabPr>);
    RegisterHwpxNodeMaker(kTagTabProperties, Make<CHwpxTabProperties>);
  });
}

}  // namespace hwpx_iterator
