#include "platform/pdf/codec/pdfium_codec_module.h"

#include "platform/pdf/codec/decode_stream.h"
#include "platform/pdf/object/pdfium_stream.h"

bool CPdfiumCodecModule::Start(CPdfiumModuleManager& manager) {
  PdfiumInstallStreamDecoder();
  return true;
}

void CPdfiumCodecModule::Stop() { CPdfiumStream::SetDecoder(nullptr); }

std::unique_ptr<IPdfiumModule> CPdfiumCodecModule::Create(PdfiumModuleKind kind) {
  if (kind != PdfiumModuleKind::kCodec) return nullptr;
  return std::make_unique<CPdfiumCodecModule>();
}

void CPdfiumCodecModule::RegisterModule() {
  CPdfiumModuleManager::RegisterModule(PdfiumModuleKind::kCodec, &CPdfiumCodecModule::Create);
}
