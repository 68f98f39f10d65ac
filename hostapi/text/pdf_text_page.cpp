/*
 * Gives a host access to the text model of a page or form: building it, reading it, and making
 * edit steps on it. Build takes a model of the same mode from the document's map or makes and
 * registers a new one, so several text pages can share one model and its settings. Most readers
 * fetch it through Model(), which sets the last error when none is held. Edits are handed, with
 * this page, to free functions that return the step. Build has to come first unless the
 * constructor was given a model or found one in the map.
 */
#include "hostapi/text/pdf_text_page.h"

#include <new>

#include "api/last_error.h"
#include "api/public/pdf_error_code.h"
#include "api/public/pdf_optional_content.h"
#include "api/public/pdf_ref.h"
#include "api/public/pdf_word_segmenter.h"
#include "fonts/font_substitution.h"
#include "hostapi/base/optional_content_ids.h"
#include "hostapi/base/pdf_optional_content.h"
#include "api/std_wide_string.h"
#include "hostapi/pageobjects/pdf_page_object_list.h"
#include "platform/pdf/page/pdfium_form.h"
#include "platform/pdf/page/pdfium_page.h"
#include "platform/pdf/render/pdfium_oc_context.h"
#include "textedit/layout/engine/text_edit_page.h"
#include "hostapi/text/page_text_collections.h"
#include "hostapi/text/pdf_text_finder.h"
#include "hostapi/text/pdf_text_page_ref.h"
#include "hostapi/text/text_model_map.h"
#include "hostapi/text/text_objects.h"
#include "hostapi/text/text_page_ids.h"

namespace {

// The font-substitution flags the text page's edits match fonts with.
constexpr uint32_t kTextPageFontFlags = 0x53A;

// Gives back the references that the options' getters hand out, any of which may be null.
void ReleaseUnknown(IPdfUnknown* object) {
  if (object) object->Release();
}

}  // namespace

CPdfTextPage::CPdfTextPage(CEngineDocument* document, CPdfiumPageObjects* content,
                           std::shared_ptr<textedit::CTextEditPage> model)
    : document_(document), page_(content), model_(std::move(model)) {
  if (!model_) {
    // A missing map or entry is no error here: model_ stays null until Build.
    if (CTextModelMap* map = CTextModelMap::Get(document_, false)) model_ = map->Find(page_);
  }
  fonts_ = GetFontSubstitution(document_, kTextPageFontFlags);
}

CPdfTextPage::~CPdfTextPage() {
  // Must come before Prune. As a member, model_ would otherwise live until after the body, and if
  // this page were its last holder, its entry would still look alive to Prune.
  model_.reset();
  // Entries of models that died with this page go now.
  if (CTextModelMap* map = CTextModelMap::Get(document_, false)) map->Prune();
}

bool CPdfTextPage::QueryInterface(const PdfInterfaceId& id, void** out) {
  if (id == kTextPageModelId) {
    // The pointer is lent: no reference is added, and it is good only while someone shares the
    // model. True is answered even when it is null, so callers have to check the pointer as well.
    if (out) *out = model_.get();
    return true;
  }
  if (id == kTextPagePageId) {
    // Stored as a CPdfiumPageObjects pointer, so a reader must cast the void pointer back to that
    // type, not straight to CPdfiumPage.
    if (out) *out = page_;
    return true;
  }
  return false;
}

textedit::CTextEditPage* CPdfTextPage::Model() {
  // A success does not touch the last error; callers that want it cleared do so themselves.
  if (!model_) SetPdfLastError(PdfErrorCode::kInvalidOperation);
  return model_.get();
}

float CPdfTextPage::Setting(size_t index) {
  textedit::CTextEditPage* model = Model();
  // 0 can also be a real setting; the last error tells a missing model apart.
  return model ? model->GetSetting(index) : 0.0f;
}

