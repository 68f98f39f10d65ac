/*
 * Scans pages for stamp forms and turns them into content objects that carry the pages they occur
 * on. For each page, LoadFromPage reads a form's settings, CollectSettings either makes a new
 * content or adds the page to an equal one, and AttachSource rebuilds what a watermark or
 * background draws. Contents, known settings, scanned page numbers and source identities belong
 * together and are emptied together by Reset. Settings records are freed with Destroy, contents
 * with Release, so each path has to end with the matching call.
 */
#include "hostapi/watermark/page_artifact_element.h"

#include <algorithm>
#include <new>

#include "api/public/pdf_artifact_marks.h"
#include "api/public/pdf_form_object.h"
#include "api/public/pdf_image_object.h"
#include "api/public/pdf_path_object.h"
#include "api/public/pdf_ref.h"
#include "api/public/pdf_text_object.h"
#include "fonts/font_face.h"
#include "fonts/font_substitution.h"
#include "fonts/pdf_font.h"
#include "hostapi/base/engine_access.h"
#include "api/std_wide_string.h"
#include "pdf/model/engine_document.h"
#include "pdf/model/engine_page.h"
#include "pdf/model/pdf_resource_cache.h"
#include "pdf/model/text_object_ref.h"
#include "hostapi/pageobjects/page_objects.h"
#include "hostapi/pageobjects/pdf_font_object.h"
#include "hostapi/pageobjects/pdf_form_xobject.h"
#include "hostapi/pageobjects/pdf_image_xobject.h"
#include "hostapi/pageobjects/pdf_page_object_color.h"
#include "hostapi/pageobjects/pdf_page_object_list.h"
#include "hostapi/watermark/options/option_collections.h"
#include "hostapi/watermark/options/text_pieces.h"
#include "hostapi/watermark/options/watermark_form_source.h"
#include "hostapi/watermark/options/watermark_image_source.h"
#include "hostapi/watermark/options/watermark_path_source.h"
#include "hostapi/watermark/options/watermark_text_source.h"
#include "hostapi/watermark/artifact_recognition.h"
#include "hostapi/watermark/page_memory.h"
#include "pdf/watermark/settings/settings_limits.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_stream.h"
#include "platform/pdf/page/pdfium_color.h"
#include "platform/pdf/page/pdfium_form.h"
#include "platform/pdf/page/pdfium_image.h"
#include "platform/pdf/page/pdfium_page_object.h"
#include "platform/pdf/page/pdfium_pattern.h"
#include "platform/pdf/page/pdfium_tiling_pattern.h"

