/*
 * Adapts an engine folder node to the public folder interface: it adds, finds, wraps and removes
 * children. Engine nodes reach the host through WrapPortfolioNode, which makes a file or folder
 * object around them, and host objects are turned back into engine nodes by PortfolioNodeOf.
 * Removal by index ends in RemoveChildAt, and removal by node first asks IndexOf. A folder object
 * without an engine node acts as an empty folder, and adding to it fails with kLoadFailed.
 */
#include "hostapi/base/pdf_portfolio_folder.h"

#include <ctime>
#include <new>

#include "hostapi/base/pdf_portfolio_file.h"
#include "pdf/model/stream_file_reader.h"
#include "pdf/portfolio/portfolio_file.h"

int32_t CPdfPortfolioFolder::GetId() { return folder_ ? folder_->GetFolderId() : 0; }

IPdfPortfolioChildren* CPdfPortfolioFolder::GetChildren() {
  if (!folder_) return nullptr;
  // The children view is this same object, so the caller gets a reference of its own to release;
  // without it, releasing the view would use up the folder's reference.
  AddRef();
  return static_cast<IPdfPortfolioChildren*>(this);
}

IPdfPortfolioFolder* CPdfPortfolioFolder::AddFolder(IPdfWideString* name, IPdfWideString* description) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  CPortfolioFolder* added = folder_ ? folder_->AddFolder(CPdfiumWideString(ReadWideArgument(name)),
                                                         CPdfiumWideString(ReadWideArgument(description)))
                                    : nullptr;
  if (!added) {
    SetPdfLastError(PdfErrorCode::kLoadFailed);
    return nullptr;
  }
  return NewPortfolioFolderObject(added);
}

IPdfPortfolioFile* CPdfPortfolioFolder::AddFile(IPdfStream* data, IPdfWideString* name, IPdfWideString* description,
                                                IPdfByteString* subtype, IPdfByteString* checksum,
                                                uint64_t modified) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  // A null stream leaves the reader null, which skips the engine call and ends in kLoadFailed.
  // Otherwise the reader is moved into the engine call.
  PdfiumFileReadPtr reader(data ? NewStreamFileReader(data) : nullptr);
  CPortfolioFile* added =
      folder_ && reader ? folder_->AddFile(std::move(reader), CPdfiumWideString(ReadWideArgument(name)),
                                           CPdfiumWideString(ReadWideArgument(description)),
                                           CPdfiumByteString(ReadByteArgument(subtype)),
                                           CPdfiumByteString(ReadByteArgument(checksum)), static_cast<time_t>(modified))
                        : nullptr;
  if (!added) {
    SetPdfLastError(PdfErrorCode::kLoadFailed);
    return nullptr;
  }
  return NewPortfolioFileObject(added);
}

bool CPdfPortfolioFolder::RemoveChildAt(uint64_t index) {
  // Compared in 64 bits before the narrowing below: index 0x100000001 would shrink to 1 and remove
  // the second child, but here it is refused.
  if (!folder_ || index >= static_cast<uint64_t>(folder_->GetChildCount())) return false;
  return folder_->RemoveChildAt(static_cast<int32_t>(index)) > 0;
}

bool CPdfPortfolioFolder::RemoveChildAtIndex(uint64_t index) { return RemoveChildAt(index); }

bool CPdfPortfolioFolder::RemoveAt(uint64_t index) { return RemoveChildAt(index); }

bool CPdfPortfolioFolder::RemoveChild(IPdfPortfolioNode* node) {
  const int64_t index = IndexOf(node);
  return index >= 0 && RemoveChildAt(static_cast<uint64_t>(index));
}

IPdfPortfolioNode* CPdfPortfolioFolder::FindChild(IPdfWideString* name) {
  if (!folder_ || !name) return nullptr;
  const std::wstring wanted = ReadWideArgument(name);
  // Looks at direct children only and compares names exactly, case included; with duplicate names
  // the one at the lowest index is returned.
  for (int32_t i = 0; i < folder_->GetChildCount(); ++i) {
    CPortfolioNode* child = folder_->GetChild(i);
    if (child && child->GetName().ToStdWString() == wanted) return WrapPortfolioNode(child);
  }
  return nullptr;
}

uint64_t CPdfPortfolioFolder::GetChildCount() {
  return folder_ ? static_cast<uint64_t>(folder_->GetChildCount()) : 0;
}

uint64_t CPdfPortfolioFolder::GetCount() { return GetChildCount(); }

bool CPdfPortfolioFolder::IsEmpty() { return GetChildCount() == 0; }

IPdfPortfolioNode* CPdfPortfolioFolder::GetChildAt(int32_t index) {
  return folder_ ? WrapPortfolioNode(folder_->GetChild(index)) : nullptr;
}

IPdfPortfolioNode* CPdfPortfolioFolder::GetAt(int32_t index) { return GetChildAt(index); }

int64_t CPdfPortfolioFolder::IndexOf(IPdfPortfolioNode* node) {
  CPortfolioNode* engineNode = PortfolioNodeOf(node);
  if (!folder_ || !engineNode) return -1;
  const int32_t index = engineNode->GetIndexInParent();
  // A node from another folder has an index too, so the index counts only if this folder holds
  // that very node there. A node at 2 elsewhere gives -1 here, because GetChild(2) is a different
  // node.
  return folder_->GetChild(index) == engineNode ? index : -1;
}

CPdfPortfolioFolder* NewPortfolioFolderObject(CPortfolioFolder* folder) {
  auto* object = new (std::nothrow) CPdfPortfolioFolder(folder);
  if (!object) SetPdfLastError(PdfErrorCode::kOutOfMemory);
  return object;
}

CPortfolioNode* PortfolioNodeOf(IPdfPortfolioNode* node) {
  // The casts recognise the library's own classes; a null node fails both and falls through to
  // null.
  if (auto* file = dynamic_cast<CPdfPortfolioFile*>(node)) return file->GetFile();
  if (auto* folder = dynamic_cast<CPdfPortfolioFolder*>(node)) return folder->GetFolder();
  return nullptr;
}

IPdfPortfolioNode* WrapPortfolioNode(CPortfolioNode* node) {
  if (!node) return nullptr;
  // The kind decides which static_cast is valid, so it must be tested first. Each call makes a new
  // object, so two objects for one node have different addresses and are compared with IsSame.
  if (node->GetKind() == kPortfolioNodeFile) return NewPortfolioFileObject(static_cast<CPortfolioFile*>(node));
  if (node->GetKind() == kPortfolioNodeFolder) {
    return NewPortfolioFolderObject(static_cast<CPortfolioFolder*>(node));
  }
  return nullptr;
}
