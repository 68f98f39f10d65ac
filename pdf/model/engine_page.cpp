#include "pdf/model/engine_page.h"

#include <set>
#include <vector>

#include "pdf/model/document_hooks.h"
#include "pdf/model/engine_document.h"
#include "pdf/model/engine_model_wiring.h"
#include "pdf/model/model_limits.h"
#include "pdf/model/object_cloner.h"
#include "pdf/model/region_command.h"
#include "pdf/model/region_picture_command.h"
#include "pdf/model/page_object_archive_reader.h"
#include "platform/pdf/annot/pdfium_annot_list.h"
#include "platform/pdf/base/limits.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_name.h"
#include "platform/pdf/object/pdfium_null.h"
#include "platform/pdf/object/pdfium_number.h"
#include "platform/pdf/object/pdfium_reference.h"
#include "platform/pdf/object/pdfium_stream.h"
#include "platform/pdf/object/pdfium_string.h"
#include "platform/pdf/page/pdfium_page_data_cache.h"
#include "platform/pdf/render/pdfium_page_render_cache.h"
#include "platform/pdf/text/pdfium_link_extractor.h"
#include "platform/pdf/text/pdfium_text_find.h"
#include "platform/pdf/text/pdfium_text_page.h"
#include "platform/pdf/page/pdfium_page.h"

namespace {

constexpr float kPi = 3.1415927f;

// The box entries tried for each box code, in order.
const std::vector<std::string_view>& BoxChain(int code) {
  static const std::vector<std::string_view> chains[] = {
      {"MediaBox"},
      {"CropBox", "MediaBox"},
      {"BleedBox", "CropBox", "MediaBox"},
      {"TrimBox", "CropBox", "MediaBox"},
      {"ArtBox", "CropBox", "MediaBox"},
  };
  static const std::vector<std::string_view> none;
  return code >= 0 && code <= kEngineArtBox ? chains[code] : none;
}

// The tab order names by code (index 0 unused).
constexpr std::string_view kTabNames[] = {"", "W", "S", "R", "C"};

// The page archive follows parents (without their Kids), pages and
// widget fields, and leaves out article beads.
constexpr CloneOptions kPageArchiveOptions{.KeepParent = true,
                                           .AllowPages = true,
                                           .MergeWidgetFields = true,
                                           .KeepUnresolvedReferences = false,
                                           .SkipKids = true,
                                           .KeepBeads = false};

// Points every reference of `objects` to object `from` inside `object`
// (direct containers followed, as deep as a copy goes) at object `to`.
void RetargetReferences(CPdfiumObject* object, CPdfiumObjectList* objects, uint32_t from, uint32_t to, int depth) {
  if (!object || depth > model_limits::kMaxCloneNesting) return;
  if (CPdfiumReference* reference = object->AsReference()) {
    if (reference->GetObjList() == objects && reference->GetRefObjNum() == from) reference->SetRef(objects, to);
  } else if (CPdfiumArray* array = object->AsArray()) {
    for (size_t i = 0; i < array->GetCount(); ++i) RetargetReferences(array->GetObjectAt(i), objects, from, to, depth + 1);
  } else if (CPdfiumDictionary* dict = object->GetDict()) {
    for (size_t i = 0; i < dict->GetCount(); ++i) RetargetReferences(dict->GetValueAt(i), objects, from, to, depth + 1);
  }
}

// Replaces the entries of `target` with copies of those of `source`
// (references stay references).
void ReplaceEntries(CPdfiumDictionary* target, const CPdfiumDictionary& source) {
  std::vector<std::pair<CPdfiumByteString, std::unique_ptr<CPdfiumObject>>> entries;
  entries.reserve(source.GetCount());
  for (size_t i = 0; i < source.GetCount(); ++i) {
    if (std::unique_ptr<CPdfiumObject> value = PdfiumCloneObject(source.GetValueAt(i))) {
      entries.emplace_back(source.GetKeyAt(i), std::move(value));
    }
  }
  target->Clear();
  for (auto& [key, value] : entries) target->SetFor(std::string_view(key), std::move(value));
}

}  // namespace

CEnginePage::CEnginePage(MakeKey, CEngineDocument* document, std::unique_ptr<CPdfiumPage> page)
    : document_(document), page_(std::move(page)) {}

CEnginePage::~CEnginePage() {
  if (annotList_) {
    if (auto remove = GetEngineModelWiring().deleteAnnotList) remove(annotList_);
    annotList_ = nullptr;
  }
  annotRenderList_.reset();
  DropTextCompanions();
  page_.reset();
  DocumentNoOpHook(document_);
}

