/*
 * Builds and serves the header model: it turns run, cell and paragraph formats into entries of the
 * reference lists and answers the kept entry or its id. A format first becomes a byte key that is
 * looked up in the memo of its list; on a miss an element is built and Deduplicate compares its
 * canonical form with the entries already there. The memo and the form index hold raw pointers and
 * positions into the lists, so both are dropped when a list is replaced or shrinks. Loading a
 * template comes first, since it replaces the reference list. For output, the head is filled
 * afresh and the live reference list is placed after its first child.
 */
#include "writers/hwpx_iterator/header/hwpx_head.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <tinyxml.h>

#include "writers/hwpx_iterator/header/border_fill.h"
#include "writers/hwpx_iterator/header/char_properties.h"
#include "writers/hwpx_iterator/header/font_faces.h"
#include "writers/hwpx_iterator/model/hwpx_node_factory.h"
#include "writers/hwpx_iterator/model/hwpx_xml_output.h"
#include "writers/hwpx_iterator/model/limits.h"

namespace hwpx_iterator {

namespace {

// AddFont visits the faces in this order and takes its answer from USER, so that name has to stay
// in the array.
constexpr const char* kLanguages[] = {"HANGUL", "LATIN", "HANJA", "JAPANESE", "OTHER", "SYMBOL", "USER"};

// Writes four bytes per character, lowest first, whatever the width of wchar_t: L'A' gives 41 00
// 00 00. The result holds zero bytes, so it must be handled by length and not as a C string.
void AppendWide(std::string* out, const std::wstring& text) {
  for (wchar_t c : text) {
    const auto u = static_cast<uint32_t>(c);
    out->push_back(static_cast<char>(u & 0xFF));
    out->push_back(static_cast<char>((u >> 8) & 0xFF));
    out->push_back(static_cast<char>((u >> 16) & 0xFF));
    out->push_back(static_cast<char>(u >> 24));
  }
}

// A text that two nodes share exactly when Equals holds for them (nodes
// built in memory: every attribute counts, children in tag order).
void CanonicalForm(const CHwpxNode& node, std::string* out, int depth) {
  out->append(node.Tag());
  out->push_back('\x01');
  out->append(std::to_string(node.Kind()));
  for (const auto& [name, value] : node.Attributes()) {
    out->push_back('\x02');
    out->append(name);
    out->push_back('=');
    AppendWide(out, value);
  }
  out->push_back('\x03');
  AppendWide(out, node.OwnText());
  std::vector<const CHwpxNode*> children;
  for (const auto& child : node.Children()) children.push_back(child.get());
  // Children with different tags compare equal in any order, but the stable sort keeps those with
  // the same tag in their own order, so that order still counts. A null child sorts as an empty
  // tag.
  std::stable_sort(children.begin(), children.end(), [](const CHwpxNode* a, const CHwpxNode* b) {
    return (a ? a->Tag() : std::string()) < (b ? b->Tag() : std::string());
  });
  out->push_back('\x04');
  out->append(std::to_string(children.size()));
  for (const CHwpxNode* child : children) {
    out->push_back('\x05');
    // The marker stands in for a null child and also ends the recursion at the depth limit; the
    // child count written before keeps its place visible.
    if (!child || depth >= kMaxHwpxNodeDepth) {
      out->append("\x06null");
      continue;
    }
    CanonicalForm(*child, out, depth + 1);
  }
  out->push_back('\x07');
}

std::string CanonicalForm(const CHwpxNode& node) {
  std::string out;
  CanonicalForm(node, &out, 0);
  return out;
}

// Copies the raw object bytes, so T has to be a plain value without pointers or padding. The byte
// order is the machine's own, which is enough for keys that live only in memory.
template <class T>
void AppendBytes(std::string* out, const T& value) {
  out->append(reinterpret_cast<const char*>(&value), sizeof value);
}

// The fields of each input record, as bytes, for the input memo.
std::string InputKey(const HwpxRunFormat& run) {
  std::string key;
  AppendBytes(&key, run.size);
  AppendBytes(&key, run.textColor);
  AppendBytes(&key, run.styleBits);
  AppendBytes(&key, run.hasHighlight);
  AppendBytes(&key, run.highlight);
  AppendWide(&key, run.font);
  return key;
}

// All parts have a fixed size, four entries of 8 bytes and a fill of 4, so a key is 36 bytes long
// and needs no separators.
std::string InputKey(const HwpxCellBorders& borders) {
  std::string key;
  for (const auto& entry : borders.entries) {
    AppendBytes(&key, entry.kindIndex);
    AppendBytes(&key, entry.color);
  }
  AppendBytes(&key, borders.fill);
  return key;
}

// The margins go into the key even when hasBox is false and BuildParaPr ignores them. Two such
// formats get separate memo entries, and Deduplicate then compares what was built from them. The
// unit, the one part of variable length, comes last so that it cannot run into another field.
std::string InputKey(const HwpxParaFormat& format) {
  std::string key;
  for (int32_t value : {format.intent, format.left, format.right, format.prev, format.next, format.lineSpacing.value})
    AppendBytes(&key, value);
  AppendBytes(&key, format.hasBox);
  AppendBytes(&key, format.lineSpacing.type);
  AppendWide(&key, format.lineSpacing.unit);
  return key;
}

// Points times 100, cut toward zero and held within 32 bits.
int32_t HundredthsOf(float size) {
  // 12.0 gives 1200, while 9.99f is stored slightly below 9.99 and gives 998. The range is tested
  // before the cast because converting a double outside int32_t is undefined; NaN gives 0 and an
  // infinity gives the limit of its sign.
  const double v = static_cast<double>(size) * 100.0;
  if (!std::isfinite(v)) return v > 0 ? INT32_MAX : (v < 0 ? INT32_MIN : 0);
  if (v >= 2147483647.0) return INT32_MAX;
  if (v <= -2147483648.0) return INT32_MIN;
  return static_cast<int32_t>(v);
}

// Maps the index of a cell border to the line kind a BorderLine takes. The order is not regular (1
// gives 6, 2 gives 3), and an index above 4 falls back to 0.
uint32_t CellLineKind(uint32_t index) {
  switch (index) {
    case 0: return 1;
    case 1: return 6;
    case 2: return 3;
    case 3: return 4;
    case 4: return 5;
    default: return 0;
  }
}

// The first face with this language wins. Null children and nodes of another class fail the cast
// and are passed over.
CHwpxFontFace* FindFace(CHwpxNode& faces, const char* lang) {
  for (const auto& child : faces.Children())
    if (auto* face = dynamic_cast<CHwpxFontFace*>(child.get()); face && face->GetLang() == lang) return face;
  return nullptr;
}

}  // namespace

// The makers are registered here because Load creates nodes from XML through the factory, so they
// must be known before the first load.
CHwpxHead::CHwpxHead(IHwpxCloneOwner* owner) : head_(std::make_unique<CHwpxHeadElement>()), owner_(owner) {
  RegisterHwpxHeaderNodes();
}

CHwpxHead::~CHwpxHead() = default;

// The owner is replaced on each call, the template is loaded once. Since LoadFrom sets the same
// flag, a text loaded that way is not overwritten by the stored template later.
void CHwpxHead::EnsureLoaded(IHwpxCloneOwner* owner) {
  owner_ = owner;
  if (loaded_) return;
  loaded_ = true;
  Load(StoredHeaderTemplate());
}

void CHwpxHead::LoadFrom(const std::string& templateText) {
  loaded_ = true;
  Load(templateText);
}

void CHwpxHead::Load(const std::string& text) {
  // Without a caller's owner the member one is used, because Clone builds the seven lists in
  // schema order only when it is given an owner.
  IHwpxCloneOwner* owner = owner_ ? owner_ : &defaultOwner_;
  TiXmlDocument document;
  document.Parse(text.c_str());
  std::unique_ptr<CHwpxNode> root = document.Error() ? nullptr : CreateHwpxNodeFromXml(document.RootElement());
  // A text that fails to parse or gives no node ends here, before head_ or the indexes are
  // touched.
  if (!root) return;
  head_->AddChild(head_->GetBeginNum()->Clone(nullptr), true);
  head_->AddChild(head_->GetCompatibleDocument()->Clone(nullptr), true);
  head_->AddChild(head_->GetDocOption()->Clone(nullptr), true);
  CHwpxNode* refList = root->FindChild("hh:refList");
  std::shared_ptr<CHwpxNode> made;
  // Only a real CHwpxRefList has the Clone that fills in missing lists, so a missing or
  // differently typed node is replaced by an empty one. The pointer in made keeps that substitute
  // alive until it has been cloned.
  if (!refList || !dynamic_cast<CHwpxRefList*>(refList)) {
    made = std::make_shared<CHwpxRefList>();
    refList = made.get();
  }
  head_->AddChild(refList->Clone(owner), true);
  // The old lists are gone, and a new list could even get the same address, which the pointer test
  // in IndexOf would not notice. Clearing the indexes here keeps stale entries from being
  // answered.
  for (Index& index : indexes_) index = Index{};
}

bool CHwpxHead::CopyRefListInto(CHwpxNode* head) {
  if (!head) return false;
  head->RemoveChildren("hh:refList");
  head->AddChild(RefList()->Clone(nullptr));
  return true;
}

// A null manifest counts as success with nothing written. Each item becomes a temporary node whose
// XML is handed to the manifest, which owns it after LinkEndChild.
bool CHwpxHead::WriteManifestItems(TiXmlElement* manifest) const {
  if (!manifest) return true;
  for (const HwpxBinItem& item : binItems_) {
    CHwpxNode node("opf:item");
    node.SetAttributeUtf8("id", item.id);
    node.SetAttributeUtf8("href", item.href);
    node.SetAttributeUtf8("media-type", item.mediaType);
    node.SetAttributeUtf8("isEmbeded", item.isEmbedded ? "1" : "0");
    if (TiXmlNode* xml = node.ToXml()) manifest->LinkEndChild(xml);
  }
  return true;
}

// Get the index through this call before each use, since it checks it against the current list.
// With seen at 5, a list of 3 entries resets the index, while one of 7 keeps it and leaves entries
// 5 and 6 for Deduplicate to pick up. The enum value is the array position, so indexes_ needs one
// slot per kind.
CHwpxHead::Index& CHwpxHead::IndexOf(HwpxRefListKind kind) {
  CHwpxNode* list = RefList()->GetList(kind);
  Index& index = indexes_[static_cast<size_t>(kind)];
  if (index.list != list || index.seen > list->Children().size()) index = Index{list, 0, {}, {}};
  return index;
}

CHwpxNode* CHwpxHead::Remembered(HwpxRefListKind kind, const std::string& key) {
  Index& index = IndexOf(kind);
  auto found = index.byInput.find(key);
  return found == index.byInput.end() ? nullptr : found->second;
}

// A null entry is not stored, so an input whose element could not be added is built again on the
// next call.
void CHwpxHead::Remember(HwpxRefListKind kind, std::string key, CHwpxNode* entry) {
  if (entry) IndexOf(kind).byInput[std::move(key)] = entry;
}

// The element must not be null. Each entry's form is hashed once, when it is first seen, so
// changing an entry afterwards leaves its hash out of date.
CHwpxNode* CHwpxHead::Deduplicate(HwpxRefListKind kind, std::shared_ptr<CHwpxNode> element) {
  CHwpxNode* list = RefList()->GetList(kind);
  Index& index = IndexOf(kind);
  const std::hash<std::string> hash;
  // Entries added since the last look.
  for (; index.seen < list->Children().size(); ++index.seen) {
    const CHwpxNode* entry = list->Children()[index.seen].get();
    if (entry) index.byForm.emplace(hash(CanonicalForm(*entry)), index.seen);
  }
  const std::string form = CanonicalForm(*element);
  const size_t key = hash(form);
  // The newest equal entry answers, as a newest-first scan finds it.
  const CHwpxNode* newest = nullptr;
  size_t newestAt = 0;
  auto [first, last] = index.byForm.equal_range(key);
  // Different forms can share a hash, so the text is compared as well. If positions 2 and 5 both
  // match, 5 is answered. Null entries never enter byForm, so the dereference needs no test.
  for (auto it = first; it != last; ++it) {
    const CHwpxNode* entry = list->Children()[it->second].get();
    if ((!newest || it->second > newestAt) && CanonicalForm(*entry) == form) {
      newest = entry;
      newestAt = it->second;
    }
  }
  if (newest) return list->Children()[newestAt].get();
  auto* items = dynamic_cast<CHwpxItemList*>(list);
  // The raw pointer is taken before the move empties element; the list keeps the object alive from
  // then on.
  CHwpxNode* kept = element.get();
  if (!items || !items->AddItem(std::move(element))) return nullptr;
  // The catch-up loop left seen at the old list size, which is the position of the appended entry.
  // With three entries before, the new one is recorded at 3 and seen becomes 4, so the loop does
  // not index it twice.
  index.byForm.emplace(key, index.seen++);
  return kept;
}

CHwpxNode* CHwpxHead::AddCharPr(const HwpxRunFormat& run) {
  std::string key = InputKey(run);
  if (CHwpxNode* known = Remembered(HwpxRefListKind::kCharProperties, key)) return known;
  CHwpxNode* kept = BuildCharPr(run);
  Remember(HwpxRefListKind::kCharProperties, std::move(key), kept);
  return kept;
}

// Ids count from 0 here, so the list size is the next free one. AddFont may grow the font faces
// meanwhile, but that is another list and does not disturb this id.
CHwpxNode* CHwpxHead::BuildCharPr(const HwpxRunFormat& run) {
  CHwpxNode* list = RefList()->GetList(HwpxRefListKind::kCharProperties);
  std::shared_ptr<CHwpxCharPr> pr = CHwpxCharPr::CreateCharPr(static_cast<int32_t>(list->Children().size()));
  pr->SetCharHeight(HundredthsOf(run.size));
  const auto font = static_cast<int32_t>(AddFont(run.font));
  pr->SetFontRef(LangValues::All(font));
  const HwpxColor text = HwpxColor::FromValue(run.textColor);
  pr->SetTextColor(text);
  if (run.hasHighlight)
    pr->SetShadeColor(HwpxColor::FromValue(run.highlight));
  else
    pr->ResetShadeColor();
  // The bits combine: a styleBits of 5 sets bold and underline. Underline and strikeout take the
  // text colour.
  if (run.styleBits & 1) pr->SetBold(true);
  if (run.styleBits & 2) pr->SetItalic(true);
  if (run.styleBits & 4) pr->SetUnderline({text, 0, 1});
  if (run.styleBits & 8) pr->SetStrikeout({text, 0});
  return Deduplicate(HwpxRefListKind::kCharProperties, pr);
}

// Answers 0 when no entry could be kept, which is also the id the first entry of an empty list
// gets.
int64_t CHwpxHead::GetCharPrId(const HwpxRunFormat& run) {
  auto* pr = dynamic_cast<CHwpxIdItem*>(AddCharPr(run));
  return pr ? pr->Id() : 0;
}

int64_t CHwpxHead::AddFont(const std::wstring& requestedName) {
  // A run without a font name uses the default face, so its font
  // references resolve.
  const std::wstring faceName = requestedName.empty() ? std::wstring(L"HCR Batang") : requestedName;
  IHwpxCloneOwner* owner = owner_ ? owner_ : &defaultOwner_;
  CHwpxNode* faces = RefList()->GetList(HwpxRefListKind::kFontFaces);
  auto* list = dynamic_cast<CHwpxItemList*>(faces);
  // The first call adds one face per language, each with this font under id 0, so 0 is the answer
  // without a search. Later calls extend those faces.
  if (!fontFacesReady_) {
    for (const char* lang : kLanguages) {
      auto face = std::make_shared<CHwpxFontFace>();
      face->SetLang(lang);
      face->AddFontToFace(CHwpxFont::CreateFont(0, faceName), owner);
      if (list) list->AddItem(face);
    }
    fontFacesReady_ = true;
    return 0;
  }
  CHwpxFontFace* hangul = FindFace(*faces, "HANGUL");
  // The candidate takes the number of fonts in the HANGUL face as its id, so with two fonts there
  // it is 2. Each language that lacks the font gets a clone of this one candidate.
  const auto id = static_cast<int32_t>(hangul ? hangul->Children().size() : 0);
  std::unique_ptr<CHwpxFont> font = CHwpxFont::CreateFont(id, faceName);
  // The name is read back from the built font, so the search compares the value as CreateFont
  // stored it.
  const std::wstring faceText = font->GetAttributeString("face");
  int64_t answer = 0;
  for (const char* lang : kLanguages) {
    CHwpxFontFace* face = FindFace(*faces, lang);
    if (!face) continue;
    // A face that has this font already keeps it: no copy is made for it.
    CHwpxNode* kept = face->FindFont(faceText);
    if (!kept) kept = face->AddFontToFace(font->Clone(owner), owner);
    if (std::string(lang) == "USER") {
      auto* item = dynamic_cast<CHwpxIdItem*>(kept);
      answer = item ? item->Id() : 0;
    }
  }
  return answer;
}

int64_t CHwpxHead::AddBorderFill(const HwpxCellBorders& borders) {
  std::string key = InputKey(borders);
  CHwpxNode* kept = Remembered(HwpxRefListKind::kBorderFills, key);
  if (!kept) {
    kept = BuildBorderFill(borders);
    Remember(HwpxRefListKind::kBorderFills, std::move(key), kept);
  }
  auto* item = dynamic_cast<CHwpxIdItem*>(kept);
  return item ? item->Id() : 0;
}

// Border fill ids start at 1, unlike character and paragraph properties: the first entry of an
// empty list gets 1.
CHwpxNode* CHwpxHead::BuildBorderFill(const HwpxCellBorders& borders) {
  CHwpxNode* list = RefList()->GetList(HwpxRefListKind::kBorderFills);
  std::shared_ptr<CHwpxBorderFill> fill =
      CHwpxBorderFill::CreateBorderFill(static_cast<int32_t>(list->Children().size() + 1));
  auto line = [&](int entry) {
    return BorderLine{1, HwpxColor::FromValue(borders.entries[entry].color),
                      CellLineKind(borders.entries[entry].kindIndex)};
  };
  fill->SetLeftBorder(line(0));
  fill->SetRightBorder(line(1));
  // The entries come as left, right, bottom, top, so the top border reads entry 3 and the bottom
  // one entry 2.
  fill->SetTopBorder(line(3));
  fill->SetBottomBorder(line(2));
  std::shared_ptr<CHwpxWinBrush> brush = CHwpxWinBrush::CreateWinBrush();
  brush->SetFaceColor(HwpxColor::FromValue(borders.fill));
  fill->SetFillBrush(brush);
  return Deduplicate(HwpxRefListKind::kBorderFills, fill);
}

CHwpxNode* CHwpxHead::AddParaPr(const HwpxParaFormat& format) {
  std::string key = InputKey(format);
  if (CHwpxNode* known = Remembered(HwpxRefListKind::kParaProperties, key)) return known;
  CHwpxNode* kept = BuildParaPr(format);
  Remember(HwpxRefListKind::kParaProperties, std::move(key), kept);
  return kept;
}

CHwpxNode* CHwpxHead::BuildParaPr(const HwpxParaFormat& format) {
  CHwpxNode* list = RefList()->GetList(HwpxRefListKind::kParaProperties);
  std::shared_ptr<CHwpxParaPr> pr = CHwpxParaPr::CreateDefaultParaPr(static_cast<int32_t>(list->Children().size()));
  pr->SetTabPrIDRef(GetTabPrId());
  // Without a box the margins of the default paragraph property stay as they are; the line spacing
  // is added in both cases.
  if (format.hasBox) pr->AddParaMargin({format.intent, format.left, format.right, format.prev, format.next, L"HWPUNIT"});
  pr->AddLineSpacing(format.lineSpacing);
  return Deduplicate(HwpxRefListKind::kParaProperties, pr);
}

int64_t CHwpxHead::GetParaPrId(const HwpxParaFormat& format) {
  auto* pr = dynamic_cast<CHwpxIdItem*>(AddParaPr(format));
  return pr ? pr->Id() : 0;
}

std::unique_ptr<CHwpxHeadElement> CHwpxHead::BuildHeadElement(bool packageMode) {
  auto head = std::make_unique<CHwpxHeadElement>();
  head->FillHead(owner_, packageMode);
  // The reference list goes second, where the OWPML schema puts it.
  CopyRefListInto(head.get());
  // This shared pointer keeps the reference list alive while it is taken out of the head and put
  // back in second place.
  std::shared_ptr<CHwpxNode> refList;
  for (const auto& child : head->Children())
    if (child && child->Tag() == "hh:refList") refList = child;
  head->RemoveChildren("hh:refList");
  // A copy of the vector is needed because ClearChildren empties the head's own. Begin numbers,
  // compatibility and options then go back with the reference list after the first of them.
  std::vector<std::shared_ptr<CHwpxNode>> children = head->Children();
  head->ClearChildren();
  for (size_t i = 0; i < children.size(); ++i) {
    head->AddChild(children[i]);
    if (i == 0 && refList) head->AddChild(refList);
  }
  if (children.empty() && refList) head->AddChild(refList);
  return head;
}

// The head is turned into XML while it has no children, which gives the root with its attributes
// only. The children are then linked one by one, and the live reference list is printed straight
// into second place instead of being cloned.
TiXmlElement* CHwpxHead::BuildHeadXml(bool packageMode) {
  CHwpxHeadElement head;
  head.FillHead(owner_, packageMode);
  head.RemoveChildren("hh:refList");
  std::vector<std::shared_ptr<CHwpxNode>> children = head.Children();
  head.ClearChildren();
  TiXmlNode* root = head.ToXml();
  auto* element = root ? root->ToElement() : nullptr;
  if (!element) {
    // A node that is not an element is freed here, as nobody else owns it; deleting null does
    // nothing.
    delete root;
    return nullptr;
  }
  for (size_t i = 0; i < children.size(); ++i) {
    if (TiXmlNode* xml = children[i]->ToXml()) element->LinkEndChild(xml);
    if (i == 0)
      if (TiXmlNode* xml = RefList()->ToXml()) element->LinkEndChild(xml);
  }
  return element;
}

}  // namespace hwpx_iterator
