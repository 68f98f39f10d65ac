#include "pdf/actions/win_launch_params.h"

#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_string.h"

namespace {

CPdfiumByteString TextOf(const CPdfiumDictionary* dict, const char* key) {
  const CPdfiumObject* value = dict ? dict->GetDirectObjectFor(key) : nullptr;
  return value ? value->GetString() : CPdfiumByteString();
}

// Stores `bytes` as a string under `key`, or with `removeEmpty` removes
// the key for empty bytes.
void StoreText(CPdfiumDictionary* dict, const char* key, const CPdfiumByteString& bytes, bool removeEmpty) {
  if (!dict) return;
  if (removeEmpty && bytes.IsEmpty()) {
    dict->RemoveFor(key);
    return;
  }
  dict->SetNewFor<CPdfiumString>(key, bytes);
}

}  // namespace

CPdfiumByteString CWinLaunchParams::GetFileName() const { return TextOf(dict_, "F"); }

void CWinLaunchParams::SetFileName(const CPdfiumByteString& name) { StoreText(dict_, "F", name, false); }

CPdfiumByteString CWinLaunchParams::GetDirectory() const { return TextOf(dict_, "D"); }

void CWinLaunchParams::SetDirectory(const CPdfiumByteString& directory) { StoreText(dict_, "D", directory, true); }

CPdfiumByteString CWinLaunchParams::GetOperation() const {
  if (!dict_) return CPdfiumByteString();
  if (!dict_->KeyExist("O")) return CPdfiumByteString("open");
  return TextOf(dict_, "O");
}

void CWinLaunchParams::SetOperation(const CPdfiumByteString& operation) { StoreText(dict_, "O", operation, false); }

CPdfiumByteString CWinLaunchParams::GetParameters() const { return TextOf(dict_, "P"); }

void CWinLaunchParams::SetParameters(const CPdfiumByteString& parameters) {
  StoreText(dict_, "P", parameters, true);
}

std::unique_ptr<CPdfiumDictionary> CreateWinLaunchParams(const CPdfiumByteString& fileName) {
  if (fileName.IsEmpty()) return nullptr;
  auto dict = std::make_unique<CPdfiumDictionary>();
  dict->SetNewFor<CPdfiumString>("F", fileName);
  return dict;
}