IPdfUnknown* CPdfTextPage::PageObjectEditing() {
  SetPdfLastError(PdfErrorCode::kNotImplemented);
  return nullptr;
}

void CPdfTextPage::ApplyOptions(IPdfTextPageOptions* options) {
  // Reads model_ directly, not through Model(), so having no model does not set the last error.
  textedit::CTextEditPage* model = model_.get();
  if (!options || !model) return;
  // GetLayoutParameter0 to 6 read the settings back by index 0 to 6, so these constants must keep
  // matching those indices or the options would not read back as written.
  model->SetSetting(textedit::EditSetting::kBaselineTolerance, options->GetLayoutParameter0());
  model->SetSetting(textedit::EditSetting::kSpare, options->GetLayoutParameter1());
  model->SetSetting(textedit::EditSetting::kPitchFactor, options->GetLayoutParameter2());
  model->SetSetting(textedit::EditSetting::kLineDistanceFactor, options->GetLayoutParameter3());
  model->SetSetting(textedit::EditSetting::kAlignmentTolerance, options->GetLayoutParameter4());
  model->SetSetting(textedit::EditSetting::kHorizontalDescent, options->GetLayoutParameter5());
  model->SetSetting(textedit::EditSetting::kVerticalDescent, options->GetLayoutParameter6());
  // The flag is kept as a float setting; GetLayoutFlag turns anything other than 0 back into true.
  model->SetSetting(textedit::EditSetting::kNameMatching, options->GetLayoutFlag() ? 1.0f : 0.0f);

  IPdfWideString* separator = options->GetParagraphSeparator();
  model->SetLineSeparator(CPdfiumWideString(ReadWideArgument(separator)));
  ReleaseUnknown(separator);

  IWordSegmenter* segmenter = options->GetWordSegmenter();
  model->SetWordSegmenter(GetEngineWordSegmenter(segmenter));
  ReleaseUnknown(segmenter);

  // Any other mode leaves the optional content already stored for the model as it was.
  if (options->GetOptionalContentMode() == 1) {
    IPdfOptionalContent* content = options->GetOptionalContent();
    std::shared_ptr<CPdfiumOcContext> context = GetPlatformOcContext(content);
    // The context is held by its own shared pointer, so the host object can be released before the
    // map takes it.
    ReleaseUnknown(content);
    if (CTextModelMap* map = CTextModelMap::Get(document_, true)) map->SetOptionalContent(model_, std::move(context));
  }
}

CPdfiumPage* CPdfTextPage::GetPlatformPage() const { return dynamic_cast<CPdfiumPage*>(page_); }

bool CPdfTextPage::BuildDone(bool built) {
  SetPdfLastError(built ? PdfErrorCode::kSuccess : PdfErrorCode::kLoadFailed);
  return built;
}

void CPdfTextPage::BuildThrew() {
  try {
    // Rethrows the exception being handled so that it can be sorted by type here. With none in
    // flight, a bare throw ends the program.
    throw;
  } catch (const std::bad_alloc&) {
    SetPdfLastError(PdfErrorCode::kOutOfMemory);
  } catch (...) {
    SetPdfLastError(PdfErrorCode::kLoadFailed);
  }
}

