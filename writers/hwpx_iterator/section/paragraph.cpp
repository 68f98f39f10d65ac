/*
 * Builds the element tree of a paragraph, and the lists and section root that hold paragraphs.
 * Content methods reach their run through EnsureRun, and the cached raw pointers refer to nodes
 * held by the tree. A styled text combines two nestings: highlight marks go inside the text node,
 * while a hyperlink's begin and end go into controls of their own around it in the run. Both ends
 * of a link take their numbers from the shared counters, so begin, text and end must be added in
 * that order.
 */
#include "writers/hwpx_iterator/section/paragraph.h"

#include "writers/hwpx_iterator/model/owpml_namespaces.h"
#include "writers/hwpx_iterator/section/sec_pr.h"

namespace hwpx_iterator {
namespace {

std::shared_ptr<CHwpxNode> NewNode(const char* tag) { return std::make_shared<CHwpxNode>(tag); }

}  // namespace

CHwpxNode* CHwpxParagraph::StartRun() {
  run_ = AddChild(NewNode("hp:run"));
  return run_;
}

// Searches the children before creating a run, so a paragraph that got its run by another route
// does not receive a second one.
CHwpxNode* CHwpxParagraph::EnsureRun() {
  if (run_) return run_;
  run_ = FindChild("hp:run");
  if (!run_) run_ = AddChild(NewNode("hp:run"));
  return run_;
}

void CHwpxParagraph::SetRunCharPrIDRef(int64_t v) { EnsureRun()->SetAttributeLong("charPrIDRef", v); }

// Makes a new hp:ctrl on each call, so a bookmark, a field begin and a field end each sit in a
// control of their own. EnsureControl reuses one instead.
CHwpxNode* CHwpxParagraph::NewControl() {
  control_ = EnsureRun()->AddChild(NewNode("hp:ctrl"));
  return control_;
}

CHwpxNode* CHwpxParagraph::EnsureControl() {
  CHwpxNode* run = EnsureRun();
  // Searched again in the current run because StartRun leaves control_ as it was, and the pointer
  // may still refer to a control of an earlier run.
  control_ = run->FindChild("hp:ctrl");
  if (!control_) control_ = run->AddChild(NewNode("hp:ctrl"));
  return control_;
}

CHwpxNode* CHwpxParagraph::AddText(const std::wstring& text) {
  CHwpxNode* run = EnsureRun();
  auto t = NewNode("hp:t");
  // An empty text still yields an hp:t, just without a text child, so the caller gets a node that
  // AddLineBreak can find later.
  if (!text.empty()) t->AddTextChild(text);
  return run->AddChild(std::move(t));
}

void CHwpxParagraph::AddMarkpenBegin(CHwpxNode* t, const HwpxTextStyle& style) {
  if (!t) return;
  auto begin = NewNode("hp:markpenBegin");
  begin->SetAttributeColor("color", style.highlight);
  t->AddChild(std::move(begin), true);
}

void CHwpxParagraph::AddMarkpenEnd(CHwpxNode* t) {
  if (!t) return;
  t->AddChild(NewNode("hp:markpenEnd"), true);
}

CHwpxNode* CHwpxParagraph::AddStyledText(const std::wstring& text, const HwpxTextStyle& style,
                                         HwpxFieldCounters* counters) {
  CHwpxNode* run = EnsureRun();
  auto owned = NewNode("hp:t");
  // Taken before `owned` is moved away. The end marks below depend on the run keeping this very
  // node.
  CHwpxNode* t = owned.get();
  bool highlight = (style.flags & 1) != 0;
  // The flag alone is not enough: flags 3 with a link of kind 2 gives a highlighted text without a
  // field.
  bool link = (style.flags & 2) != 0 && counters && IsActiveHyperlink(style.link);
  if (highlight) AddMarkpenBegin(t, style);
  // This adds a control to the run before the text node joins it, and AddHyperlinkEnd adds another
  // afterwards, so the run reads control, text, control. Moving the run's AddChild call above this
  // line would put the text outside the field.
  if (link) AddHyperlinkBegin(t, style.link, counters);
  if (!text.empty()) t->AddTextChild(text);
  run->AddChild(std::move(owned));
  if (highlight) AddMarkpenEnd(t);
  if (link) AddHyperlinkEnd(t, style.link, counters);
  return t;
}

// The break goes inside the last hp:t of the current run, so text must come first. Straight after
// StartRun there is no hp:t and no break is added.
void CHwpxParagraph::AddLineBreak() {
  CHwpxNode* t = FindLastChild(EnsureRun(), "hp:t");
  if (!t) return;
  t->AddChild(NewNode("hp:lineBreak"));
  t->AddTextChild(L" ");
}

void CHwpxParagraph::AddSecPr(std::shared_ptr<CHwpxSecPr> secPr) { EnsureRun()->AddChild(std::move(secPr), true); }

void CHwpxParagraph::AddColumnProperties(const HwpxColumnDef& columns) {
  CHwpxNode* control = EnsureControl();
  control->AddChild(CreateColumnProperties(columns));
}

void CHwpxParagraph::AddPicture(std::shared_ptr<CHwpxNode> pic) { EnsureRun()->AddChild(std::move(pic)); }
void CHwpxParagraph::AddShapeObject(std::shared_ptr<CHwpxNode> obj) { EnsureRun()->AddChild(std::move(obj)); }
void CHwpxParagraph::AddTable(std::shared_ptr<CHwpxNode> tbl) { EnsureRun()->AddChild(std::move(tbl)); }

void CHwpxParagraph::AddBookmark(const std::wstring& name) {
  CHwpxNode* control = NewControl();
  auto bookmark = NewNode("hp:bookmark");
  bookmark->SetAttribute("name", name);
  control->AddChild(std::move(bookmark), true);
}

void CHwpxParagraph::AddHyperlinkBegin(CHwpxNode* t, const HwpxLinkInfo& link, HwpxFieldCounters* counters) {
  if (!t || !counters) return;
  std::wstring command = BuildHyperlinkCommand(link);
  // Incremented before use, so with fresh counters the first field gets id 1 and fieldid 1.
  // AddHyperlinkEnd reads the same values without advancing them.
  ++counters->fieldBegin;
  ++counters->fieldId;
  auto begin = NewNode("hp:fieldBegin");
  begin->SetAttributeInt("id", counters->fieldBegin);
  begin->SetAttributeInt("fieldid", counters->fieldId);
  begin->SetAttributeInt("zorder", -1);
  begin->SetAttributeBool("dirty", true);
  begin->SetAttributeBool("editable", false);
  begin->SetAttribute("type", L"HYPERLINK");
  auto parameters = NewNode("hp:parameters");
  parameters->SetAttributeInt("cnt", 0);
  auto prop = NewNode("hp:integerParam");
  prop->SetAttribute("name", L"Prop");
  prop->AddTextChild(L"0");
  parameters->AddChild(std::move(prop));
  begin->AddChild(std::move(parameters));
  // `begin` is null after the move, so the Command parameter is added through the pointer that
  // AddChild returns.
  CHwpxNode* kept = NewControl()->AddChild(std::move(begin), true);
  if (CHwpxNode* params = kept->FindChild("hp:parameters")) {
    auto param = NewNode("hp:stringParam");
    param->SetAttribute("name", L"Command");
    param->AddTextChild(command);
    params->AddChild(std::move(param));
  }
}

// Must run before another begin advances the counters, or beginIDRef would name the later field.
// `t` is only checked for null; the end goes into a new control of the current run.
void CHwpxParagraph::AddHyperlinkEnd(CHwpxNode* t, const HwpxLinkInfo& link, HwpxFieldCounters* counters) {
  (void)link;
  if (!t || !counters) return;
  auto end = NewNode("hp:fieldEnd");
  end->SetAttributeInt("beginIDRef", counters->fieldBegin);
  end->SetAttributeInt("fieldid", counters->fieldId);
  NewControl()->AddChild(std::move(end), true);
}

// The array is a child of the paragraph, not of a run, and is created once. Later segments join
// the same array even after StartRun.
CHwpxNode* CHwpxParagraph::EnsureLineSegArray() {
  if (!lineSegArray_) lineSegArray_ = FindChild("hp:linesegarray");
  if (!lineSegArray_) lineSegArray_ = AddChild(NewNode("hp:linesegarray"), true);
  return lineSegArray_;
}

void CHwpxParagraph::AddLineSeg(const HwpxLineSeg& seg) {
  CHwpxNode* array = EnsureLineSegArray();
  auto line = NewNode("hp:lineseg");
  line->SetAttributeUInt("textpos", seg.textpos);
  line->SetAttributeInt("vertpos", seg.vertpos);
  line->SetAttributeInt("vertsize", seg.vertsize);
  line->SetAttributeInt("textheight", seg.textheight);
  line->SetAttributeInt("baseline", seg.baseline);
  line->SetAttributeInt("spacing", seg.spacing);
  line->SetAttributeInt("horzpos", seg.horzpos);
  line->SetAttributeInt("horzsize", seg.horzsize);
  line->SetAttributeUInt("flags", seg.flags);
  array->AddChild(std::move(line));
}

std::unique_ptr<CHwpxParagraph> CreateHwpxParagraph(int64_t id) {
  auto paragraph = std::make_unique<CHwpxParagraph>(id);
  paragraph->SetParaPrIDRef(0);
  paragraph->SetStyleIDRef(0);
  paragraph->SetPageBreak(false);
  paragraph->SetColumnBreak(false);
  return paragraph;
}

void CHwpxParaList::AddParagraph(std::shared_ptr<CHwpxParagraph> paragraph, IHwpxCloneOwner* owner) {
  (void)owner;
  AddChild(std::move(paragraph));
}

// Paragraphs made here all have id 0. They pass through the virtual AddParagraph, so an override
// in a derived list sees them too. The returned pointer is borrowed from the list.
CHwpxParagraph* CHwpxParaList::AddNewParagraph(IHwpxCloneOwner* owner) {
  std::shared_ptr<CHwpxParagraph> paragraph = CreateHwpxParagraph(0);
  CHwpxParagraph* kept = paragraph.get();
  AddParagraph(std::move(paragraph), owner);
  return kept;
}

// Tags such as hp:p and hc:img carry namespace prefixes, which XML requires to be declared on the
// element itself or an ancestor; the root covers the whole section.
CHwpxSection::CHwpxSection() : CHwpxParaList("hs:sec") {
  for (const OwpmlNamespace& ns : kOwpmlRootNamespaces) SetAttributeUtf8(ns.attribute, ns.uri);
}

std::unique_ptr<CHwpxSection> CreateHwpxSection() { return std::make_unique<CHwpxSection>(); }

// Walks backwards and stops at the first match, skipping null entries. Only direct children are
// looked at, not deeper ones.
CHwpxNode* FindLastChild(const CHwpxNode* node, const std::string& tag) {
  if (!node) return nullptr;
  const auto& children = node->Children();
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    if (*it && (*it)->Tag() == tag) return it->get();
  }
  return nullptr;
}

}  // namespace hwpx_iterator