std::shared_ptr<CEnginePage> MakeEnginePage(CEngineDocument* document, std::unique_ptr<CPdfiumPage> page) {
  return std::make_shared<CEnginePage>(CEnginePage::MakeKey{}, document, std::move(page));
}

void CEnginePage::ReloadPlatformPage(CPdfiumDocument* document, CPdfiumDictionary* dict) {
  if (!page_) return;
  // The annotation list reads the dictionary the page had.
  annotRenderList_.reset();
  DropTextCompanions();
  page_->Load(document, dict, true);
}

void CEnginePage::Detach() { ReloadPlatformPage(nullptr, nullptr); }

void CEnginePage::DropTextCompanions() {
  linkExtractor_.reset();
  textFinder_.reset();
  textPage_.reset();
}

bool CEnginePage::ParseContent(bool reparse) {
  if (!page_) return false;
  if (reparse) {
    DropTextCompanions();
    page_->ClearParsedContent();
  }
  page_->ParseContent();
  return true;
}

bool CEnginePage::IsContentParsed() const { return page_ && page_->IsParsed(); }

void CEnginePage::ClearCaches() {
  if (!page_) return;
  DropTextCompanions();
  page_->SetOwnsObjects(true);
  page_->ClearParsedContent();
  if (CPdfiumDocument* document = page_->GetDocument()) document->GetPageData()->ReleaseUnused();
  ClearRenderCache();
}

namespace {

// The name stored directly under `key` (a reference is not followed, so
// that nothing is loaded); empty otherwise.
CPdfiumByteString StoredName(const CPdfiumDictionary& dict, std::string_view key) {
  const CPdfiumObject* value = dict.GetObjectFor(key);
  return value && value->IsName() ? value->GetString() : CPdfiumByteString();
}

bool IsActionType(const CPdfiumByteString& type) {
  static const std::set<std::string_view> kTypes = {
      "GoTo", "GoToR", "GoToE", "Launch", "Thread", "URI", "Sound", "Movie", "Hide", "Named",
      "SubmitForm", "ResetForm", "ImportData", "JavaScript", "SetOCGState", "Rendition", "Trans", "GoTo3DView"};
  return kTypes.count(type.AsView()) != 0;
}

bool IsZoomMode(const CPdfiumObject* mode) {
  static const std::set<std::string_view> kModes = {"XYZ", "Fit", "FitH", "FitV", "FitR", "FitB", "FitBH", "FitBV"};
  if (!mode || !mode->IsName()) return false;
  const CPdfiumByteString name = mode->GetString();
  return kModes.count(name.AsView()) != 0;
}

// True for a page number, or a reference to a page dictionary in memory
// (nothing is loaded to tell).
bool IsDestinationPage(const CPdfiumObjectList& list, const CPdfiumObject* page) {
  if (!page) return false;
  if (page->IsNumber()) return true;
  const CPdfiumReference* reference = page->AsReference();
  const CPdfiumObject* target = reference ? list.GetIndirectObject(reference->GetRefObjNum()) : nullptr;
  const CPdfiumDictionary* dict = target ? target->AsDictionary() : nullptr;
  return dict && StoredName(*dict, "Type") == "Page";
}

// True for what a page's links read and only views hold while they are
// read: a link annotation, an action, an explicit destination (an array
// of a page and a zoom mode, or a dictionary of one D), and a node of a
// name tree below its root.
bool IsLinkReading(const CPdfiumObjectList& list, const CPdfiumObject& object, bool annotations) {
  if (const CPdfiumArray* array = object.AsArray()) {
    return array->GetCount() >= 2 && IsDestinationPage(list, array->GetObjectAt(0)) &&
           IsZoomMode(array->GetObjectAt(1));
  }
  const CPdfiumDictionary* dict = object.AsDictionary();
  if (!dict || object.AsStream()) return false;
  const CPdfiumByteString type = StoredName(*dict, "Type");
  if (StoredName(*dict, "Subtype") == "Link") return annotations && (type.IsEmpty() || type == "Annot");
  if (dict->KeyExist("S")) {
    return (type.IsEmpty() || type == "Action") && !dict->KeyExist("K") && IsActionType(StoredName(*dict, "S"));
  }
  if (!type.IsEmpty()) return false;
  if (dict->GetCount() == 1 && dict->KeyExist("D")) return true;
  const bool node = dict->KeyExist("Names") || dict->KeyExist("Kids");
  return node && dict->KeyExist("Limits") && dict->GetCount() <= 3;
}

}  // namespace

