/*
 * Reads and changes the box, matrix, blend mode and opacity of a form XObject, and moves its
 * content to and from a byte archive. Blend and opacity are looked up in the form's ExtGState
 * resources first, then in its first parsed object. Setting them on a plain form wraps the
 * content: the form draws a transparency group, which draws the old content. IsGroupWrapped
 * recognises that shape, so later settings edit the existing wrapper instead of adding another.
 */
#include "pdf/model/page_content_ref.h"

#include <cmath>

#include "pdf/model/content/page_content_generator.h"
#include "pdf/model/object_cloner.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_name.h"
#include "platform/pdf/object/pdfium_number.h"
#include "platform/pdf/object/pdfium_stream.h"
#include "platform/pdf/page/pdfium_form.h"
#include "platform/pdf/page/pdfium_form_object.h"
#include "platform/pdf/page/pdfium_page_data_cache.h"

namespace {

// Any mode but Multiply gives Normal, kFormBlendOther included; SetBlendAndAlpha therefore tests
// the mode before it writes a name.
const char* BlendName(int32_t mode) { return mode == kFormBlendMultiply ? "Multiply" : "Normal"; }

int32_t BlendCode(std::string_view name) {
  if (name == "Normal") return kFormBlendNormal;
  if (name == "Multiply") return kFormBlendMultiply;
  return kFormBlendOther;
}

// Does not parse: a form whose content is still unparsed looks empty here, so callers parse first.
CPdfiumFormObject* FirstFormObject(CPdfiumForm* form) {
  CPdfiumPageObject* first = form ? CPdfiumPageObjects::GetObjectAt(form->GetHeadPosition()) : nullptr;
  return first ? first->AsForm() : nullptr;
}

// Stores `box` as the BBox of the XObjects in `resources` and below, depth
// first, until `left` of them are done.
void SetNestedBBoxes(CPdfiumDictionary* resources, const CPdfiumRect& box, int* left, int depth) {
  CPdfiumDictionary* xobjects = resources ? resources->GetDictFor("XObject") : nullptr;
  if (!xobjects || depth > 8) return;
  for (size_t i = 0; i < xobjects->GetCount() && *left > 0; ++i) {
    CPdfiumObject* value = xobjects->GetValueAt(i);
    CPdfiumDictionary* dict = value ? value->GetDict() : nullptr;
    if (!dict) continue;
    // left is shared by the whole recursion. With one XObject at each level and left at 2, the
    // group takes the box and leaves 1, then the form inside it takes the box and leaves 0, which
    // ends the loops.
    dict->SetRectFor("BBox", box);
    --*left;
    SetNestedBBoxes(dict->GetDictFor("Resources"), box, left, depth + 1);
  }
}

}  // namespace

// The stream object itself stays, so references to its number remain valid. source must be a
// different stream, because the dictionary is cleared before source is read.
void ReplaceStreamContent(CPdfiumStream* stream, const CPdfiumStream& source) {
  CPdfiumDictionary* dict = stream->GetDict();
  dict->Clear();
  const CPdfiumDictionary* from = source.GetDict();
  for (size_t i = 0; i < from->GetCount(); ++i) {
    if (const CPdfiumObject* value = from->GetValueAt(i)) dict->SetFor(from->GetKeyAt(i).AsView(), value->Clone());
  }
  std::vector<uint8_t> data;
  source.GetRawData(&data);
  // The data stays as stored (still encoded): its filters came with it.
  stream->SetData(std::move(data), true);
}

CPdfiumRect CPageContentRef::GetBBox() const { return form_->GetDict()->GetRectFor("BBox"); }

void CPageContentRef::SetBBox(const CPdfiumRect& box) {
  form_->GetDict()->SetRectFor("BBox", box);
  if (!IsGroupWrapped()) return;
  // The two are the group and the form with the old content. A form's BBox clips what it draws, so
  // an old, smaller box on either would cut off content inside the new one.
  int left = 2;
  SetNestedBBoxes(form_->GetDict()->GetDictFor("Resources"), box, &left, 0);
}

