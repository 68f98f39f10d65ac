#pragma once

// CRewriteContext: the state of one CContentStreamRewriter::Rewrite: the
// holder, the stack of graphics states (the last is the state in force),
// the holder's resources with maps from object numbers to the names they
// have, the counters of new names ("RQ%c%d"), and the writers of the state
// groups that every record runs before drawing its object (general state,
// colours, line state, text state, each only where it changes).
//
// The matrix of the general state in force stands for the transformation
// the written content has established with "cm" (the transformation in
// force); records keep it across their state writers.
//
// A form's objects on this platform lie in its own space, before its
// Matrix; the rewrite of a form writes the Matrix's inverse first and
// then every object mapped through the Matrix (the holder matrix), so that
// the two cancel and the content reads as it did.

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "pdf/model/content/content_resources.h"
#include "platform/pdf/base/pdfium_byte_string.h"
#include "platform/pdf/base/pdfium_matrix.h"
#include "platform/pdf/page/pdfium_graphic_states.h"

class CPdfiumColor;
class CPdfiumDictionary;
class CPdfiumDocument;
class CPdfiumObject;
class CPdfiumPageObject;
class CPdfiumPageObjects;
class CPdfiumPathData;

using RewriteStateStack = std::vector<std::shared_ptr<CPdfiumGraphicStates>>;
using RewriteFormSet = std::set<uint32_t>;

class CRewriteContext {
 public:
  // A context for `holder` starting from `stateStack` (a copy is taken;
  // null: one set of default states).
  CRewriteContext(CPdfiumPageObjects* holder, bool isForm, const RewriteStateStack* stateStack);

  CPdfiumPageObjects* GetHolder() const { return holder_; }
  CPdfiumDocument* GetDocument() const;
  bool IsForm() const { return isForm_; }
  // True when the holder has exactly one page object: no "q" and "Q".
  bool IsSingleObject() const { return singleObject_; }

  bool recurseForms = false;
  std::shared_ptr<RewriteFormSet> formSet;
  // The form's Matrix (identity for pages): the holder matrix.
  CPdfiumMatrix formMatrix;
  // How many rewrites of forms drawing this content are running around it.
  int depth = 0;

  // --- States ---
  CPdfiumGraphicStates& InForce() { return *states_.back(); }
  const RewriteStateStack& GetStates() const { return states_; }
  // Pushes a private copy of the set in force; pops it.
  void PushState();
  void PopState();
  // The transformation in force (identity without general state) and its
  // change (copy on write).
  CPdfiumMatrix GetTransformation();
  void SetTransformation(const CPdfiumMatrix& m);
  // `m` placed in the written content's space: followed by the holder
  // matrix.
  CPdfiumMatrix Place(const CPdfiumMatrix& m) const { return m * formMatrix; }

  // --- State writers; each false when something cannot be written ---
  // General state. Inside a text block (`inTextBlock`) a "gs" that needs a
  // "cm" is written between "ET" and "BT", and *restarted is set.
  bool WriteGeneralState(std::string* out, const CPdfiumPageObject& object, bool inTextBlock, bool* restarted);
  bool WriteColors(std::string* out, const CPdfiumPageObject& object);
  bool WriteLineState(std::string* out, const CPdfiumPageObject& object);
  bool WriteTextState(std::string* out, const CPdfiumPageObject& object, bool clipMode);
  // A path in short numbers, less (dx, dy): "re" for a rectangle, else point
  // by point.
  void WritePath(std::string* out, const CPdfiumPathData& path, float dx, float dy) const;

  // --- Resources ---
  // The name of `object` under `typeName`: the key the holder's resources
  // already give its object number, or a new "RQ%c%d" entry. Empty when it
  // cannot be named.
  CPdfiumByteString RealizeResource(CPdfiumObject* object, std::string_view typeName);
  // The ExtGState name for the change from the general state in force to
  // `state`; empty when none is needed or possible.
  CPdfiumByteString RealizeExtGState(const CPdfiumGeneralState& inForce, const CPdfiumGeneralState& state);
  // The resource dictionary, found or made on first need; null without
  // document.
  CPdfiumDictionary* PrepareResources();
  // The dictionary made when the holder had none (to be attached when the
  // content is stored).
  CPdfiumDictionary* GetCreatedResources() const { return resourcesCreated_ ? resources_ : nullptr; }

 private:
  bool WriteColor(std::string* out, const CPdfiumColor& color, bool stroke);
  static int TypeIndex(std::string_view typeName);

  CPdfiumPageObjects* holder_;
  bool isForm_;
  bool singleObject_;
  RewriteStateStack states_;
  CPdfiumDictionary* resources_ = nullptr;
  bool resourcesPrepared_ = false;
  bool resourcesCreated_ = false;
  // Font, XObject, ColorSpace, Pattern/Shading and Properties, from 0.
  ResourceNameCounters counters_;
  uint32_t gsCounter_ = 0;
  // Index 0 any other type ("Pattern"), 1 ColorSpace, 2 ExtGState, 3 Font,
  // 4 XObject, 5 Shading, 6 Properties.
  std::array<std::map<uint32_t, CPdfiumByteString>, 7> nameMaps_;
  // Direct objects registered in this rewrite (registered as copies).
  std::map<std::pair<const CPdfiumObject*, int>, CPdfiumByteString> directNames_;
};