namespace {

// The match flags of the document's substitution, and those of one lookup.
constexpr uint32_t kElementMatchFlags = 1338;
constexpr uint32_t kFontLookupFlags = 654;
// The font format code of the face a lookup describes.
constexpr uint32_t kLookupFontType = 2;

// The stored settings document of a form: the data of PieceInfo,
// ADBE_CompoundType, DocSettings. kAbsent without such a stream, kFailed
// when it cannot be read whole within the settings limit or is empty.
enum class StoredSettings { kRead, kAbsent, kFailed };

// ReadSettings treats the outcomes differently: kAbsent still lets an object through if its marks
// hold a private tag, while kFailed drops the object. On kFailed the text may already be partly
// filled and must not be used.
StoredSettings ReadStoredSettings(IPdfFormXObject* form, std::string* text) {
  if (CPdfiumForm* engine = GetEngineFormXObject(form)) {
    const CPdfiumDictionary* dict = engine->GetDict();
    const CPdfiumDictionary* piece = dict ? dict->GetDictFor("PieceInfo") : nullptr;
    const CPdfiumDictionary* compound = piece ? piece->GetDictFor("ADBE_CompoundType") : nullptr;
    const CPdfiumStream* stream = compound ? compound->GetStreamFor("DocSettings") : nullptr;
    if (!stream) return StoredSettings::kAbsent;
    std::vector<uint8_t> data;
    try {
      // Decoding stops at the limit, so a packed stream cannot grow past it.
      if (!stream->GetDecodedData(kMaxSettingsXmlBytes, &data) || data.empty()) return StoredSettings::kFailed;
      text->assign(data.begin(), data.end());
    } catch (const std::bad_alloc&) {
      return StoredSettings::kFailed;
    }
    return StoredSettings::kRead;
  }
  // A form of another implementation: its stream, read whole when small
  // enough.
  PdfRef<IPdfStream> stream(form->GetDocSettings());
  if (!stream) return StoredSettings::kAbsent;
  if (!stream->IsReadable()) return StoredSettings::kFailed;
  const int64_t size = stream->GetSize();
  // The sign is tested first, so the cast to unsigned only sees a positive size; a size of -1
  // would otherwise turn into a huge number.
  if (size <= 0 || static_cast<uint64_t>(size) > kMaxSettingsXmlBytes) return StoredSettings::kFailed;
  // The stream may have been read before, so reading has to start from its beginning.
  if (stream->Seek(0, 0) == -1) return StoredSettings::kFailed;
  try {
    text->resize(static_cast<size_t>(size));
  } catch (const std::bad_alloc&) {
    return StoredSettings::kFailed;
  }
  // A short read counts as a failure, because the rest of the resized text would be zero bytes.
  if (stream->Read(text->data(), static_cast<uint64_t>(size)) != static_cast<uint64_t>(size)) return StoredSettings::kFailed;
  return StoredSettings::kRead;
}

// The page objects of a list, in order, each holding a reference.
std::vector<PdfRef<IPdfPageObjectMain>> ObjectsOf(IPdfPageObjectList* list) {
  std::vector<PdfRef<IPdfPageObjectMain>> objects;
  PdfRef<IPdfPageObjectRef> at(list->GetStart());
  if (!at) return objects;
  while (at->MoveNext()) objects.emplace_back(at->GetObject());
  return objects;
}

// The cell form of the first object of `list` filled with a tiling
// pattern; null when none is.
CPdfiumForm* FindTilingCell(IPdfPageObjectList* list) {
  for (const PdfRef<IPdfPageObjectMain>& object : ObjectsOf(list)) {
    CPdfiumPageObject* engine = GetEnginePageObject(object.Get());
    const CPdfiumColor* fill = engine ? engine->colorState.GetFillColor() : nullptr;
    if (!fill || !fill->IsPattern() || !fill->GetPattern()) continue;
    CPdfiumTilingPattern* tiling = fill->GetPattern()->AsTilingPattern();
    if (!tiling) continue;
    // A pattern whose cell cannot be loaded does not end the search; the next object is tried. The
    // caller gets a plain pointer and owns nothing.
    if (CPdfiumForm* cell = tiling->LoadForm()) return cell;
  }
  return nullptr;
}

std::wstring WholeText(IPdfPageObjectMain* object) {
  CPdfiumPageObject* engine = GetEnginePageObject(object);
  if (!engine || !engine->IsText()) return std::wstring();
  CPdfiumWideString text;
  CTextObjectRef(engine).GetText(&text, 0, -1);
  return text.ToStdWString();
}

IPdfColor* RgbColorOf(const SettingsColor& color) {
  const float rgb[3] = {color.r, color.g, color.b};
  return CreateRgbColor(rgb);
}

// The object must be a path, since it is cast without a check; MakeSource calls this only from its
// path case. A missing path or fill colour leaves that part of the source unset, and only a
// missing common object or lack of memory gives null.
IPdfWatermarkSource* MakePathSource(IPdfPageObjectMain* object) {
  PdfRef<IPdfPageObject> common(object->GetPageObject());
  if (!common) return nullptr;
  PdfRef<CWatermarkPathSource> source(new (std::nothrow) CWatermarkPathSource);
  if (!source) return nullptr;
  PdfRef<IPdfPath> path(static_cast<IPdfPathObject*>(object)->GetPath());
  if (path) source->SetPath(path.Get());
  PdfRef<IPdfColor> fill(common->GetFillColor());
  if (fill) source->SetColor(fill.Get());
  return source.Detach();
}

IPdfWatermarkSource* MakeImageSource(IPdfPageObjectMain* object) {
  PdfRef<CWatermarkImageSource> source(new (std::nothrow) CWatermarkImageSource);
  if (!source) return nullptr;
  PdfRef<IPdfImageXObject> image(static_cast<IPdfImageObject*>(object)->GetImageXObject());
  // Without an image the source is still returned, just with neither image nor bitmap set.
  if (image) {
    source->SetImage(image.Get());
    PdfRef<IPdfBitmapObject> bitmap(image->GetBitmap());
    source->SetBitmap(bitmap.Get());
  }
  return source.Detach();
}

// The identity of what a rebuilt form or image source draws: the stored
// dictionary of its image, or of the form the source was taken from, so
// that artefacts sharing one form or image on several pages compare equal.
const void* SourceIdentity(IPdfWatermarkSource* source, IPdfFormXObject* form) {
  if (source->GetSourceType() == kPdfImageSource) {
    PdfRef<IPdfImageXObject> image(static_cast<IPdfWatermarkImageSource*>(source)->GetImage());
    const std::shared_ptr<CPdfiumImage> engine = GetEngineImageXObject(image.Get());
    if (!engine) return nullptr;
    if (const CPdfiumDictionary* dict = engine->GetDict()) return dict;
    return engine.get();
  }
  // MakeFormSource copies the form on each call, so its rebuilt objects cannot tell that two
  // stamps share one form. The dictionary of the form that was read can, and the object list
  // serves only when there is no such dictionary. Anything that is not an image is cast to a form
  // source here, so callers must pass one of these two types.
  CPdfiumForm* engine = GetEngineFormXObject(form);
  if (engine && engine->GetDict()) return engine->GetDict();
  PdfRef<IPdfPageObjectList> objects(static_cast<IPdfWatermarkFormSource*>(source)->GetPageObjects());
  return GetEnginePageObjectList(objects.Get());
}

}  // namespace