CPdfiumMatrix CPageContentRef::GetMatrix() const { return form_->GetDict()->GetMatrixFor("Matrix"); }

void CPageContentRef::SetMatrix(const CPdfiumMatrix& matrix) { form_->GetDict()->SetMatrixFor("Matrix", matrix); }

uint32_t CPageContentRef::GetObjectNumber() const { return form_->GetStream() ? form_->GetStream()->GetObjNum() : 0; }

void CPageContentRef::EnsureParsed() {
  if (form_->GetParseState() == PdfiumParseState::kNotParsed) form_->ParseContent();
}

// One state holding the key is the answer; several are ambiguous and give null. If none has it, a
// sole state is returned so that the key can be added, hence the callers' KeyExist tests. With GS0
// {ca} and GS1 {BM}, "BM" finds GS1 and "CA" gives null.
CPdfiumDictionary* CPageContentRef::FindExtGState(std::string_view key) const {
  CPdfiumDictionary* resources = form_->GetDict() ? form_->GetDict()->GetDictFor("Resources") : nullptr;
  CPdfiumDictionary* states = resources ? resources->GetDictFor("ExtGState") : nullptr;
  if (!states) return nullptr;
  CPdfiumDictionary* first = nullptr;
  CPdfiumDictionary* holding = nullptr;
  int count = 0;
  for (size_t i = 0; i < states->GetCount(); ++i) {
    CPdfiumObject* value = states->GetValueAt(i);
    CPdfiumObject* direct = value ? value->GetDirect() : nullptr;
    CPdfiumDictionary* dict = direct ? direct->AsDictionary() : nullptr;
    if (!dict) continue;
    if (!first) first = dict;
    if (dict->KeyExist(key)) {
      ++count;
      holding = dict;
    }
  }
  if (count > 1) return nullptr;
  if (count == 1) return holding;
  return states->GetCount() >= 2 ? nullptr : first;
}

int32_t CPageContentRef::GetBlendMode() {
  CPdfiumDictionary* state = FindExtGState("BM");
  if (state && state->KeyExist("BM")) {
    const CPdfiumObject* value = state->GetDirectObjectFor("BM");
    // BM may be an array of names in order of preference; the first one is taken.
    const CPdfiumObject* name = value && value->IsArray() ? value->AsArray()->GetDirectObjectAt(0) : value;
    return BlendCode(name ? name->GetString().AsView() : std::string_view());
  }
  EnsureParsed();
  CPdfiumPageObject* first = CPdfiumPageObjects::GetObjectAt(form_->GetHeadPosition());
  if (!first || !first->generalState.HasRef()) return kFormBlendOther;
  return BlendCode(first->generalState.GetObject()->blendModeName.AsView());
}

float CPageContentRef::GetAlpha() {
  CPdfiumDictionary* state = FindExtGState("CA");
  // The stroke opacity CA stands for both; the setters here write the same value to stroke and
  // fill.
  if (state && state->KeyExist("CA")) return state->GetNumberFor("CA", 1.0f);
  EnsureParsed();
  CPdfiumPageObject* first = CPdfiumPageObjects::GetObjectAt(form_->GetHeadPosition());
  return first ? first->generalState.GetStrokeAlpha() : 1.0f;
}

// Tests for the shape WrapInTransparencyGroup builds: one form object, whose form has a Group
// entry and again holds one form object. Both levels must be parsed before their objects can be
// counted.
bool CPageContentRef::IsGroupWrapped() {
  EnsureParsed();
  if (form_->GetCount() != 1) return false;
  CPdfiumFormObject* outer = FirstFormObject(form_);
  CPdfiumForm* group = outer ? outer->GetForm() : nullptr;
  if (!group) return false;
  if (group->GetParseState() == PdfiumParseState::kNotParsed) group->ParseContent();
  return group->GetCount() == 1 && FirstFormObject(group) && group->GetDict() && group->GetDict()->KeyExist("Group");
}

