#pragma once

// CContentStreamRewriter: writes a page's or form's content anew from its
// parsed page objects, in a compact form, for the document optimiser: only
// the operators the objects need, state operators only where they change,
// consecutive text in one block placed by "Td", coordinates with at most
// four decimals, paths relative to their first point where that saves
// digits, objects that share marked content or a clip grouped, no "q"/"Q"
// for a single object, and resources named "RQ%c%d" unless the holder
// names them already. The new content is stored, uncompressed, only when
// it is not larger than the old once compressed.

#include <cstdint>
#include <memory>

#include "pdf/model/content/rewrite_context.h"

class CPdfiumDictionary;
class CPdfiumPageObjects;

// The stored (still encoded) bytes of a page's Contents: its stream, or
// the sum of the streams of its array; 0 without.
int64_t GetStoredContentSize(const CPdfiumDictionary* pageDict);

class CContentStreamRewriter {
 public:
  // A rewriter of `holder` (a page, or a form with `isForm`), not owned.
  CContentStreamRewriter(CPdfiumPageObjects* holder, bool isForm) : holder_(holder), isForm_(isForm) {}

  // The graphics state the content starts from (a form drawn where other
  // state is in force); null: defaults.
  void SetStateStack(std::shared_ptr<RewriteStateStack> states) { stateStack_ = std::move(states); }
  const std::shared_ptr<RewriteStateStack>& GetStateStack() const { return stateStack_; }
  // The forms rewritten so far in this optimisation run, shared with nested
  // rewrites; without one a form is rewritten every time it is drawn.
  void SetFormSet(std::shared_ptr<RewriteFormSet> forms) { formSet_ = std::move(forms); }
  const std::shared_ptr<RewriteFormSet>& GetFormSet() const { return formSet_; }
  // Rewrite the forms the content draws too.
  void SetRecurseForms(bool recurse) { recurseForms_ = recurse; }
  bool GetRecurseForms() const { return recurseForms_; }
  // The nesting of this rewrite inside rewrites of the content drawing it.
  void SetDepth(int depth) { depth_ = depth; }

  // True when the content was rewritten, or left as it was because the
  // new one would be larger; false when it could not be rewritten (the old
  // content stays; resources registered meanwhile stay in the document).
  bool Rewrite();

  // The content written by the last Rewrite (also when it was not stored).
  const std::string& GetContent() const { return content_; }
  // Whether the last Rewrite stored its content.
  bool Stored() const { return stored_; }

 private:
  bool WriteContent(CRewriteContext* context, std::string* out);

  CPdfiumPageObjects* holder_;
  bool isForm_;
  bool recurseForms_ = false;
  int depth_ = 0;
  std::shared_ptr<RewriteStateStack> stateStack_;
  std::shared_ptr<RewriteFormSet> formSet_;
  std::string content_;
  bool stored_ = false;
};
