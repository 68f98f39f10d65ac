#pragma once

// CPdfJavaScripts: the document's JavaScript name tree (absent when nothing
// is loaded) with a cache from name to the stored action dictionary,
// filled from the tree whenever an operation finds it empty.

#include <map>
#include <memory>
#include <string>

#include "api/pdf_ref_counted.h"
#include "api/public/pdf_action.h"

class CEngineDocument;
class CPdfNameTree;
class CPdfiumDictionary;

class CPdfJavaScripts final : public CPdfRefCounted<IPdfJavaScripts> {
 public:
  explicit CPdfJavaScripts(CEngineDocument* document);

  bool Add(IPdfWideString* name, IPdfActionBase* action) override;
  int32_t GetCount() override;
  bool RemoveAll() override;
  IPdfWideString* GetName(int32_t index) override;
  IPdfJavaScriptAction* GetAction(int32_t index) override;
  IPdfJavaScriptAction* GetActionByName(IPdfWideString* name) override;
  bool Replace(IPdfWideString* name, IPdfActionBase* action) override;
  bool Rename(IPdfWideString* oldName, IPdfWideString* newName) override;
  bool RemoveAt(int32_t index) override;
  bool RemoveByName(IPdfWideString* name) override;

 private:
  ~CPdfJavaScripts() override;

  // Fills the cache from the tree when it is empty.
  void Load();
  // Stores a copy of `dict` under `name`, replacing what the tree held;
  // false when the tree cannot be updated.
  bool Store(const std::wstring& name, const CPdfiumDictionary* dict);
  // Removes `name` from the tree; false when it was not there.
  bool Drop(const std::wstring& name);
  IPdfJavaScriptAction* MakeAction(const CPdfiumDictionary* dict);
  // The cache entry at `index`; end() for an index outside.
  std::map<std::wstring, CPdfiumDictionary*>::iterator At(int32_t index);
  // Clears the last error and loads the scripts: the entry at `index`, or
  // the end with 0x80070057.
  std::map<std::wstring, CPdfiumDictionary*>::iterator LoadedAt(int32_t index);

  CEngineDocument* document_;
  std::unique_ptr<CPdfNameTree> tree_;
  std::map<std::wstring, CPdfiumDictionary*> cache_;
};

// Sets the Limits of every node below `root` to the lowest and highest
// name of its subtree (the root keeps none); nodes beyond the depth limit
// or met twice are left alone.
void RefreshNameTreeLimits(CPdfiumDictionary* root);

// A new collection (one reference); null with 0x8007000e when memory runs
// out.
IPdfJavaScripts* NewJavaScripts(CEngineDocument* document);
