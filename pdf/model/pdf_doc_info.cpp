#include "pdf/model/pdf_doc_info.h"

#include <memory>

#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_name.h"
#include "platform/pdf/object/pdfium_stream.h"
#include "platform/pdf/object/pdfium_string.h"

CPdfiumDictionary* CPdfDocInfo::GetInfoDict() const { return document_ ? document_->GetInfo() : nullptr; }

CPdfiumWideString CPdfDocInfo::GetText(std::string_view key) const {
  const CPdfiumDictionary* info = GetInfoDict();
  const CPdfiumObject* value = info ? info->GetDirectObjectFor(key) : nullptr;
  return value ? value->GetUnicodeText() : CPdfiumWideString();
}

CPdfiumByteString CPdfDocInfo::GetBytes(std::string_view key) const {
  const CPdfiumDictionary* info = GetInfoDict();
  const CPdfiumObject* value = info ? info->GetDirectObjectFor(key) : nullptr;
  return value && value->IsString() ? value->AsString()->GetBytes() : CPdfiumByteString();
}

void CPdfDocInfo::SetText(std::string_view key, const CPdfiumWideString& text) const {
  if (CPdfiumDictionary* info = GetOrCreateInfo()) info->SetFor(key, CPdfiumString::FromUnicodeText(text.AsView()));
}

void CPdfDocInfo::SetBytes(std::string_view key, const CPdfiumByteString& bytes) const {
  if (CPdfiumDictionary* info = GetOrCreateInfo()) info->SetNewFor<CPdfiumString>(key, bytes, false);
}

CPdfiumDictionary* CPdfDocInfo::GetOrCreateInfo() const {
  if (!document_) return nullptr;
  if (CPdfiumDictionary* info = document_->GetInfo()) return info;
  auto* info = document_->NewIndirect<CPdfiumDictionary>();
  if (!info) return nullptr;
  if (CPdfiumDictionary* trailer = document_->GetTrailer()) {
    trailer->SetFor("Info", info, document_);
  } else {
    document_->SetInfoObjNum(info->GetObjNum());
  }
  return info;
}

CPdfiumDictionary* CPdfDocInfo::GetOrCreateCatalog() const {
  if (!document_) return nullptr;
  if (CPdfiumDictionary* root = document_->GetRoot()) return root;
  auto* root = document_->NewIndirect<CPdfiumDictionary>();
  if (!root) return nullptr;
  root->SetNewFor<CPdfiumName>("Type", "Catalog");
  if (CPdfiumDictionary* trailer = document_->GetTrailer()) trailer->SetFor("Root", root, document_);
  document_->SetRootObjNum(root->GetObjNum());
  return root;
}

CPdfiumStream* CPdfDocInfo::GetMetadata() const {
  if (!document_) return nullptr;
  if (const CPdfiumDictionary* root = document_->GetRoot()) {
    if (CPdfiumStream* stream = root->GetStreamFor("Metadata")) return stream;
  }
  const CPdfiumDictionary* info = GetInfoDict();
  return info ? info->GetStreamFor("Metadata") : nullptr;
}

void CPdfDocInfo::SetMetadata(CPdfiumStream* stream) const {
  if (!document_) return;
  if (stream && stream->IsDirect() && !document_->AddIndirectObject(stream)) return;
  CPdfiumDictionary* info = GetInfoDict();
  CPdfiumDictionary* target = info && info->GetStreamFor("Metadata") ? info : GetOrCreateCatalog();
  if (!target) return;
  if (stream) {
    target->SetFor("Metadata", stream, document_);
  } else {
    target->RemoveFor("Metadata");
  }
}

void CPdfDocInfo::RemoveInfo() const {
  if (CPdfiumDictionary* trailer = document_ ? document_->GetTrailer() : nullptr) trailer->RemoveFor("Info");
}

uint32_t CPdfDocInfo::GetFileVersion() const {
  return document_ ? static_cast<uint32_t>(document_->GetFileVersion()) : 0;
}

CPdfiumDictionary* CPdfDocInfo::GetPieceInfo() const {
  CPdfiumDictionary* root = document_ ? document_->GetRoot() : nullptr;
  return root ? root->GetDictFor("PieceInfo") : nullptr;
}

bool CPdfDocInfo::HasSearchIndex() const {
  const CPdfiumDictionary* pieceInfo = GetPieceInfo();
  return pieceInfo && pieceInfo->GetDictFor("SearchIndex");
}

void CPdfDocInfo::RemoveSearchIndex() const {
  if (CPdfiumDictionary* pieceInfo = GetPieceInfo()) pieceInfo->RemoveFor("SearchIndex");
}
