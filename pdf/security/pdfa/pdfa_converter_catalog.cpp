// The document-level objects of CPdfAConverter: output intents, the
// built-in ICC colour objects, the colorant map, the catalog clean-up and
// the XMP metadata stream.

#include <memory>

#include "pdf/model/engine_document.h"
#include "pdf/model/pdf_doc_info.h"
#include "pdf/model/xmp_packet.h"
#include "pdf/security/pdfa/pdfa_converter.h"
#include "pdf/security/pdfa/pdfa_dict_helpers.h"
#include "pdf/security/pdfa/pdfa_limits.h"
#include "pdf/security/pdfa/pdfa_profiles.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_name.h"
#include "platform/pdf/object/pdfium_number.h"
#include "platform/pdf/object/pdfium_stream.h"
#include "platform/pdf/object/pdfium_string.h"
#include "platform/pdf/parser/pdfium_parser.h"
#include "platform/pdf/security/random_bytes.h"

namespace {

constexpr const char* kPdfA1Intent = "GTS_PDFA1";
constexpr const char* kPdfE1Intent = "ISO_PDFE1";

CPdfiumDocument* PlatformDocument(CEngineDocument* document) {
  return document ? document->GetPdfDocument() : nullptr;
}

}  // namespace

bool CPdfAConverter::EnsureFileIdentifier() {
  CPdfiumParser* parser = document_ ? document_->GetParser() : nullptr;
  if (!parser) return false;
  if (!parser->GetTrailer()) parser->SetTrailer(std::make_unique<CPdfiumDictionary>());
  CPdfiumDictionary* trailer = parser->GetTrailer();
  const CPdfiumArray* id = trailer->GetArrayFor("ID");
  if (id && id->GetCount() == 2 && id->GetObjectAt(0) && id->GetObjectAt(0)->IsString() && id->GetObjectAt(1) &&
      id->GetObjectAt(1)->IsString() && !id->GetStringAt(0).IsEmpty()) {
    return true;
  }
  uint8_t bytes[16];
  if (!PdfiumRandomBytes(bytes, sizeof bytes)) return false;
  const CPdfiumByteString identifier(bytes, sizeof bytes);
  CPdfiumArray* array = trailer->SetNewFor<CPdfiumArray>("ID");
  if (!array) return false;
  array->AppendNew<CPdfiumString>(identifier, true);
  array->AppendNew<CPdfiumString>(identifier, true);
  return true;
}

bool CPdfAConverter::CleanCatalog(CPdfiumDictionary* catalog) {
  if (!catalog || !SetOutputIntent(catalog)) return false;
  catalog->RemoveFor("AA");
  catalog->RemoveFor("Requirements");
  if (CPdfiumDictionary* names = catalog->GetDictFor("Names")) names->RemoveFor("AlternatePresentations");
  if (CPdfiumDictionary* perms = catalog->GetDictFor("Perms")) RemoveDictEntries(perms);
  return true;
}

bool CPdfAConverter::SetOutputIntent(CPdfiumDictionary* catalog) {
  CPdfiumDocument* pdf = PlatformDocument(document_);
  if (!catalog || !pdf) return false;
  CPdfiumArray* intents = catalog->GetArrayFor("OutputIntents");
  if (!intents) {
    intents = pdf->NewIndirect<CPdfiumArray>();
    if (!intents) return false;
    catalog->SetFor("OutputIntents", intents, pdf);
  }
  for (size_t i = intents->GetCount(); i-- > 0;) {
    const CPdfiumDictionary* intent = intents->GetDictAt(i);
    if (!IsOutputIntentOfSubtype(intent, kPdfA1Intent) && !IsOutputIntentOfSubtype(intent, kPdfE1Intent)) {
      intents->RemoveAt(i);
    }
  }
  for (const char* subtype : {kPdfA1Intent, kPdfE1Intent}) {
    bool present = false;
    for (size_t i = 0; i < intents->GetCount() && !present; ++i) {
      present = IsOutputIntentOfSubtype(intents->GetDictAt(i), subtype);
    }
    if (present) continue;
    CPdfiumDictionary* intent = BuildOutputIntent(subtype);
    if (!intent) return false;
    intents->Append(intent, pdf);
  }
  return true;
}

CPdfiumDictionary* CPdfAConverter::BuildOutputIntent(const char* subtype) {
  CPdfiumDocument* pdf = PlatformDocument(document_);
  CPdfiumStream* profile = GetRgbOutputProfile();
  if (!pdf || !profile) return nullptr;
  auto intent = std::make_unique<CPdfiumDictionary>();
  intent->SetFor("DestOutputProfile", profile, pdf);
  intent->SetNewFor<CPdfiumString>("Info", CPdfiumByteString("sRGB IEC61966-2.1"));
  intent->SetNewFor<CPdfiumString>("OutputCondition", CPdfiumByteString("sRGB"));
  intent->SetNewFor<CPdfiumString>("OutputConditionIdentifier", CPdfiumByteString("Custom"));
  intent->SetNewFor<CPdfiumString>("RegistryName", CPdfiumByteString(""));
  intent->SetNewFor<CPdfiumName>("S", CPdfiumByteString(subtype));
  intent->SetNewFor<CPdfiumName>("Type", CPdfiumByteString("OutputIntent"));
  CPdfiumDictionary* raw = intent.get();
  return pdf->AddIndirectObject(std::move(intent)) ? raw : nullptr;
}