// The document is kept as a plain pointer without taking a reference, so it must stay alive as
// long as the element uses it.
CPageArtifactElement::CPageArtifactElement(IPdfDocument* document) : document_(document) {
  fontCache_.max_load_factor(1.0f);
}

CPageArtifactElement::~CPageArtifactElement() { Reset(); }

// Drops everything a scan has gathered. The scanned page numbers must go too, or LoadFromPage
// would skip those pages and the lists would stay empty. The font cache and the held fonts are
// kept, as they do not depend on which artefacts were found.
void CPageArtifactElement::Reset() {
  for (CElementSettings* settings : knownSettings_) settings->Destroy();
  knownSettings_.clear();
  while (!contents_.empty()) {
    // The item leaves the list before its release, so the list never holds a pointer to a content
    // that may be gone.
    IPdfArtifactContent* last = contents_.back();
    contents_.pop_back();
    if (last) last->Release();
  }
  scannedPages_.clear();
  contentSources_.clear();
}

bool CPageArtifactElement::Load(IPdfProgress* progress) {
  Reset();
  return LoadFromDocument(progress);
}

bool CPageArtifactElement::LoadFromPage(IPdfPage* page) {
  if (!page) return false;
  const uint32_t number = page->GetObjectNumber();
  // Number 0 marks a page without an object number. Such a page cannot be remembered, so it is
  // scanned on each call, and the call ends with false.
  if (number != 0 && scannedPages_.count(number)) return true;
  // A page not parsed yet whose resources hold no stamp form has nothing
  // to find: its content need not be interpreted.
  if (!page->IsContentParsed()) {
    const CEnginePage* engine = GetEnginePage(page);
    if (engine && engine->GetPlatformPage() && !PageMayHoldArtifacts(engine->GetPlatformPage()))
      return MarkPageScanned(page);
  }
  PdfRef<IPdfPageObjectList> list(page->GetPageObjects());
  // The page is not marked as scanned here, so a later call tries it again.
  if (!list) return false;
  for (const PdfRef<IPdfPageObjectMain>& object : ObjectsOf(list.Get())) {
    if (!object || !IsOwnArtifact(object.Get())) continue;
    CElementSettings* settings = ReadSettings(object.Get());
    if (!settings) continue;
    IPdfArtifactContent* content = CollectSettings(settings, page);
    // CollectSettings may already have noted a source identity under this content's address. If
    // the content is not kept, that entry has to go before the release below, or a later content
    // at the same address would inherit a foreign identity.
    if (content && !(AttachSource(object.Get(), settings, content) && AddContent(content)))
      contentSources_.erase(content);
    // AddContent took the list's own reference, so this gives back the one from MakeContent. A
    // content that was not added ends here.
    if (content) content->Release();
    settings->Destroy();
  }
  return MarkPageScanned(page);
}