bool CPageContentRef::SetBlendAndAlpha(int32_t mode, float alpha) {
  CPdfiumDictionary* blend = FindExtGState("BM");
  CPdfiumDictionary* opacity = blend ? FindExtGState("CA") : nullptr;
  if (!blend || !opacity) return SetFirstObjectBlendAndAlpha(mode, alpha);
  // Another mode leaves BM alone, so changing the opacity of a wrapped form whose blend is, say,
  // Screen keeps that blend.
  if (mode == kFormBlendNormal || mode == kFormBlendMultiply) blend->SetNewFor<CPdfiumName>("BM", BlendName(mode));
  opacity->SetNewFor<CPdfiumNumber>("CA", alpha);
  opacity->SetNewFor<CPdfiumNumber>("ca", alpha);
  return true;
}

bool CPageContentRef::SetFirstObjectBlendAndAlpha(int32_t mode, float alpha) {
  EnsureParsed();
  CPdfiumFormObject* first = FirstFormObject(form_);
  if (!first) return false;
  CPdfiumGeneralStateData* state = first->generalState.GetWritable();
  state->SetBlendMode(BlendName(mode));
  state->fillAlpha = alpha;
  state->strokeAlpha = alpha;
  // Here the values live in the parsed object, not in a shared state dictionary, so the content
  // stream has to be written anew to carry them.
  return CPageContentGenerator(form_, true).GenerateContent();
}

bool CPageContentRef::SetBlendMode(int32_t mode) {
  if (IsGroupWrapped()) return SetBlendAndAlpha(mode, GetAlpha());
  if (GetBlendMode() == mode) return true;
  return WrapInTransparencyGroup(mode, GetAlpha());
}

bool CPageContentRef::SetAlpha(float alpha) {
  if (IsGroupWrapped()) return SetBlendAndAlpha(GetBlendMode(), alpha);
  // Full opacity needs no group on a plain form; 0.99995 differs from 1 by 0.00005 and counts as
  // full.
  if (std::fabs(alpha - 1.0f) <= 0.0001f) return true;
  return WrapInTransparencyGroup(GetBlendMode(), alpha);
}