bool CPdfTextPage::Build(uint32_t mode, IPdfTextPageOptions* options) {
  try {
    CTextModelMap* map = CTextModelMap::Get(document_, true);
    if (map) {
      // A model built in another mode is not reused: a new one takes its place in the map, while
      // text pages that hold the old one keep it.
      if (auto found = map->Find(page_); found && found->GetBuildMode() == mode) {
        model_ = std::move(found);
        // The options go onto the shared model without building it again, so other text pages
        // holding it see the new settings too.
        ApplyOptions(options);
        SetPdfLastError(PdfErrorCode::kSuccess);
        return true;
      }
    }
    if (!page_) {
      SetPdfLastError(PdfErrorCode::kLoadFailed);
      return false;
    }
    std::shared_ptr<textedit::CTextEditPage> model = textedit::CTextEditPage::Create(document_, page_, mode);
    // Registering and applying options come before the build for a reason: ApplyOptions stores the
    // optional content in the map under this model, and the filter below reads it back from there.
    if (map) map->Set(page_, model);
    model_ = model;
    model->SetBuildMode(mode);
    ApplyOptions(options);
    // Stays empty when there is no context, so no visibility check is passed to the build.
    std::function<bool(const CPdfiumPageObject*)> filter;
    if (std::shared_ptr<CPdfiumOcContext> context = map ? map->GetOptionalContent(model.get()) : nullptr) {
      // The lambda captures the shared pointer by value, which keeps the context alive as long as
      // the filter.
      filter = [context](const CPdfiumPageObject* object) { return context->CheckObjectVisible(object); };
    }
    return BuildDone(model->Build(filter) != 0);
  } catch (...) {
    BuildThrew();
  }
  return false;
}

IPdfTextEditor* CPdfTextPage::GetParagraphAt(float x, float y) {
  textedit::CTextEditPage* model = Model();
  if (!model) return nullptr;
  // A point that hits nothing therefore answers null with kSuccess, while a missing model answers
  // null with kInvalidOperation.
  SetPdfLastError(PdfErrorCode::kSuccess);
  textedit::CEditParagraph* paragraph = model->HitTestParagraph(CPdfiumPoint(x, y), 1.0f);
  IPdfTextEditor* editor = nullptr;
  return paragraph ? CreateTextEditor(&editor, paragraph) : nullptr;
}

IPdfPageParagraphCollection* CPdfTextPage::GetParagraphs() {
  textedit::CTextEditPage* model = Model();
  if (!model) return nullptr;
  SetPdfLastError(PdfErrorCode::kSuccess);
  return CreatePageParagraphCollection(model);
}

IPdfEditStep* CPdfTextPage::CreateParagraph(IPdfTextEditor** out, const PdfPoint& a, const PdfPoint& b,
                                            IPdfFontObject* font, IPdfWideString* text, float size) {
  // The placement maps the engine's text frame, whose y runs down, onto the
  // page; a host that gives no matrix wants upright text in page space, so
  // the frame's y is turned up (the identity would print it mirrored).
  const PdfMatrix upright{1, 0, 0, -1, 0, 0};
  // The matrix sends frame point (10, 5) to (10, -5). It is a local, so its address is good only
  // during this call.
  return CreatePageParagraph(this, out, &upright, &a, &b, font, text, size);
}

IPdfEditStep* CPdfTextPage::RemoveParagraph(IPdfTextEditor* paragraph) {
  return RemovePageParagraph(this, paragraph);
}

IPdfEditStep* CPdfTextPage::PasteParagraph(IPdfTextEditor** out, IPdfBuffer* data, const PdfMatrix& matrix, float x,
                                           float y) {
  return PastePageParagraph(this, out, data, &matrix, x, y);
}

IPdfTextPageOptions* CPdfTextPage::GetOptions() {
  if (!Model()) return nullptr;
  SetPdfLastError(PdfErrorCode::kSuccess);
  // The options are this same object under its other interface, not a copy: later changes to the
  // model show through, and the caller owes one Release.
  AddRef();
  return this;
}

bool CPdfTextPage::SetOptions(IPdfTextPageOptions* options) {
  if (!options) {
    SetPdfLastError(PdfErrorCode::kInvalidArgument);
    return false;
  }
  // Checked here because ApplyOptions would silently do nothing without a model, and this call
  // would then report success.
  if (!Model()) return false;
  try {
    // Settings are written one by one, so those set before memory ran out stay in place. The model
    // is not built again here.
    ApplyOptions(options);
  } catch (const std::bad_alloc&) {
    SetPdfLastError(PdfErrorCode::kOutOfMemory);
    return false;
  }
  SetPdfLastError(PdfErrorCode::kSuccess);
  return true;
}

