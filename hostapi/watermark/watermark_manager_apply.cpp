// CWatermarkManager: placing one content on one page, its settings stream
// and filling its artefact form.

#include <string>
#include <vector>

#include "api/public/pdf_content_builder.h"
#include "fonts/font_substitution.h"
#include "hostapi/base/engine_access.h"
#include "hostapi/watermark/artifact_form_filler.h"
#include "hostapi/watermark/artifact_placement.h"
#include "hostapi/watermark/field_texts.h"
#include "hostapi/pageobjects/page_objects.h"
#include "hostapi/pageobjects/pdf_form_xobject.h"
#include "hostapi/watermark/options/read_only_buffer_stream.h"
#include "hostapi/watermark/options/watermark_path_source.h"
#include "hostapi/watermark/page_artifact_element.h"
#include "pdf/watermark/settings/header_footer_settings.h"
#include "pdf/watermark/settings/header_footer_settings_xml.h"
#include "pdf/watermark/settings/watermark_settings_xml.h"
#include "hostapi/watermark/watermark_manager.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_number.h"
#include "platform/pdf/object/pdfium_stream.h"
#include "platform/pdf/page/pdfium_form.h"
#include "platform/pdf/page/pdfium_page_object.h"
#include "platform/pdf/page/pdfium_tiling_pattern.h"

namespace {

// Settings records are destroyed through their own operation.
struct SettingsDeleter {
  void operator()(CElementSettings* settings) const {
    if (settings) settings->Destroy();
  }
};
using SettingsPtr = std::unique_ptr<CElementSettings, SettingsDeleter>;

// The type test has to come first, because the cast is valid only for watermark content; any other
// content answers false without being cast.
bool IsTiledWatermark(IPdfArtifactContent* content) {
  return content->GetContentType() == kArtifactContentWatermark &&
         static_cast<IPdfWatermarkSettings*>(content)->GetTiled();
}

// The form comes back as a reference the caller takes over, and an unlisted type gives null, which
// makes Apply fail before anything is inserted.
IPdfUnknown* CreateFormFor(IPdfObjectFactory* factory, uint32_t type, const PdfRect& box, IPdfStream* settings) {
  switch (type) {
    case kArtifactContentWatermark: return factory->CreateWatermarkForm(&box, settings);
    case kArtifactContentBackground: return factory->CreateBackgroundForm(&box, settings);
    case kArtifactContentHeaderFooter: return factory->CreateHeaderForm(&box, settings);
    case kArtifactContentBates: return factory->CreateBatesForm(&box, settings);
    default: return nullptr;
  }
}

// Makes the tile of a tiled watermark once per run: the source drawn into
// a pattern cell sized to its content, turned and scaled as the content
// asks, repeated every width + x step by height + y step.
bool MakeTilePattern(CPageArtifactElement* element, IPdfObjectFactory* factory, IPdfWatermarkSource* source,
                     IPdfArtifactContent* content, uint32_t position, IPdfPage* page, const CPageNumbering& numbering,
                     PlacementState* state) {
  // This cast relies on the caller having checked IsTiledWatermark, as Apply does.
  auto* watermark = static_cast<IPdfWatermarkSettings*>(content);
  // The unit box and the plain steps given to the factory are provisional. The real cell size is
  // known only after the source has been drawn, and the box, XStep and YStep are then all
  // overwritten below.
  const PdfRect unit{0, 1, 0, 1};
  PdfRef<IPdfUnknown> made(factory->CreateTilingPattern(&unit, watermark->GetTileXStep(), watermark->GetTileYStep()));
  auto* tile = static_cast<IPdfFormXObject*>(made.Get());
  if (!tile) return false;
  if (!CWatermarkManager::FillArtifactForm(element, factory, tile, source, content, position, page, numbering)) {
    return false;
  }
  PdfRef<IPdfPageObjectList> objects(tile->GetPageObjects());
  // Bounds are taken from the drawn objects, so this has to follow the filling. They become the
  // cell's box and also the basis for the steps.
  const PdfRect b = ComputeContentBounds(objects.Get());
  tile->SetBBox(b);
  ArtifactLocation centred;
  // Rotation and scale go into the pattern's own matrix. The content bounds are passed for both
  // boxes, so the tile is placed relative to itself and not to the page.
  tile->SetMatrix(ComputeArtifactMatrix(b, static_cast<int32_t>(watermark->GetRotation()), b, 0, centred,
                                        watermark->GetScale(), true, true));
  CPdfiumForm* engine = GetEngineFormXObject(tile);
  CPdfiumStream* stream = engine ? engine->GetStream() : nullptr;
  if (!stream || !stream->GetDict()) return false;
  // The casts drop fractions, so the repeat distance is a whole number. Bounds from 10.5 to 130.9
  // give a width of 120, and with a step of 30 the tile repeats every 150 units.
  const auto width = static_cast<int32_t>(b.right - b.left);
  const auto height = static_cast<int32_t>(b.top - b.bottom);
  stream->GetDict()->SetNewFor<CPdfiumNumber>("XStep", static_cast<int32_t>(watermark->GetTileXStep()) + width);
  stream->GetDict()->SetNewFor<CPdfiumNumber>("YStep", static_cast<int32_t>(watermark->GetTileYStep()) + height);
  // The pattern is loaded last so that it is built from the finished dictionary, with box, matrix
  // and steps in place. It is kept in the state, where later pages of the run find it.
  state->tilePattern = CPdfiumTilingPattern::Load(engine->GetDocument(), stream);
  return state->tilePattern != nullptr;
}

// Paints the page-sized rectangle of a tiled watermark's form with the tile.
void FillWithTile(IPdfFormXObject* form, const PlacementState& state) {
  // The tile goes to the first object of the form, which is the rectangle Apply has just drawn
  // there. Without such an object, or without a tile, the form stays as it is.
  CPdfiumForm* engine = GetEngineFormXObject(form);
  CPdfiumPageObject* first = engine ? CPdfiumPageObjects::GetObjectAt(engine->GetHeadPosition()) : nullptr;
  if (!first || !state.tilePattern) return;
  first->colorState.SetFillPattern(state.tilePattern, {});
  // The fill was changed on the parsed object, so the form's content stream has to be written
  // again to carry the pattern.
  form->GenerateContent();
}

}  // namespace

