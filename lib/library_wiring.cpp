#include "lib/library_wiring.h"

#include <memory>
#include <mutex>

#include "api/pdf_factory.h"
#include "api/pdf_factory_wiring.h"
#include "convert/document_object_factory.h"
#include "lib/font_wiring.h"
#include "lib/form_model_wiring.h"
#include "hostapi/ocr/ocr_factory.h"
#include "hostapi/annot/pdf_fdf_document.h"
#include "hostapi/annot/pdf_rich_text.h"
#include "hostapi/annot/new_annot_completion.h"
#include "pdf/annot/engine/annot_handle.h"
#include "pdf/annot/engine/page_annot_list.h"
#include "hostapi/document/pdf_combiner_object.h"
#include "hostapi/base/upward_makers.h"
#include "hostapi/base/pdf_toc_task.h"
#include "hostapi/document/pdf_document.h"
#include "hostapi/base/pdf_font_file.h"
#include "hostapi/document/pdf_page.h"
#include "hostapi/document/pdf_renderer.h"
#include "hostapi/redaction/redaction_factory.h"
#include "pdf/model/engine_document.h"
#include "pdf/model/engine_model_wiring.h"
#include "pdf/security/handler/security_presets.h"
#include "hostapi/pageobjects/pdf_form_xobject.h"
#include "hostapi/watermark/options/watermark_creator.h"
#include "pdf/security/handler/standard_security_handler.h"
#include "pdf/portfolio/portfolio.h"
#include "pdf/writer/save/security_handler_calls.h"
#include "platform/pdf/base/pdfium_module_manager.h"
#include "platform/pdf/codec/pdfium_codec_module.h"
#include "platform/pdf/font/pdfium_cmap_module.h"
#include "platform/pdf/font/pdfium_graphics_module.h"
#include "platform/pdf/page/pdfium_page.h"
#include "platform/pdf/page/pdfium_page_module.h"
#include "platform/pdf/render/pdfium_render_module.h"
#include "hostapi/compare/compare_document_item.h"
#include "hostapi/text/pdf_text_page.h"
#include "hostapi/text/text_objects.h"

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

// One line per capability: a subsystem that starts handing out an object
// sets its hook here, and a platform stage registers its module.
void FillWiring() {
  CEngineDocument::SetNewAnnotCompleter(&CompleteCreatedAnnot);
  PdfFactoryWiring wiring;
  wiring.createDocumentObjectFactory = &NewDocumentObjectFactory;
  wiring.createDocument = &NewPdfDocument;
  wiring.createCombiner = &NewPdfCombiner;
  wiring.createOcrFactory = &NewOcrFactory;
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

  // A form XObject's text page and a stamp preview's page object.
  UpwardMakers upward;
  upward.createFormTextPage = [](CEngineDocument* document, CPdfiumForm* form) {
    return CreateFormTextPage(nullptr, document, form);
  };
  upward.createPage = &NewPdfPage;
  SetUpwardMakers(upward);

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
