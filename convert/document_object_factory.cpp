#include "convert/document_object_factory.h"

#include <new>

#include "api/last_error.h"
#include "api/pdf_factory.h"
#include "convert/default_converters.h"
#include "convert/ocr_converters.h"
#include "convert/pdf_page_source.h"
#include "convert/solid_converters.h"
#include "convert/zip_archive_object.h"
#include "writers/docx/docx_writer.h"
#include "writers/hwpx/hwpx_writer.h"
#include "writers/office97/doc_writer.h"
#include "writers/office97/ppt_writer.h"
#include "writers/office97/xls_writer.h"
#include "writers/pages/pages_writer.h"
#include "writers/pptx/pptx_writer.h"
#include "writers/web/epub/epub_writer.h"
#include "writers/web/html/html_writer.h"
#include "writers/web/image/page_image_writer.h"
#include "writers/web/rtf/rtf_writer.h"
#include "writers/web/text/text_writer.h"
#include "writers/xlsx/xlsx_writer.h"
#include "writers/ooxml/zip_archive.h"

namespace {

// Filled in as the writers arrive; code 14 never has an object. Engine
// modes: 0 the library's own engine, 1 the conversion SDK, 2 the OCR engine.
DocumentObjectMakers MakeBuiltInMakers() {
  DocumentObjectMakers makers;
  makers.objects[kDocumentObjectPdfPageSource] = &NewPdfPageSource;
  makers.objects[kDocumentObjectDocx] = &NewDocxWriter;
  makers.objects[kDocumentObjectXlsx] = &NewXlsxWriter;
  makers.objects[kDocumentObjectPptx] = &NewPptxWriter;
  makers.objects[kDocumentObjectEpub] = &NewEpubWriter;
  makers.objects[kDocumentObjectHtml] = &NewHtmlWriter;
  makers.objects[kDocumentObjectNoOutput] = &NewNoOutputWriter;
  makers.objects[kDocumentObjectPageImages] = &NewPageImageWriter;
  makers.objects[kDocumentObjectPages] = &pages::NewPagesWriter;
  makers.objects[kDocumentObjectRtf] = &NewRtfWriter;
  makers.objects[kDocumentObjectHwpx] = &hwpx::NewHwpxWriter;
  makers.objects[kDocumentObjectText] = &NewTextWriter;
  makers.objects[kDocumentObjectDoc] = &office97::NewDocWriter;
  makers.objects[kDocumentObjectXls] = &office97::NewXlsWriter;
  makers.objects[kDocumentObjectPpt] = &office97::NewPptWriter;
  makers.converterFactories[kConverterEngineDefault] = &NewDefaultConverterFactory;
  makers.converterFactories[kConverterEngineSdk] = &NewSolidConverterFactory;
  makers.converterFactories[kConverterEngineOcr] = &NewOcrConverterFactory;
  return makers;
}

const DocumentObjectMakers kBuiltInMakers = MakeBuiltInMakers();

constexpr uint32_t kNoDocumentObject = 14;

// The zip-archive slots answer null for any failure; running out of memory
// also leaves 0x8007000e.
IZipArchive* MakeZipArchive(IPdfStream* stream, uint32_t appendMode) {
  try {
    return CZipArchiveObject::Create(stream, appendMode);
  } catch (const std::bad_alloc&) {
    SetPdfLastError(PdfErrorCode::kOutOfMemory);
  } catch (...) {
  }
  return nullptr;
}

}  // namespace

const DocumentObjectMakers& BuiltInDocumentObjectMakers() { return kBuiltInMakers; }

bool CDocumentObjectFactory::QueryInterface(const PdfInterfaceId& id, void** out) {
  if (!(id == kZipArchiveFactoryId)) return false;
  if (out) {
    AddRef();
    *out = static_cast<IZipArchiveFactory*>(this);
  }
  return true;
}

IDocumentObject* CDocumentObjectFactory::CreateDocumentObject(uint32_t type) {
  if (type >= makers_.objects.size() || type == kNoDocumentObject) return nullptr;
  auto creator = makers_.objects[type];
  if (!creator) return nullptr;
  IDocumentObject* object = nullptr;
  try {
    object = creator();
  } catch (...) {
    return nullptr;
  }
  if (!object) return nullptr;
  if (object->GetType() != type) {
    object->Release();
    return nullptr;
  }
  return object;
}

IConverterFactory* CDocumentObjectFactory::CreateConverterFactory(uint32_t engineMode) {
  if (engineMode >= makers_.converterFactories.size()) return nullptr;
  auto maker = makers_.converterFactories[engineMode];
  if (!maker) return nullptr;
  try {
    return maker(CreateFactoryInternal());
  } catch (...) {
    return nullptr;
  }
}

IZipArchive* CDocumentObjectFactory::CreateZipArchive(IPdfStream* stream) {
  return MakeZipArchive(stream, minizpp::kZipCreate);
}

IZipArchive* CDocumentObjectFactory::OpenZipArchive(IPdfStream* stream) {
  return MakeZipArchive(stream, minizpp::kZipAddInZip);
}

IDocumentObjectFactory* NewDocumentObjectFactory() {
  auto* factory = new (std::nothrow) CDocumentObjectFactory();
  if (!factory) SetPdfLastError(PdfErrorCode::kOutOfMemory);
  return factory;
}