// The element turns the content into a settings record, and the content type picks the XML writer.
// The caller owns the returned stream; a missing record, an unlisted type or a failed writer gives
// null.
IPdfStream* CWatermarkManager::StoreSettings(CPageArtifactElement* element, IPdfArtifactContent* content) {
  if (!element || !content) return nullptr;
  SettingsPtr settings(element->MakeSettings(content));
  if (!settings) return nullptr;
  std::string text;
  bool written = false;
  switch (content->GetContentType()) {
    // Watermarks and backgrounds share one writer, and the last argument tells it which of the two
    // it is writing.
    case kArtifactContentWatermark: written = WriteWatermarkSettingsXml(*settings, &text, false); break;
    case kArtifactContentBackground: written = WriteWatermarkSettingsXml(*settings, &text, true); break;
    case kArtifactContentHeaderFooter:
    case kArtifactContentBates:
      // The kind test guards the downcast: a record of another kind leaves `written` false and is
      // never read as header and footer settings.
      written = settings->kind == 1 &&
                WriteHeaderFooterSettingsXml(static_cast<const CHeaderFooterSettings&>(*settings), &text);
      break;
    default: break;
  }
  if (!written) return nullptr;
  // The stream ends before the first NUL, so text holding "ab", a NUL and "cd" is stored as the
  // two bytes "ab".
  const size_t end = text.find('\0');
  if (end != std::string::npos) text.resize(end);
  return new (std::nothrow) CReadOnlyBufferStream(std::vector<uint8_t>(text.begin(), text.end()));
}

// Collects what the drawing code needs in a context and passes it on with the form. Factory, form,
// source and page are required, while element and content may be null: the type is then 0 and no
// settings are read. Both the page form and the pattern cell of a tiled watermark are filled
// through here.
bool CWatermarkManager::FillArtifactForm(CPageArtifactElement* element, IPdfObjectFactory* factory,
                                         IPdfFormXObject* form, IPdfWatermarkSource* source,
                                         IPdfArtifactContent* content, uint32_t position, IPdfPage* page,
                                         const CPageNumbering& numbering) {
  if (!factory || !form || !source || !page) return false;
  ArtifactFillContext context;
  context.factory = factory;
  context.page = page;
  context.contentType = content ? content->GetContentType() : 0;
  context.position = position;
  // The context keeps a pointer to this string until the final call, so it has to live outside the
  // text branch.
  std::wstring text;
  if (source->GetSourceType() == kPdfTextSource) {
    auto* textSource = static_cast<IPdfWatermarkTextSource*>(source);
    PdfRef<IPdfTextPiece> piece(textSource->GetText());
    // Fields are resolved for this page and numbering before the form is drawn into, so a failure
    // here leaves the form unfilled.
    if (!piece || !ProduceFieldText(piece.Get(), textSource, element, content, page, numbering, &text)) {
      return false;
    }
    context.text = &text;
    context.document = element ? GetEngineDocumentWrapper(element->GetDocument()) : nullptr;
    context.matcher = GetWatermarkFontSubstitution(context.document);
    SettingsPtr settings(element && content ? element->MakeSettings(content) : nullptr);
    // True only for angles that are not quarter turns: 45 leaves a remainder and counts as turned,
    // 0, 90 and 270 do not.
    context.turned = settings && settings->rotation % 90 != 0;
  }
  return FillArtifactFormFromSource(form, source, context);
}

