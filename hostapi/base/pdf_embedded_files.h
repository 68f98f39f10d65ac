#pragma once

// CPdfEmbeddedFiles: the document's "EmbeddedFiles" name tree as a list of
// names in code-unit order. The names are cached on first use (pairs whose
// value is not a dictionary are left out); edits go to the tree and the
// cache together. An entry added under a name the tree holds replaces it,
// so the tree never has two pairs of one name.

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "api/pdf_ref_counted.h"
#include "api/public/pdf_embedded_files.h"

class CEngineDocument;
class CPdfNameTree;
class CPdfiumDictionary;
class CPdfiumObject;

class CPdfEmbeddedFiles final : public CPdfRefCounted<IPdfEmbeddedFiles> {
 public:
  explicit CPdfEmbeddedFiles(CEngineDocument* document);

  bool Add(IPdfWideString* name, IPdfFileSpec* spec) override;
  uint32_t GetCount() override;
  bool RemoveAll() override;
  IPdfWideString* GetName(int32_t index) override;
  IPdfFileSpec* GetFileSpecAt(int32_t index) override;
  IPdfFileSpec* GetFileSpec(IPdfWideString* name) override;
  bool SetFileSpec(IPdfWideString* name, IPdfFileSpec* spec) override;
  bool Rename(IPdfWideString* oldName, IPdfWideString* newName) override;
  bool RemoveAt(int32_t index) override;
  bool Remove(IPdfWideString* name) override;

 private:
  ~CPdfEmbeddedFiles() override;

  // Fills the cache from the tree when it is empty.
  void LoadNameCache();
  // Removes every pair of `name` from the tree; false when none was there.
  bool RemoveAllPairs(const std::wstring& name);
  // The cache entry at `index`; end() for a bad index.
  std::map<std::wstring, CPdfiumDictionary*>::iterator At(int32_t index);
  // Clears the last error and loads the names: the entry at `index`, or the
  // end with 0x80070057.
  std::map<std::wstring, CPdfiumDictionary*>::iterator LoadedAt(int32_t index);
  // Clears the last error and loads the names; false with 0x80131509
  // without a name tree.
  bool EnterTree();
  // Stores name -> dictionary in the tree (replacing) and the cache.
  bool Store(const std::wstring& name, CPdfiumDictionary* dict);

  CEngineDocument* document_;
  std::unique_ptr<CPdfNameTree> tree_;
  std::map<std::wstring, CPdfiumDictionary*> cache_;
};

// A new object over the document's tree; null for a null document, and
// with 0x8007000e when it cannot be allocated.
IPdfEmbeddedFiles* NewEmbeddedFiles(CEngineDocument* document);