void CEnginePage::EndPass(const std::vector<uint32_t>& loaded) {
  annotRenderList_.reset();
  CPdfiumObjectList* list = GetObjectList();
  if (!list || annotList_ || loaded.empty()) return;
  // Another page's annotation list may hold an annotation this page reads
  // as well.
  const bool annotations = !document_ || !document_->OtherPageHoldsAnnotationList(this);
  for (uint32_t objNum : loaded) {
    const CPdfiumObject* object = list->GetIndirectObject(objNum);
    if (object && IsLinkReading(*list, *object, annotations)) list->ReleaseIndirectObject(objNum);
  }
}

void CEnginePage::ClearRenderCache() {
  if (!page_) return;
  if (CPdfiumPageRenderCache* cache = CPdfiumPageRenderCache::Find(page_->GetDocument(), page_->GetPageDict())) {
    cache->ClearAll();
  }
}

CPdfiumTextPage* CEnginePage::GetTextPage() {
  if (!page_) return nullptr;
  if (!textPage_) {
    // A text page reads the parsed objects; one made before the parse
    // would stay empty.
    if (!page_->IsParsed()) page_->ParseContent();
    textPage_ = std::make_unique<CPdfiumTextPage>(page_.get(), GetReadingDirection(page_->GetDocument()));
    textPage_->ParseTextPage();
  }
  return textPage_.get();
}

CPdfiumTextFind* CEnginePage::GetTextFinder() {
  if (!textFinder_) {
    CPdfiumTextPage* text = GetTextPage();
    if (!text) return nullptr;
    textFinder_ = std::make_unique<CPdfiumTextFind>(text);
  }
  return textFinder_.get();
}

CPdfiumLinkExtractor* CEnginePage::GetLinkExtractor() {
  if (!linkExtractor_) {
    CPdfiumTextPage* text = GetTextPage();
    if (!text) return nullptr;
    linkExtractor_ = std::make_unique<CPdfiumLinkExtractor>();
    linkExtractor_->ExtractLinks(text);
  }
  return linkExtractor_.get();
}

PdfiumTextDirection GetReadingDirection(CPdfiumDocument* document) {
  const CPdfiumDictionary* root = document ? document->GetRoot() : nullptr;
  const CPdfiumDictionary* preferences = root ? root->GetDictFor("ViewerPreferences") : nullptr;
  const CPdfiumObject* direction = preferences ? preferences->GetDirectObjectFor("Direction") : nullptr;
  return direction && direction->GetString() == "R2L" ? PdfiumTextDirection::kRightToLeft
                                                      : PdfiumTextDirection::kLeftToRight;
}

CPdfiumDictionary* CEnginePage::GetPageDict() const { return page_ ? page_->GetPageDict() : nullptr; }

CPdfiumObjectList* CEnginePage::GetObjectList() const { return page_ ? page_->GetDocument() : nullptr; }

CPdfiumRect CEnginePage::GetPageRect() const { return page_ ? page_->GetPageRect() : CPdfiumRect(); }

CPdfiumMatrix CEnginePage::GetPageMatrix() const { return page_ ? page_->GetPageMatrix() : CPdfiumMatrix(); }

CPdfiumObject* CEnginePage::GetInherited(std::string_view key) const {
  if (!GetPageDict()) return nullptr;
  CPdfiumObject* value = page_->GetPageAttr(key);
  return value ? value->GetDirect() : nullptr;
}

CPdfiumRect CEnginePage::GetBox(int code) const {
  for (std::string_view key : BoxChain(code)) {
    if (const CPdfiumObject* value = GetInherited(key)) {
      const CPdfiumArray* array = value->AsArray();
      return array ? array->GetRect() : CPdfiumRect();
    }
  }
  return CPdfiumRect();
}

void CEnginePage::SetBox(std::string_view key, float left, float bottom, float right, float top) {
  if (CPdfiumDictionary* dict = GetPageDict()) {
    dict->SetFor(key, CPdfiumArray::FromRect(CPdfiumRect::FromPdfArray(left, bottom, right, top)));
  }
}

int CEnginePage::GetRotate() const {
  const CPdfiumObject* rotate = GetInherited("Rotate");
  return rotate && rotate->IsNumber() ? rotate->GetInteger() : 0;
}

CPdfiumNumber* CEnginePage::GetOwnNumber(std::string_view key) const {
  const CPdfiumDictionary* dict = GetPageDict();
  CPdfiumObject* own = dict ? dict->GetObjectFor(key) : nullptr;
  return own ? own->AsNumber() : nullptr;
}