bool CPageArtifactElement::MarkPageScanned(IPdfPage* page) {
  const uint32_t number = page->GetObjectNumber();
  if (number == 0) return false;
  try {
    scannedPages_.insert(number);
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

// Returns a new content, which the caller must attach, add and release, only for settings not seen
// before. For known settings it adds the page to the equal contents and returns null, so the
// caller adds nothing. With one equal stamp on three pages, the first call makes the content and
// the next two only extend its pages.
IPdfArtifactContent* CPageArtifactElement::CollectSettings(const CElementSettings* settings, IPdfPage* page) {
  if (!settings || !page) return nullptr;
  if (!ContainsSettings(settings)) {
    // The caller destroys its record after use, so the list of known settings needs its own copy.
    CElementSettings* copy = settings->Clone();
    if (copy) {
      try {
        knownSettings_.push_back(copy);
      } catch (const std::bad_alloc&) {
        copy->Destroy();
      }
    }
    IPdfArtifactContent* content = MakeContent(settings);
    if (content) AddPageToContent(content, page);
    if (content && settings->hasSourceObject) {
      try {
        contentSources_[content] = settings->sourceObject;
      } catch (const std::bad_alloc&) {
      }
    }
    return content;
  }
  for (IPdfArtifactContent* content : contents_) {
    if (!content) continue;
    CElementSettings* theirs = MakeSettings(content);
    if (!theirs) continue;
    auto source = contentSources_.find(content);
    // A record made back from a content is given the identity noted when that content was found.
    // Without it, a stamp that draws a form or image could not match its own content on the next
    // page.
    if (source != contentSources_.end()) theirs->sourceObject = source->second;
    if (settings->Equals(*theirs)) AddPageToContent(content, page);
    theirs->Destroy();
  }
  return nullptr;
}

bool CPageArtifactElement::AttachSource(IPdfPageObjectMain* object, CElementSettings* settings,
                                        IPdfArtifactContent* content) {
  if (!settings || !content) return false;
  const uint32_t type = content->GetContentType();
  // These two kinds get no source, so there is nothing to attach and the content can be added as
  // it is.
  if (type == kPdfHeaderFooterContent || type == kPdfBatesContent) return true;
  if (type != kPdfWatermarkContent && type != kPdfBackgroundContent) return false;
  if (!object || object->GetType() != kPdfPageObjectForm) return false;
  PdfRef<IPdfFormXObject> form(static_cast<IPdfFormObject*>(object)->GetFormXObject());
  PdfRef<IPdfWatermarkSource> source(MakeSource(form.Get(), settings));
  // The cast relies on the type test above, which leaves only watermark and background contents.
  return static_cast<IPdfWatermarkContentBase*>(content)->SetSource(source.Get());
}

void CPageArtifactElement::AddPageToContent(IPdfArtifactContent* content, IPdfPage* page) {
  if (!content || !page) return;
  PdfRef<IPdfList> old(content->GetPages());
  PdfRef<CPageNumberSet> set;
  // The query tells whether the list is the element's own set class, which makes the cast below
  // valid. Such a set is extended in place; another kind of list is copied into a new set first,
  // so its page numbers are kept.
  if (old && old->QueryInterface(PageNumberSetTraits::kId, nullptr)) {
    set = PdfRef<CPageNumberSet>::Share(static_cast<CPageNumberSet*>(old.Get()));
  } else {
    set = PdfRef<CPageNumberSet>(NewPageNumberSet());
    if (!set) return;
    try {
      if (old) ForEachListItem(old.Get(), [&](uint64_t item) { set->MutableItems().insert(static_cast<int64_t>(item)); });
    } catch (const std::bad_alloc&) {
      return;
    }
  }
  CEngineDocument* engine = GetEngineDocumentWrapper(document_);
  CPdfiumDocument* platform = engine ? engine->GetPdfDocument() : nullptr;
  const int index = platform ? platform->GetPageIndex(page->GetObjectNumber()) : -1;
  // A page that the document cannot place has index -1 and is not entered; the set is still handed
  // to the content.
  if (index != -1) {
    try {
      set->MutableItems().insert(index);
    } catch (const std::bad_alloc&) {
      return;
    }
  }
  content->SetPages(set.Get());
}

bool CPageArtifactElement::ContainsContent(IPdfArtifactContent* content) {
  if (!content) return false;
  return std::any_of(contents_.begin(), contents_.end(),
                     [&](IPdfArtifactContent* item) { return item && item->IsEqual(content); });
}

bool CPageArtifactElement::ContainsSettings(const CElementSettings* settings) const {
  if (!settings) return false;
  // Compares by value, including whatever Equals takes into account, so the caller's record need
  // not be the stored one.
  return std::any_of(knownSettings_.begin(), knownSettings_.end(),
                     [&](const CElementSettings* known) { return settings->Equals(*known); });
}

// Each kind takes exactly one content type, so a Bates element refuses a header/footer content
// although AttachSource treats the two alike. An unknown kind takes nothing.
bool CPageArtifactElement::AcceptsContent(IPdfArtifactContent* content) {
  if (!content) return false;
  const uint32_t type = content->GetContentType();
  switch (GetKind()) {
    case kBackgroundElement:
      return type == kPdfBackgroundContent;
    case kBatesElement:
      return type == kPdfBatesContent;
    case kHeaderFooterElement:
      return type == kPdfHeaderFooterContent;
    case kWatermarkElement:
      return type == kPdfWatermarkContent;
    default:
      return false;
  }
}

// The reference is added only after the push has succeeded, so a failure leaves the count
// unchanged. A null is stored as well, which is why the loops over contents_ test each item.
bool CPageArtifactElement::AddContent(IPdfArtifactContent* content) {
  try {
    contents_.push_back(content);
  } catch (const std::bad_alloc&) {
    return false;
  }
  if (content) content->AddRef();
  return true;
}

// Removes the first content equal to the given one, which need not be the same object. The
// identity entry is erased before the release, while the address still belongs to this content.
bool CPageArtifactElement::RemoveContent(IPdfArtifactContent* content) {
  for (auto it = contents_.begin(); it != contents_.end(); ++it) {
    if (*it && (*it)->IsEqual(content)) {
      IPdfArtifactContent* removed = *it;
      contents_.erase(it);
      contentSources_.erase(removed);
      removed->Release();
      return true;
    }
  }
  return false;
}

CElementSettings* CPageArtifactElement::ReadSettings(IPdfPageObjectMain* object) {
  if (!object || object->GetType() != kPdfPageObjectForm) return nullptr;
  PdfRef<IPdfFormXObject> form(static_cast<IPdfFormObject*>(object)->GetFormXObject());
  if (!form) return nullptr;
  std::string text;
  const StoredSettings stored = ReadStoredSettings(form.Get(), &text);
  if (stored == StoredSettings::kFailed) return nullptr;
  if (stored == StoredSettings::kAbsent) {
    PdfRef<IPdfArtifactMarks> marks(object->GetArtifactMarks());
    if (!marks || !marks->HasPrivateTag()) return nullptr;
    // A form with a private tag but no stored document gets a default record. No source is rebuilt
    // for it at this point.
    return new (std::nothrow) CElementSettings(0);
  }
  CElementSettings* settings = ParseSettings(text);
  if (!settings) return nullptr;
  // This source is a test that the form can be rebuilt, and it yields the identity; it is dropped
  // on return. AttachSource builds another one for a new content.
  PdfRef<IPdfWatermarkSource> source(MakeSource(form.Get(), settings));
  if (!source) {
    settings->Destroy();
    return nullptr;
  }
  const uint32_t type = source->GetSourceType();
  if (type == kPdfFormSource || type == kPdfImageSource) settings->sourceObject = SourceIdentity(source.Get(), form.Get());
  return settings;
}

// Picks the kind of source from the types of the form's objects, and the first object that settles
// the question decides. For example, a path followed by an image is mixed: the path is passed over
// and the image leads to a form source. An empty form gives null.
IPdfWatermarkSource* CPageArtifactElement::MakeSource(IPdfFormXObject* form, CElementSettings* settings) {
  if (!form || !settings) return nullptr;
  // The form belongs to the caller, so this takes a reference of its own; the variable may be
  // replaced by the pattern cell below.
  PdfRef<IPdfFormXObject> used = PdfRef<IPdfFormXObject>::Share(form);
  if (settings->tiled) {
    CEngineDocument* engine = GetEngineDocumentWrapper(document_);
    if (!engine) return nullptr;
    PdfRef<IPdfPageObjectList> list(form->GetPageObjects());
    if (!list) return nullptr;
    // A tiled stamp paints its content through a pattern, so the cell is examined in place of the
    // outer form. If no cell is found, the outer form is used as it is.
    if (CPdfiumForm* cell = FindTilingCell(list.Get())) {
      PdfRef<IPdfFormXObject> wrapped(CreateFormXObjectRef(cell, engine, false));
      if (wrapped) used = wrapped;
    }
  }
  PdfRef<IPdfPageObjectList> list(used->GetPageObjects());
  if (!list) return nullptr;
  const std::vector<PdfRef<IPdfPageObjectMain>> objects = ObjectsOf(list.Get());
  const bool single = list->GetCount() == 1;
  auto every = [&](auto test) {
    // A null object fails the test, so a list that holds one counts as mixed.
    return std::all_of(objects.begin(), objects.end(),
                       [&](const PdfRef<IPdfPageObjectMain>& o) { return o && test(o->GetType()); });
  };
  const bool allPaths = every([](int32_t t) { return t == kPdfPageObjectPath; });
  const bool allTextOrPath = every([](int32_t t) { return t == kPdfPageObjectText || t == kPdfPageObjectPath; });
  const bool allImages = every([](int32_t t) { return t == kPdfPageObjectImage; });
  PdfRef<IPdfWatermarkSource> result;
  bool decided = false;
  for (const PdfRef<IPdfPageObjectMain>& object : objects) {
    if (!object) continue;
    switch (object->GetType()) {
      case kPdfPageObjectPath:
        // In a form of paths only, the first path becomes the source. In a mixed form the path
        // decides nothing and the loop goes on to the next object.
        if (single || allPaths) {
          result = PdfRef<IPdfWatermarkSource>(MakePathSource(object.Get()));
          decided = true;
        }
        break;
      case kPdfPageObjectText:
        // Text beside paths still counts as text, so a drawn line such as an underline does not
        // turn it into a form source. The record must also say it is text.
        if (settings->isText && allTextOrPath) {
          result = PdfRef<IPdfWatermarkSource>(MakeTextSource(settings, WholeText(object.Get())));
        } else {
          result = PdfRef<IPdfWatermarkSource>(MakeFormSource(used.Get()));
        }
        decided = true;
        break;
      case kPdfPageObjectImage:
        if (!single && !allImages) {
          result = PdfRef<IPdfWatermarkSource>(MakeFormSource(used.Get()));
        } else {
          result = PdfRef<IPdfWatermarkSource>(MakeImageSource(object.Get()));
        }
        decided = true;
        break;
      case kPdfPageObjectForm:
        if (!single) {
          result = PdfRef<IPdfWatermarkSource>(MakeFormSource(used.Get()));
        } else {
          PdfRef<IPdfFormXObject> inner(static_cast<IPdfFormObject*>(object.Get())->GetFormXObject());
          result = PdfRef<IPdfWatermarkSource>(inner ? MakeFormSource(inner.Get()) : nullptr);
        }
        decided = true;
        break;
      default:
        break;
    }
    if (decided) break;
  }
  if (!result) return nullptr;
  const uint32_t type = result->GetSourceType();
  // CollectSettings reads this flag to decide whether to note the source identity for the new
  // content.
  if (type == kPdfFormSource || type == kPdfImageSource) settings->hasSourceObject = true;
  return result.Detach();
}

IPdfWatermarkSource* CPageArtifactElement::MakeTextSource(const CElementSettings* settings, const std::wstring& text) {
  PdfRef<CWatermarkTextSource> source(new (std::nothrow) CWatermarkTextSource);
  if (!source) return nullptr;
  try {
    PdfRef<IPdfColor> color(RgbColorOf(settings->color));
    if (color) source->SetColor(color.Get());
    const SettingsFont& font = settings->font;
    // The font has to cover the characters shown, so the stored text is used for the lookup, or
    // the text read from the page object if none is stored.
    const std::wstring lookup = font.text.empty() ? text : font.text;
    PdfRef<IPdfWideString> name(NewWideStringFromCString(font.name));
    source->SetFontName(name.Get());
    PdfRef<IPdfFontObject> found(FindFontForText(font.name, (font.style & 1) != 0, (font.style & 2) != 0, lookup));
    source->SetFont(found.Get());
    source->SetFontSize(font.size);
    source->SetFontStyle(static_cast<uint32_t>(font.style));
    uint32_t underline = 0;
    // The width is a 24th of the font size, cut to a whole number and at least 1: size 60 gives
    // 2.5 and so 2, size 12 gives 0.5 and so 1. The inner limit keeps a negative size from being
    // converted to unsigned.
    if (font.underline) underline = std::max<uint32_t>(1, static_cast<uint32_t>(std::max(0.0f, font.size / 24.0f)));
    source->SetUnderlineWidth(underline);
    PdfRef<CLiteralTextPiece> piece(new (std::nothrow) CLiteralTextPiece);
    if (piece) {
      PdfRef<IPdfWideString> pieceText(NewWideStringFromCString(font.text));
      if (pieceText) piece->SetText(pieceText.Get());
      source->SetText(piece.Get());
    }
    source->SetAlign(static_cast<uint32_t>(font.align));
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
  return source.Detach();
}

IPdfFontObject* CPageArtifactElement::FindFontForText(const std::wstring& name, bool bold, bool italic,
                                                       const std::wstring& text) {
  CEngineDocument* engine = GetEngineDocumentWrapper(document_);
  std::shared_ptr<IFontInfo> font;
  try {
    const ElementFontKey key{name, bold, italic};
    auto cached = fontCache_.find(key);
    if (cached != fontCache_.end()) {
      font = cached->second;
    } else if (engine) {
      const std::shared_ptr<CFontFace> face = CFontFace::Create();
      const std::shared_ptr<CFontSubstitution> matcher = GetWatermarkFontSubstitution(engine);
      if (face && matcher) {
        face->SetBold(bold);
        face->SetItalic(italic);
        face->SetFaceName(name);
        face->SetFamilyName(name);
        face->SetFullName(name);
        face->SetPostScriptName(name);
        face->SetFontType(kLookupFontType);
        // The face asks for a font the page can embed.
        face->SetEmbedded(true);
        // The lookup runs with its own match flags, and the former ones are put back once
        // FindMatches returns, so that later uses of this matcher work as before.
        const uint32_t flags = matcher->GetMatchFlags();
        matcher->SetMatchFlags(kFontLookupFlags);
        const std::vector<FontMatchRun> runs = matcher->FindMatches(text, face);
        matcher->SetMatchFlags(flags);
        for (const FontMatchRun& run : runs) {
          // Only a face with a platform font can become a font object, so others are passed over.
          // Just this success is cached; a failed lookup is run again next time.
          if (run.face && CPdfFont::GetPlatformFont(run.face)) {
            font = run.face;
            fontCache_.emplace(key, font);
            break;
          }
        }
      }
    }
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
  CPdfiumFont* platform = font ? CPdfFont::GetPlatformFont(font) : nullptr;
  if (!platform || !engine) return nullptr;
  return CreateFontObject(engine, platform, false);
}

IPdfWatermarkSource* CPageArtifactElement::MakeFormSource(IPdfFormXObject* form) {
  CPdfiumForm* engineForm = GetEngineFormXObject(form);
  CEngineDocument* engine = GetEngineDocumentWrapper(document_);
  if (!engineForm || !engine) return nullptr;
  CPdfResourceCache* cache = engine->GetResourceCache();
  if (!cache) return nullptr;
  CPdfiumForm* kept = nullptr;
  try {
    std::unique_ptr<CPdfiumForm> copy = engineForm->CopyForm();
    if (!copy) return nullptr;
    // The plain pointer is taken before the move, because the unique_ptr is empty afterwards. The
    // resource cache then owns the copy, so the pointer is good only while the cache keeps it.
    kept = copy.get();
    cache->AddFormObject(std::move(copy));
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
  PdfRef<IPdfFormXObject> wrapped(CreateFormXObjectRef(kept, engine, false));
  if (!wrapped) return nullptr;
  PdfRef<IPdfPageObjectList> objects(wrapped->GetPageObjects());
  if (!objects) return nullptr;
  PdfRef<CWatermarkFormSource> source(new (std::nothrow) CWatermarkFormSource(0));
  if (!source) return nullptr;
  source->SetPageObjects(objects.Get());
  return source.Detach();
}

bool CPageArtifactElement::LoadFromDocument(IPdfProgress* progress) {
  if (!document_) return false;
  PdfRef<IPdfPages> pages(document_->GetPages());
  if (!pages) return false;
  const int32_t count = pages->GetCount();
  if (progress) progress->SetRange(0.0f, 1.0f);
  for (int32_t i = 0; i < count; ++i) {
    PdfRef<IPdfPage> page(pages->GetPage(i));
    if (!page) continue;
    // Noted before loading, because LoadFromPage may parse the page. Only pages that were unparsed
    // at the start are released, so content that was already parsed beforehand stays in place.
    const bool parsed = page->IsContentParsed();
    const bool found = LoadFromPage(page.Get());
    if (!parsed) ReleaseParsedPage(document_, page.Get(), &heldFonts_);
    ClearPageRenderCache(page.Get());
    // The position is that of the page just done, counted from 0: four pages report 0, 0.25, 0.5
    // and 0.75. A page that fails to load moves nothing and does not change the result.
    if (progress && found) progress->SetPosition(static_cast<float>(i) / static_cast<float>(count));
  }
  return true;
}

std::shared_ptr<CFontSubstitution> GetWatermarkFontSubstitution(CEngineDocument* document) {
  if (!document) return nullptr;
  return GetFontSubstitution(document, kElementMatchFlags);
}

void RemoveEqualContent(IPdfArtifactContent* content, std::vector<IPdfArtifactContent*>* list) {
  if (!list) return;
  for (auto it = list->begin(); it != list->end(); ++it) {
    if (*it && (*it)->IsEqual(content)) {
      // The pointer is saved first, since erasing makes the iterator invalid; the release gives
      // back the reference that AddContentIfNew took.
      IPdfArtifactContent* removed = *it;
      list->erase(it);
      removed->Release();
      return;
    }
  }
}

void AddContentIfNew(IPdfArtifactContent* content, std::vector<IPdfArtifactContent*>* list) {
  if (!list || !content) return;
  for (IPdfArtifactContent* item : *list) {
    if (item && item->IsEqual(content)) return;
  }
  try {
    list->push_back(content);
  } catch (const std::bad_alloc&) {
    return;
  }
  // Taken only once the list holds the content, so a failed push leaves the count as it was.
  content->AddRef();
}
