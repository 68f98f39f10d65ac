#include "lib/library_wiring.h"

#include <memory>
#include <mutex>

#include "api/pdf_factory.h"
#include "api/pdf_factory_wiring.h"
#include "convert/document_object_factory.h"
#include "lib/artifact_wiring.h"
#include "lib/font_wiring.h"
#include "lib/form_model_wiring.h"
#include "ocr/api/ocr_factory.h"
#include "ocr/api/ocr_field_recognizer.h"
#include "ocr/api/ocr_session.h"
#include "pdf/annot/api/pdf_comment_factory.h"
#include "pdf/annot/api/pdf_default_appearance.h"
#include "pdf/annot/api/pdf_default_style.h"
#include "pdf/annot/api/pdf_fdf_document.h"
#include "pdf/annot/api/pdf_form.h"
#include "pdf/annot/api/pdf_page_annotations.h"
#include "pdf/annot/api/pdf_page_link.h"
#include "pdf/annot/api/pdf_page_widgets.h"
#include "pdf/annot/api/pdf_rich_text.h"
#include "pdf/annot/engine/annot_handle.h"
#include "pdf/annot/engine/da_string.h"
#include "pdf/annot/engine/page_annot_list.h"
#include "pdf/api/pdf_combiner_object.h"
#include "pdf/api/pdf_toc_task.h"
#include "pdf/api/pdf_document.h"
#include "pdf/api/pdf_font_file.h"
#include "pdf/api/page_object_wiring.h"
#include "pdf/api/pdf_renderer.h"
#include "pdf/api/redaction/redaction_factory.h"
#include "pdf/api/resource_object_wiring.h"
#include "pdf/api/text_page_wiring.h"
#include "pdf/model/engine_document.h"
#include "pdf/model/engine_model_wiring.h"
#include "pdf/security/handler/security_presets.h"
#include "pdf/watermark/objects/page_content_form.h"
#include "pdf/watermark/objects/pdf_color_space.h"
#include "pdf/watermark/objects/pdf_content_builder.h"
#include "pdf/watermark/objects/pdf_font_match_entry.h"
#include "pdf/watermark/objects/pdf_font_object.h"
#include "pdf/watermark/objects/pdf_form_xobject.h"
#include "pdf/watermark/objects/pdf_image_xobject.h"
#include "pdf/watermark/objects/pdf_page_object_color.h"
#include "pdf/watermark/objects/pdf_page_object_list.h"
#include "pdf/watermark/objects/region_visit_step.h"
#include "pdf/watermark/options/watermark_creator.h"
#include "pdf/security/handler/standard_security_handler.h"
#include "pdf/security/portfolio/portfolio.h"
#include "pdf/writer/save/security_handler_calls.h"
#include "platform/pdf/base/pdfium_module_manager.h"
#include "platform/pdf/codec/pdfium_codec_module.h"
#include "platform/pdf/font/pdfium_cmap_module.h"
#include "platform/pdf/font/pdfium_graphics_module.h"
#include "platform/pdf/page/pdfium_image.h"
#include "platform/pdf/page/pdfium_page.h"
#include "platform/pdf/page/pdfium_page_module.h"
#include "platform/pdf/render/pdfium_render_module.h"
#include "textedit/compare/compare_document_item.h"
#include "textedit/page_area_content.h"
#include "textedit/pdf_character_text_page.h"
#include "textedit/pdf_page_text_finder.h"
#include "textedit/pdf_text_page.h"
#include "textedit/text_objects.h"