IPdfEditStep* CPdfTextPage::CreateTransformedParagraph(IPdfTextEditor** out, const PdfMatrix& matrix,
                                                       const PdfPoint& a, const PdfPoint& b, IPdfFontObject* font,
                                                       IPdfWideString* text, float size) {
  // The host's matrix is used as given, without the y flip CreateParagraph supplies; upright text
  // needs the flip in the matrix itself.
  return CreatePageParagraph(this, out, &matrix, &a, &b, font, text, size);
}

IPdfTextBlock* CPdfTextPage::GetBlockAt(float x, float y) {
  textedit::CTextEditPage* model = Model();
  if (!model) return nullptr;
  SetPdfLastError(PdfErrorCode::kSuccess);
  // Answers as GetParagraphAt does: a miss is null with kSuccess.
  textedit::CBaseBlock* block = model->HitTestBlock(CPdfiumPoint(x, y), 1.0f);
  IPdfTextBlock* object = nullptr;
  return block ? CreateTextBlockObject(&object, block) : nullptr;
}

IPdfPageBlockCollection* CPdfTextPage::GetBlocks() {
  textedit::CTextEditPage* model = Model();
  if (!model) return nullptr;
  SetPdfLastError(PdfErrorCode::kSuccess);
  return CreatePageBlockCollection(model);
}

IPdfEditStep* CPdfTextPage::CreateTextBlock(IPdfTextBlock** out, const PdfMatrix& matrix, const PdfPoint& a,
                                            const PdfPoint& b, IPdfFontObject* font, IPdfWideString* text,
                                            float size) {
  // The final false is the only difference from CreateVerticalTextBlock, which passes true.
  return CreatePageTextBlock(this, out, &matrix, &a, &b, font, text, size, false);
}

IPdfEditStep* CPdfTextPage::RemoveTextBlock(IPdfTextBlock* block) { return RemovePageTextBlock(this, block); }

IPdfEditStep* CPdfTextPage::PasteTextBlock(IPdfTextBlock** out, IPdfBuffer* data, const PdfMatrix& matrix, float x,
                                           float y) {
  return PastePageTextBlock(this, out, data, &matrix, x, y);
}

IPdfQuadList* CPdfTextPage::GetRangeBetweenPoints(const PdfPoint& a, const PdfPoint& b) {
  textedit::CTextEditPage* model = Model();
  // The leading :: is needed, since the member of the same name hides the free function inside
  // this class.
  return model ? ::GetRangeBetweenPoints(model, &a, &b) : nullptr;
}

IWordSegmenter* CPdfTextPage::CreateWordSegmenter() {
  IWordSegmenter* segmenter = nullptr;
  // Needs no model: the null stands where GetWordSegmenter passes the model's own segmenter.
  return CreateWordSegmenterObject(&segmenter, nullptr);
}

bool CPdfTextPage::SetWordSegmenter(IWordSegmenter* segmenter) {
  textedit::CTextEditPage* model = Model();
  if (!model) return false;
  // Changes the shared model, so it holds for every text page on it.
  model->SetWordSegmenter(GetEngineWordSegmenter(segmenter));
  return true;
}

bool CPdfTextPage::IsSameModel(IPdfTextPage* other) {
  textedit::CTextEditPage* theirs = GetEngineModel(other);
  // Compares by address. Two text pages without a model do not count as the same, since a null on
  // the other side answers false.
  return theirs && theirs == model_.get();
}

IPdfTextPageRef* CPdfTextPage::GetReference() {
  IPdfTextPageRef* reference = CreateTextPageRef(model_);
  // The last error is cleared only on success, so one set while making the reference stands.
  if (reference) SetPdfLastError(PdfErrorCode::kSuccess);
  return reference;
}

