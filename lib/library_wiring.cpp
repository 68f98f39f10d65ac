#include "lib/library_wiring.h"

#include <mutex>

#include "api/pdf_factory.h"
#include "api/pdf_factory_wiring.h"
#include "convert/document_object_factory.h"
#include "lib/font_wiring.h"
#include "ocr/api/ocr_factory.h"
#include "pdf/model/engine_model_wiring.h"
#include "pdf/api/pdf_document.h"
#include "pdf/security/handler/standard_security_handler.h"
#include "platform/pdf/base/pdfium_module_manager.h"
#include "platform/pdf/codec/pdfium_codec_module.h"
#include "platform/pdf/font/pdfium_cmap_module.h"
#include "platform/pdf/font/pdfium_graphics_module.h"
#include "platform/pdf/page/pdfium_page_module.h"
#include "platform/pdf/render/pdfium_render_module.h"

namespace {

// One line per capability: a subsystem that starts handing out an object
// sets its hook here, and a platform stage registers its module.
void FillWiring() {
  PdfFactoryWiring wiring;
  wiring.createDocumentObjectFactory = &NewDocumentObjectFactory;
  wiring.createDocument = &NewPdfDocument;
  wiring.createOcrFactory = &NewOcrFactory;
  WireFonts(wiring);
  CPdfFactory::SetWiring(wiring);

  // The engine document builds the standard security handler of an
  // encrypted file and authenticates its opening password with it.
  EngineModelWiring model = GetEngineModelWiring();
  model.makeSecurityHandler = &CStandardSecurityHandler::FromDocument;
  model.checkPassword = &CStandardSecurityHandler::CheckPassword;
  SetEngineModelWiring(model);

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