bool CPageContentRef::WrapInTransparencyGroup(int32_t mode, float alpha) {
  CPdfiumStream* stream = form_->GetStream();
  if (!stream || !document_) return false;
  EnsureParsed();
  // The group's box: the form's BBox, else its objects' box (form space).
  CPdfiumRect box = GetBBox();
  // A missing or empty BBox fails this test, and so does one with its sides reversed.
  if (box.right <= box.left || box.top <= box.bottom) box = form_->CalcBoundingBox();

  // The group G, empty so far.
  auto groupStream = std::make_unique<CPdfiumStream>(std::make_unique<CPdfiumDictionary>());
  // The document takes ownership of the stream in the next call, so the plain pointer is kept for
  // later use.
  CPdfiumStream* groupRaw = groupStream.get();
  if (!document_->AddIndirectObject(std::move(groupStream))) return false;
  CPdfiumForm group(document_, form_->GetPageResources(), groupRaw, nullptr);
  group.ParseContent();

  // F': the old content with its resources, without a Matrix of its own.
  std::unique_ptr<CPdfiumObject> copy = stream->Clone();
  CPdfiumStream* inner = static_cast<CPdfiumStream*>(copy.get());
  // The outer form keeps its Matrix, which still applies to everything it draws. Left here too it
  // would act twice: a scale of 2 would become 4.
  inner->GetDict()->RemoveFor("Matrix");
  if (const CPdfiumDictionary* resources = form_->GetResources()) {
    // The inner form gets its own copy, so that names added to the outer form's resources when its
    // content is regenerated do not reach it.
    std::unique_ptr<CPdfiumObject> resourcesCopy = resources->Clone();
    CPdfiumObject* resourcesRaw = resourcesCopy.get();
    if (!document_->AddIndirectObject(std::move(resourcesCopy))) return false;
    inner->GetDict()->SetFor("Resources", resourcesRaw, document_);
  }
  if (!document_->AddIndirectObject(std::move(copy))) return false;
  auto innerForm = std::make_unique<CPdfiumForm>(document_, form_->GetPageResources(), inner, nullptr);
  innerForm->ParseContent();
  auto x1 = std::make_unique<CPdfiumFormObject>(std::move(innerForm), CPdfiumMatrix());
  x1->colorState = CPdfiumColorState::MakeDefault();
  x1->CalcBoundingBox();
  group.AddTail(std::move(x1));
  if (!group.GetResources()) {
    CPdfiumDictionary* resources = document_->NewIndirect<CPdfiumDictionary>();
    if (!resources) return false;
    group.SetResources(resources);
    groupRaw->GetDict()->SetFor("Resources", resources, document_);
  }
  if (!CPageContentGenerator(&group, true).GenerateContent()) return false;
  CPdfiumDictionary* groupDict = groupRaw->GetDict();
  groupDict->SetNewFor<CPdfiumName>("Type", "XObject");
  groupDict->SetNewFor<CPdfiumName>("Subtype", "Form");
  groupDict->SetRectFor("BBox", box);
  // The group is composited as a unit, so blend and opacity act once on its result and not on
  // overlapping objects one by one. IsGroupWrapped also looks for this entry.
  groupDict->SetNewFor<CPdfiumDictionary>("Group")->SetNewFor<CPdfiumName>("S", "Transparency");

  // F draws G with the blend and alpha.
  form_->RemoveAll();
  // A second form is made over the same stream because the local group ends with this function;
  // parsing reads back the content just generated.
  auto groupForm = std::make_unique<CPdfiumForm>(document_, form_->GetPageResources(), groupRaw, nullptr);
  groupForm->ParseContent();
  auto x2 = std::make_unique<CPdfiumFormObject>(std::move(groupForm), CPdfiumMatrix());
  x2->colorState = CPdfiumColorState::MakeDefault();
  CPdfiumGeneralStateData* state = x2->generalState.GetWritable();
  state->strokeAlpha = alpha;
  state->fillAlpha = alpha;
  state->alphaSource = false;
  state->SetBlendMode(BlendName(mode));
  x2->CalcBoundingBox();
  form_->AddHead(x2.release());
  if (!form_->GetResources()) {
    CPdfiumDictionary* resources = document_->NewIndirect<CPdfiumDictionary>();
    if (!resources) return false;
    form_->SetResources(resources);
    form_->GetDict()->SetFor("Resources", resources, document_);
  }
  if (!CPageContentGenerator(form_, true).GenerateContent()) return false;
  // Gives the outer form the same box as the group, which matters when its own BBox was unusable
  // and the box was calculated.
  form_->GetDict()->SetRectFor("BBox", box);
  return true;
}

std::unique_ptr<std::vector<uint8_t>> CPageContentRef::ExportArchive() const {
  auto buffer = std::make_unique<std::vector<uint8_t>>();
  if (!CObjectCloner(form_->GetStream()).SaveToBuffer(buffer.get(), kArchiveCloneOptions)) return nullptr;
  return buffer;
}

bool CPageContentRef::ImportArchive(const uint8_t* bytes, uint32_t size) {
  CPdfiumStream* stream = form_->GetStream();
  if (!document_ || !bytes || !stream) return false;
  PdfObjectPtr read;
  // The options must match those of ExportArchive. The result is checked before the form is
  // touched, so an unreadable archive leaves the present content as it was.
  if (!CObjectCloner::LoadFromBuffer(&read, document_, std::vector<uint8_t>(bytes, bytes + size), kArchiveCloneOptions) ||
      !read || !read->IsStream()) {
    return false;
  }
  // The parsed objects and the fonts they use go first: they point into
  // the dictionary about to be refilled.
  form_->ClearParsedContent();
  if (CPdfiumPageDataCache* cache = CPdfiumPageDataCache::Get(document_)) cache->ReleaseUnused();
  ReplaceStreamContent(stream, *read->AsStream());
  // Refilling the dictionary dropped the old Resources entry, so the form must be pointed at the
  // new one before it is used again.
  form_->SetResources(stream->GetDict()->GetDictFor("Resources"));
  return true;
}