void CEnginePage::SetRotate(int angle) {
  if (CPdfiumNumber* own = GetOwnNumber("Rotate")) {
    own->SetInteger(angle);
  } else if (CPdfiumDictionary* dict = GetPageDict()) {
    dict->SetNewFor<CPdfiumNumber>("Rotate", static_cast<int32_t>(angle));
  }
}

CPdfiumObject* CEnginePage::GetThumb() const { return GetInherited("Thumb"); }

void CEnginePage::SetThumb(const CPdfiumStream* stream) {
  CPdfiumDictionary* dict = GetPageDict();
  if (!dict || !stream) return;
  if (CPdfiumStream* own = dict->GetStreamFor("Thumb")) {
    std::vector<uint8_t> data;
    if (stream->GetDecodedData(pdfium_limits::kMaxDecodedStreamSize, &data)) own->SetData(std::move(data), false);
    return;
  }
  CPdfiumObjectList* objects = GetObjectList();
  std::unique_ptr<CPdfiumObject> copy = stream->Clone();
  if (!objects || !copy) return;
  CPdfiumObject* raw = copy.get();
  if (!objects->AddIndirectObject(std::move(copy))) return;
  dict->SetFor("Thumb", raw, objects);
}

float CEnginePage::GetUserUnit() const {
  const CPdfiumObject* unit = GetInherited("UserUnit");
  return unit && unit->IsNumber() ? unit->GetNumber() : 1.0f;
}

void CEnginePage::SetUserUnit(float value) {
  if (CPdfiumNumber* own = GetOwnNumber("UserUnit")) {
    own->SetNumber(value);
  } else if (CPdfiumDictionary* dict = GetPageDict()) {
    dict->SetNewFor<CPdfiumNumber>("UserUnit", value);
  }
}

int CEnginePage::GetTabs() const {
  const CPdfiumDictionary* dict = GetPageDict();
  const CPdfiumObject* tabs = dict ? dict->GetDirectObjectFor("Tabs") : nullptr;
  if (!tabs || !tabs->IsName()) return kEngineTabsNone;
  const CPdfiumByteString name = tabs->GetString();
  for (int code = kEngineTabsWidget; code <= kEngineTabsColumn; ++code) {
    if (name == kTabNames[code]) return code;
  }
  return kEngineTabsNone;
}

void CEnginePage::SetTabs(int code) {
  CPdfiumDictionary* dict = GetPageDict();
  if (!dict || code < kEngineTabsWidget || code > kEngineTabsColumn) return;
  dict->SetNewFor<CPdfiumName>("Tabs", kTabNames[code]);
}

CPdfiumByteString CEnginePage::GetLastModified() const {
  const CPdfiumObject* date = GetInherited("LastModified");
  return date && date->IsString() ? date->AsString()->GetBytes() : CPdfiumByteString();
}

void CEnginePage::SetLastModified(const CPdfiumByteString& date) {
  if (CPdfiumDictionary* dict = GetPageDict()) dict->SetNewFor<CPdfiumString>("LastModified", date, false);
}

CPdfiumDictionary* CEnginePage::GetAdditionalActions() const {
  const CPdfiumDictionary* dict = GetPageDict();
  return dict ? dict->GetDictFor("AA") : nullptr;
}

CPageAnnotList* CEnginePage::GetAnnotList() {
  if (!page_) return nullptr;
  if (!annotList_) {
    if (auto make = GetEngineModelWiring().newAnnotList) annotList_ = make(this);
  }
  return annotList_;
}

CPdfiumAnnotList* CEnginePage::GetAnnotRenderList() {
  if (!GetPageDict()) return nullptr;
  if (!annotRenderList_) annotRenderList_ = std::make_unique<CPdfiumAnnotList>(page_.get());
  return annotRenderList_.get();
}

std::unique_ptr<std::vector<uint8_t>> CEnginePage::SaveToBuffer() const {
  const CPdfiumDictionary* dict = GetPageDict();
  if (!dict) return nullptr;
  auto buffer = std::make_unique<std::vector<uint8_t>>();
  if (!CObjectCloner(dict).SaveToBuffer(buffer.get(), kPageArchiveOptions) || buffer->empty()) return nullptr;
  return buffer;
}