namespace {

// The savers reach the handler through raw pointers; the handler's
// operations take its shared handle, so they get a non-owning alias.
SecurityHandlerHandle Alias(CStandardSecurityHandler* handler) {
  return SecurityHandlerHandle(SecurityHandlerHandle(), handler);
}

CWriterObject CreateEncryptDictionary(SecurityPreset preset, const CWriterObject& fileId, uint32_t permissions,
                                      const char* userPassword, int32_t userLength, const char* ownerPassword,
                                      int32_t ownerLength, bool encryptMetadata) {
  const int32_t p = static_cast<int32_t>(permissions);
  switch (preset) {
    case SecurityPreset::kRc4_40:
      return CreateSecurityHandlerRC4_40(fileId, p, ownerPassword, ownerLength, userPassword, userLength);
    case SecurityPreset::kRc4_128:
      return CreateSecurityHandlerRC4_128(fileId, p, ownerPassword, ownerLength, userPassword, userLength);
    case SecurityPreset::kV4Rc4:
      return CreateSecurityHandlerV4RC4(fileId, p, ownerPassword, ownerLength, userPassword, userLength,
                                        encryptMetadata);
    case SecurityPreset::kAes128:
      return CreateSecurityHandlerAES128(fileId, p, ownerPassword, ownerLength, userPassword, userLength,
                                         encryptMetadata);
    case SecurityPreset::kAes256R5:
      return CreateSecurityHandlerAES256R5(fileId, p, ownerPassword, ownerLength, userPassword, userLength,
                                           encryptMetadata);
    case SecurityPreset::kAes256R6:
      return CreateSecurityHandlerAES256R6(fileId, p, ownerPassword, ownerLength, userPassword, userLength,
                                           encryptMetadata);
  }
  return CWriterObject();
}

// The savers' calls on the standard security handler.
void WireSecurityHandlerCalls() {
  SecurityHandlerCalls calls;
  calls.load = &CStandardSecurityHandler::Load;
  calls.checkUserPassword = [](CStandardSecurityHandler* h, const char* password, int32_t length) {
    return CStandardSecurityHandler::CheckUserPassword(Alias(h), password, length);
  };
  calls.checkOwnerPassword = [](CStandardSecurityHandler* h, const char* password, int32_t length) {
    return CStandardSecurityHandler::CheckOwnerPassword(Alias(h), password, length);
  };
  calls.encryptObject = [](CStandardSecurityHandler* h, const CWriterObject& object, uint32_t number,
                           uint32_t generation) {
    return CStandardSecurityHandler::EncryptObject(Alias(h), object, number, generation);
  };
  calls.encryptBuffer = [](CStandardSecurityHandler* h, const DataSourceHandle& source, uint32_t number,
                           uint32_t generation) {
    return CStandardSecurityHandler::EncryptBuffer(Alias(h), source, number, generation);
  };
  calls.getEncryptMetadata = [](CStandardSecurityHandler* h) {
    return CStandardSecurityHandler::GetEncryptMetadata(Alias(h));
  };
  calls.getFirstFileId = [](CStandardSecurityHandler* h) { return CStandardSecurityHandler::GetFirstFileId(Alias(h)); };
  calls.buildEncryptDictionary = [](CStandardSecurityHandler* h) {
    return CStandardSecurityHandler::BuildEncryptDictionary(Alias(h));
  };
  calls.createEncryptDictionary = &CreateEncryptDictionary;
  SetSecurityHandlerCalls(calls);
}

// The objects the document's factory, resource lists, bookmarks and pages
// hand out from the page-object layer. Image XObject objects are not
// wired yet.
void WireResourceObjects() {
  ResourceObjectWiring wiring;
  wiring.createFontObject = &CreateFontObject;
  wiring.createImageXObject = [](CEngineDocument* document, CPdfiumStream* image, bool) -> IPdfImageXObject* {
    CPdfiumDocument* pdf = document ? document->GetPdfDocument() : nullptr;
    if (!pdf || !image) return nullptr;
    // The stream stays the document's; the image object only reads and
    // re-encodes it in place.
    return CreateImageXObjectRef(std::make_shared<CPdfiumImage>(pdf, image), nullptr, nullptr);
  };
  wiring.createFormXObject = [](CPdfiumForm* form, CEngineDocument* document) {
    return CreateFormXObjectRef(form, document, false);
  };
  wiring.getEngineFormXObject = &GetEngineFormXObject;
  wiring.createStockColorSpace = &CreateStockColorSpace;
  wiring.createRgbColor = &CreateRgbColor;
  wiring.readRgbColor = &ReadRgbColor;
  wiring.createRegionVisitStep = &NewRegionVisitStep;
  wiring.createPageContentForm = &NewPageContentForm;
  wiring.createFontMatchEntry = &CreateFontMatchEntry;
  SetResourceObjectWiring(wiring);
}

// One line per capability: a subsystem that starts handing out an object
// sets its hook here, and a platform stage registers its module.
void FillWiring() {
  PdfFactoryWiring wiring;
  wiring.createDocumentObjectFactory = &NewDocumentObjectFactory;
  wiring.createDocument = &NewPdfDocument;
  wiring.createCombiner = &NewPdfCombiner;
  wiring.createOcrFactory = &NewOcrFactory;
  OcrFactoryMakers ocrMakers;
  ocrMakers.createSession = &NewOcrSession;
  ocrMakers.createFieldRecognizer = &NewOcrFieldRecognizer;
  SetOcrFactoryMakers(ocrMakers);
  wiring.createFontByName = &NewFontFileByName;
  wiring.createFontFromMemory = &NewFontFileFromMemory;
  wiring.createFontFromStream = &NewFontFileFromStream;
  wiring.createRenderer = &NewPdfRenderer;
  wiring.createDocumentCompare = &textedit::compare::CreateDocumentCompare;
  wiring.createWatermarkCreator = &NewWatermarkCreator;
  wiring.createFdfDocument = &NewFdfDocument;
  wiring.createRichText = &NewRichText;
  wiring.createRedactionFactory = &NewRedactionFactory;
  wiring.createDocumentTask = &NewTocTask;
  WireFonts(wiring);
  CPdfFactory::SetWiring(wiring);

  // The engine document builds the standard security handler of an
  // encrypted file and authenticates its opening password with it.
  EngineModelWiring model = GetEngineModelWiring();
  model.makeSecurityHandler = &CStandardSecurityHandler::FromDocument;
  model.checkPassword = &CStandardSecurityHandler::CheckPassword;
  // It owns one portfolio, made on demand.
  model.newPortfolio = &NewEnginePortfolio;
  model.deletePortfolio = &DeleteEnginePortfolio;
  // Each page's annotation list, and the list operations flattening runs on.
  model.newAnnotList = &NewPageAnnotList;
  model.deleteAnnotList = &FreePageAnnotList;
  model.getAnnotCount = [](CPageAnnotList* list) { return list->GetAnnotCount(); };
  model.getAnnotAt = [](CPageAnnotList* list, int32_t index) { return list->GetAnnotAt(index); };
  model.platformAnnotOf = [](CAnnotHandle* annot) { return GetAnnotEngineObject(annot); };
  model.removeAnnotByHandle = [](CPageAnnotList* list, CAnnotHandle* annot, CPdfiumObjectList*) {
    return list->RemoveAnnotHandle(annot);
  };
  WireFormModel(model);
  SetEngineModelWiring(model);
  WireSecurityHandlerCalls();

  // The page hands out its page-object list.
  PageObjectWiring pageObjects;
  pageObjects.createPageObjectList = &CreatePageObjectList;
  pageObjects.getEnginePageObjectList = &GetEnginePageObjectList;
  pageObjects.createContentBuilder = [](CEngineDocument* document, CPdfiumPageObjects* holder) {
    return CreateContentBuilder(holder, document);
  };
  pageObjects.createPageAnnotations = &NewPageAnnotations;
  pageObjects.createPageAnnotationCollection = &NewPageAnnotationCollection;
  pageObjects.createCommentFactory = &NewCommentFactory;
  pageObjects.createDefaultAppearance = []() -> IPdfUnknown* {
    return WrapDefaultAppearance(NewDAString(CPdfiumByteString()));
  };
  pageObjects.createPageLinks = &NewPageLinkCollection;
  pageObjects.createForm = &NewPdfForm;
  pageObjects.createPageWidgets = &NewPageWidgets;
  pageObjects.createDefaultStyle = &NewDefaultStyle;
  pageObjects.createTextExtractionPage = [](CEnginePage* page) -> IPdfUnknown* {
    return CreateCharacterTextPage(nullptr, page);
  };
  SetPageObjectWiring(pageObjects);
  // Pages and form XObjects hand out their text pages.
  TextPageWiring textPages;
  textPages.createTextPage = [](CEngineDocument* document, CPdfiumPage* page) {
    return CreateTextPage(nullptr, document, page);
  };
  textPages.createFormTextPage = [](CEngineDocument* document, CPdfiumForm* form) {
    return CreateFormTextPage(nullptr, document, form);
  };
  textPages.placeTextArea = &CreatePageAreaContent;
  textPages.createPageTextFinder = [](IPdfPage* page) { return CreatePageTextFinder(nullptr, page); };
  SetTextPageWiring(textPages);
  WireResourceObjects();
  WireArtifactElements();

  CPdfiumCodecModule::RegisterModule();
  CPdfiumGraphicsModule::RegisterModule();
  CPdfiumPageModule::RegisterModule();
  CPdfiumRenderModule::RegisterModule();
  CPdfiumCMapModule::RegisterModules();
}

}  // namespace

void WireLibrary() {
  static std::once_flag once;
  std::call_once(once, FillWiring);
}