// Makes a fresh settings record for callers that have none; Apply already holds one and calls the
// settings variant directly. Missing arguments or settings give a default matrix, which a caller
// cannot tell from a computed one.
PdfMatrix CWatermarkManager::ComputePlacementMatrix(CPageArtifactElement* element, IPdfFormXObject* form,
                                                    IPdfArtifactContent* content, uint32_t position, IPdfPage* page,
                                                    bool fitAllowed, bool uniformFit) {
  if (!element || !form || !content || !page) return PdfMatrix{};
  SettingsPtr settings(element->MakeSettings(content));
  if (!settings) return PdfMatrix{};
  return ComputePlacementMatrixForSettings(*settings, IsTiledWatermark(content), form, position, page, fitAllowed,
                                           uniformFit);
}

// Runs in three stages: make sure the state holds a filled form, compute the matrix for this page,
// then insert the form and mark the new object. `state` is required and carries the form from page
// to page, while `created` may be null. Since a kept form is not drawn again, a caller that needs
// the text redrawn for another page has to pass a state without a form.
bool CWatermarkManager::Apply(CPageArtifactElement* element, IPdfObjectFactory* factory,
                              IPdfPageObjectList* pageObjects, IPdfWatermarkSource* source,
                              IPdfArtifactContent* content, uint32_t position, IPdfPage* page,
                              const CPageNumbering& numbering, PlacementState* state, CreatedObjects* created) {
  if (!element || !factory || !pageObjects || !source || !content || !page || !state) return false;
  const uint32_t type = content->GetContentType();
  const bool tiled = IsTiledWatermark(content);
  // These kinds get a new form on each call. A tiled watermark's rectangle is page-sized, so a
  // form made for one page would not suit a page of another size. Other contents reuse the form in
  // the state.
  const bool rebuiltPerPage =
      tiled || (type == kArtifactContentBackground && source->GetSourceType() == kPdfPathSource);
  SettingsPtr settings(element->MakeSettings(content));
  if (!settings) return false;

  if (rebuiltPerPage || !state->form) {
    PdfRef<IPdfStream> stored(StoreSettings(element, content));
    const PdfRect unit{0, 1, 0, 1};
    // The unit box is provisional; the placement step sets the BBox from what was drawn.
    PdfRef<IPdfUnknown> made(CreateFormFor(factory, type, unit, stored.Get()));
    if (!made) return false;
    // Detach moves the factory's reference into the state without counting it twice.
    state->form = PdfRef<IPdfFormXObject>(static_cast<IPdfFormXObject*>(made.Detach()));
    // A tiled watermark's form holds a page-sized rectangle that carries
    // the tile: a path source without path or colour.
    PdfRef<IPdfWatermarkSource> rectangle(tiled ? new (std::nothrow) CWatermarkPathSource() : nullptr);
    if (tiled && !rectangle) return false;
    // For a tiled watermark the page form receives the plain rectangle, and the real source is
    // drawn into the pattern cell instead.
    IPdfWatermarkSource* drawn = tiled ? rectangle.Get() : source;
    if (!FillArtifactForm(element, factory, state->form.Get(), drawn, content, position, page, numbering)) {
      return false;
    }
    if (tiled) {
      // The tile outlives the form: a tiled watermark placed on three pages with one state makes
      // three forms but one pattern.
      if (!state->tilePattern &&
          !MakeTilePattern(element, factory, source, content, position, page, numbering, state)) {
        return false;
      }
      FillWithTile(state->form.Get(), *state);
    }
  }

  // Fitting is left to untiled watermarks and to backgrounds that do not come from a path.
  // Headers, footers and Bates numbers are not fitted, though they still pass true for the uniform
  // flag that follows.
  const bool fit = !rebuiltPerPage && type != kArtifactContentHeaderFooter && type != kArtifactContentBates;
  const PdfMatrix matrix = ComputePlacementMatrixForSettings(*settings, tiled, state->form.Get(), position, page, fit,
                                                             !rebuiltPerPage);
  // Page objects are painted in list order, so the end of the list lies above the page's content
  // and the start lies beneath it.
  PdfRef<IPdfPageObjectRef> where(settings->onTop ? pageObjects->GetEnd() : pageObjects->GetStart());
  if (!where) return false;
  PdfRef<IPdfPageObjectRef> inserted(pageObjects->InsertForm(where.Get(), matrix, state->form.Get()));
  PdfRef<IPdfPageObjectMain> object(inserted ? inserted->GetObject() : nullptr);
  if (!object) return false;
  // Recorded as soon as the object exists, because the preview code deletes the objects it finds
  // in this list.
  if (created) created->push_back(object);
  AddArtifactMark(object.Get(), type, position);
  // Opacity is set on the inserted object and not inside the form, which other pages may share.
  // Fill and stroke both get it, so outlines fade together with areas.
  if (PdfRef<IPdfPageObject> states(object->GetPageObject()); states) {
    states->SetFillAlpha(settings->opacity);
    states->SetStrokeAlpha(settings->opacity);
  }
  object->RecalcBBox();
  return true;
}