IPdfTextFinder* CPdfTextPage::CreateFinder() {
  PdfRef<IPdfTextPageRef> reference(GetReference());
  if (!reference) return nullptr;
  IPdfTextFinder* finder = nullptr;
  // The finder takes its own reference in its constructor, so the local one can go when this
  // method returns.
  return CreateTextFinder(&finder, reference.Get());
}

IPdfEditStep* CPdfTextPage::CreateVerticalTextBlock(IPdfTextBlock** out, const PdfMatrix& matrix, const PdfPoint& a,
                                                    const PdfPoint& b, IPdfFontObject* font, IPdfWideString* text,
                                                    float size) {
  return CreatePageTextBlock(this, out, &matrix, &a, &b, font, text, size, true);
}

IPdfTextRangeGeometry* CPdfTextPage::CreateRangeGeometry() {
  if (!Model()) return nullptr;
  IPdfTextRangeGeometry* geometry = nullptr;
  // Model() serves only as the check; the shared pointer itself is passed on, not the raw one.
  return ::CreateRangeGeometry(&geometry, model_);
}

IPdfPageObjectList* CPdfTextPage::GetPageObjects() {
  // Depends on the parsed page content and not on the text model, so it can work before Build.
  if (!page_ || !page_->IsParsed()) {
    SetPdfLastError(PdfErrorCode::kInvalidOperation);
    return nullptr;
  }
  SetPdfLastError(PdfErrorCode::kSuccess);
  return CreatePageObjectList(document_, page_);
}

bool CPdfTextPage::GetLayoutFlag() {
  textedit::CTextEditPage* model = Model();
  return model && model->GetSetting(textedit::EditSetting::kNameMatching) != 0.0f;
}

IPdfWideString* CPdfTextPage::GetParagraphSeparator() {
  textedit::CTextEditPage* model = Model();
  return model ? NewWideStringFromCString(model->GetLineSeparator().ToStdWString()) : nullptr;
}

IWordSegmenter* CPdfTextPage::GetWordSegmenter() {
  textedit::CTextEditPage* model = Model();
  if (!model) return nullptr;
  // The model's own segmenter, shared; an empty one when none is set.
  IWordSegmenter* segmenter = nullptr;
  return WrapWordSegmenter(&segmenter, model->GetWordSegmenter());
}

IPdfOptionalContent* CPdfTextPage::GetOptionalContent() {
  textedit::CTextEditPage* model = Model();
  if (!model) return nullptr;
  CTextModelMap* map = CTextModelMap::Get(document_, false);
  // Null means no context was stored for this model; the last error is left alone then.
  std::shared_ptr<CPdfiumOcContext> context = map ? map->GetOptionalContent(model) : nullptr;
  return context ? NewOptionalContent(document_, std::move(context)) : nullptr;
}

// --- The makers of text_objects.h ---

IPdfTextPage* CreateTextPage(IPdfTextPage** out, CEngineDocument* document, CPdfiumPageObjects* content) {
  IPdfTextPage* made = nullptr;
  try {
    // The nothrow form covers only the object's own memory. The constructor can still throw when
    // it allocates, which the handler below turns into the same null result.
    made = new (std::nothrow) CPdfTextPage(document, content);
  } catch (const std::bad_alloc&) {
    made = nullptr;
  }
  if (!made) SetPdfLastError(PdfErrorCode::kOutOfMemory);
  if (out) *out = made;
  return made;
}

textedit::CTextEditPage* GetEngineModel(IPdfUnknown* object) {
  void* model = nullptr;
  // Null covers a null object, one that does not know the id, and a text page without a model. The
  // model is lent, with no reference added.
  if (!object || !object->QueryInterface(kTextPageModelId, &model)) return nullptr;
  return static_cast<textedit::CTextEditPage*>(model);
}

IPdfTextPage* CreateFormTextPage(IPdfTextPage** out, CEngineDocument* document, CPdfiumForm* form) {
  // The form is passed as its base, CPdfiumPageObjects, so page and form share one path from here
  // on.
  return CreateTextPage(out, document, form);
}