CPdfiumStream* CPdfAConverter::MakeProfileStream(const unsigned char* data, size_t size, int components,
                                                 const char* alternate, bool withRange) {
  CPdfiumDocument* pdf = PlatformDocument(document_);
  if (!pdf) return nullptr;
  auto dict = std::make_unique<CPdfiumDictionary>();
  dict->SetNewFor<CPdfiumName>("Alternate", CPdfiumByteString(alternate));
  dict->SetNewFor<CPdfiumNumber>("N", int32_t{components});
  if (withRange) {
    auto* range = dict->SetNewFor<CPdfiumArray>("Range");
    for (int i = 0; i < components; ++i) {
      range->AppendNew<CPdfiumNumber>(int32_t{0});
      range->AppendNew<CPdfiumNumber>(int32_t{1});
    }
  }
  auto stream = std::make_unique<CPdfiumStream>(std::move(dict));
  stream->SetData(data, size, false);
  CPdfiumStream* raw = stream.get();
  return pdf->AddIndirectObject(std::move(stream)) ? raw : nullptr;
}

CPdfiumArray* CPdfAConverter::MakeIccBasedArray(CPdfiumStream* profile) {
  CPdfiumDocument* pdf = PlatformDocument(document_);
  if (!pdf || !profile) return nullptr;
  auto array = std::make_unique<CPdfiumArray>();
  array->AppendNew<CPdfiumName>(CPdfiumByteString("ICCBased"));
  array->Append(profile, pdf);
  CPdfiumArray* raw = array.get();
  return pdf->AddIndirectObject(std::move(array)) ? raw : nullptr;
}

CPdfiumStream* CPdfAConverter::GetRgbOutputProfile() {
  if (!rgbOutputProfile_) {
    rgbOutputProfile_ = MakeProfileStream(kPdfARgbProfile, kPdfARgbProfileSize, 3, "DeviceRGB", true);
  }
  return rgbOutputProfile_;
}

CPdfiumStream* CPdfAConverter::GetCmykProfile() {
  if (!cmykProfile_) cmykProfile_ = MakeProfileStream(kPdfACmykProfile, kPdfACmykProfileSize, 4, "DeviceCMYK", true);
  return cmykProfile_;
}

CPdfiumStream* CPdfAConverter::GetGrayProfile() {
  if (!grayProfile_) grayProfile_ = MakeProfileStream(kPdfAGrayProfile, kPdfAGrayProfileSize, 1, "DeviceGray", false);
  return grayProfile_;
}

CPdfiumArray* CPdfAConverter::GetCmykColorSpace() {
  if (!cmykColorSpace_) cmykColorSpace_ = MakeIccBasedArray(GetCmykProfile());
  return cmykColorSpace_;
}

CPdfiumArray* CPdfAConverter::GetGrayColorSpace() {
  if (!grayColorSpace_) grayColorSpace_ = MakeIccBasedArray(GetGrayProfile());
  return grayColorSpace_;
}

CPdfiumArray* CPdfAConverter::FindColorant(const CPdfiumByteString& name) const {
  if (name.IsEmpty()) return nullptr;
  auto it = colorants_.find(name.ToStdString());
  return it == colorants_.end() ? nullptr : it->second.get();
}

void CPdfAConverter::StoreColorant(const CPdfiumByteString& name, const CPdfiumObject* colorSpace) {
  if (name.IsEmpty() || !colorSpace) return;
  const std::string key = name.ToStdString();
  if (colorants_.count(key)) return;
  std::unique_ptr<CPdfiumObject> copy = colorSpace->Clone();
  std::unique_ptr<CPdfiumArray> array;
  if (copy && copy->IsArray()) array.reset(static_cast<CPdfiumArray*>(copy.release()));
  colorants_.emplace(key, std::move(array));
}

bool CPdfAConverter::SaveXmpMetadata() {
  CPdfiumDocument* pdf = PlatformDocument(document_);
  if (!pdf) return false;
  // The packet written over: the document's current one, else the one
  // loaded (Reset unlinks the stream but the state keeps its packet).
  std::vector<uint8_t> current;
  const CPdfDocInfo info = document_->GetInfo();
  if (CPdfiumStream* stream = info.GetMetadata();
      !stream || stream->GetRawSize() > kPdfAMaxMetadataStoredSize ||
      !stream->GetDecodedData(kPdfAMaxMetadataDecodedSize, &current)) {
    current = loadedPacket_;
  }
  std::vector<uint8_t> packet = SerializeXmpPacket(xmp_, current);
  if (packet.empty()) return false;
  auto dict = std::make_unique<CPdfiumDictionary>();
  dict->SetNewFor<CPdfiumName>("Subtype", CPdfiumByteString("XML"));
  dict->SetNewFor<CPdfiumName>("Type", CPdfiumByteString("Metadata"));
  auto stream = std::make_unique<CPdfiumStream>(std::move(dict));
  stream->SetData(std::move(packet), false);
  CPdfiumStream* raw = stream.get();
  if (!pdf->AddIndirectObject(std::move(stream))) return false;
  info.SetMetadata(raw);
  return true;
}

bool CPdfAConverter::Reset() {
  CPdfiumDocument* pdf = PlatformDocument(document_);
  if (!pdf) return false;
  const CPdfDocInfo info = document_->GetInfo();
  if (CPdfiumStream* stream = info.GetMetadata(); stream && !originalMetadata_) {
    originalMetadata_ = stream->GetObjNum();
  }
  info.SetMetadata(nullptr);
  SetIdentification(0, 0);
  ClearState();
  return true;
}

bool CPdfAConverter::RestoreOriginalMetadata() {
  CPdfiumDocument* pdf = PlatformDocument(document_);
  if (!pdf || !originalMetadata_) return false;
  CPdfiumObject* object = pdf->GetOrParseIndirectObject(originalMetadata_);
  CPdfiumStream* stream = object ? object->AsStream() : nullptr;
  if (!stream) return false;
  document_->GetInfo().SetMetadata(stream);
  return true;
}