bool CEnginePage::LoadFromBuffer(const uint8_t* data, size_t size) {
  CPdfiumDictionary* dict = GetPageDict();
  CPdfiumDocument* document = page_ ? page_->GetDocument() : nullptr;
  if (!dict || !document || !data || size == 0) return false;
  // A record cut short reads as part of a page; it restores nothing.
  {
    CPdfiumObjectList scratch;
    CPageObjectArchiveReader check(&scratch, data, size);
    if (!check.ReadObject() || check.IsShort()) return false;
  }
  PdfObjectPtr loaded;
  CloneNumberMap numbers;
  if (!CObjectCloner::LoadFromBuffer(&loaded, document, std::vector<uint8_t>(data, data + size), kPageArchiveOptions,
                                     &numbers)) {
    return false;
  }
  // Only a page dictionary may stand in for the page; anything else leaves
  // the page as it is (what was copied stays unreferenced).
  CPdfiumDictionary* root = loaded ? loaded->AsDictionary() : nullptr;
  if (!root || root->GetNameFor("Type") != "Page") return false;
  ReparentLoadedPage(dict, root, document);

  // The copied annotations and links name the copy of the page; they are
  // pointed at the page itself, and the copy, then unused, becomes null.
  const uint32_t copyNumber = root->GetObjNum();
  const uint32_t pageNumber = dict->GetObjNum();
  const bool retarget = copyNumber != 0 && pageNumber != 0;
  if (retarget) {
    for (const auto& [source, copy] : numbers) {
      RetargetReferences(document->GetIndirectObject(copy), document, copyNumber, pageNumber, 0);
    }
  }

  // The parsed content and the companions read the old entries: they go
  // before the dictionary takes the archived ones.
  ClearRenderCache();
  ReloadPlatformPage(nullptr, nullptr);
  ReplaceEntries(dict, *root);
  dict->MarkModified();
  if (retarget) {
    loaded.release();  // owned by the document, which replaces it below
    document->InsertIndirectObject(copyNumber, std::make_unique<CPdfiumNull>());
    if (CPdfiumObject* emptied = document->GetIndirectObject(copyNumber)) emptied->MarkModified();
  }
  ReloadPlatformPage(document, dict);
  ParseContent(true);
  return GetPageDict() != nullptr;
}

void ReparentLoadedPage(const CPdfiumDictionary* oldPage, CPdfiumDictionary* loaded, CPdfiumObjectList* objects) {
  if (!oldPage || !loaded) return;
  CPdfiumDictionary* parent = oldPage->GetDictFor("Parent");
  if (!parent) {
    loaded->RemoveFor("Parent");
    return;
  }
  if (loaded->GetDictFor("Parent") == parent) return;
  if (parent->IsDirect()) {
    loaded->SetFor("Parent", parent->Clone());
  } else {
    loaded->SetFor("Parent", parent, objects);
  }
}

CPdfiumStream* MergeContentStreams(const CPdfiumArray* contents, CPdfiumObjectList* objects) {
  if (!contents || !objects) return nullptr;
  std::vector<uint8_t> merged;
  for (size_t i = 0; i < contents->GetCount(); ++i) {
    const CPdfiumStream* part = contents->GetStreamAt(i);
    if (!part) continue;
    if (i > 0) merged.push_back(' ');
    if (merged.size() >= pdfium_limits::kMaxDecodedStreamSize) break;
    std::vector<uint8_t> data;
    if (!part->GetDecodedData(pdfium_limits::kMaxDecodedStreamSize - merged.size(), &data)) continue;
    merged.insert(merged.end(), data.begin(), data.end());
  }
  auto stream = std::make_unique<CPdfiumStream>();
  stream->SetData(std::move(merged), false);
  CPdfiumStream* raw = stream.get();
  if (!objects->AddIndirectObject(std::move(stream))) return nullptr;
  raw->MarkModified();
  return raw;
}

CPdfiumMatrix RotateMatrixAround(const CPdfiumMatrix& matrix, float degrees, float x, float y) {
  CPdfiumMatrix rotation;
  rotation.Translate(-x, -y);
  rotation.Rotate(degrees * kPi / 180.0f);
  rotation.Translate(x, y);
  return matrix * rotation;
}

std::shared_ptr<CRegionPictureCommand> CEnginePage::CreateRegionPictureCommand(
    const CPdfiumRect& rect, std::function<bool(CPdfiumPage*, const CPdfiumRect&)> callback) {
  if (!page_) return nullptr;
  return std::make_shared<CRegionPictureCommand>(page_.get(), rect, std::move(callback));
}

std::shared_ptr<CRegionCommand> CEnginePage::NewRegionCommand(
    const CPdfiumRect& rect, std::function<bool(CPdfiumPage*, const CPdfiumRect&)> callback) {
  if (!page_) return nullptr;
  return std::make_shared<CRegionCommand>(page_.get(), rect, std::move(callback));
}
