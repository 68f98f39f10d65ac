#pragma once

// CPageContentGenerator: writes the page objects of a page, or of a form
// XObject, back into a content stream and stores it: into the page's
// Contents, or into the form's own stream. Every edit of page objects is
// saved through it. A caller makes it on the holder, calls GenerateContent
// once and drops it.
//
// The generator keeps a stack of open scopes (saved graphics states, the
// open text block, open marked-content sequences), each with the graphics
// state in force, and writes only the state operators that change; one
// "BT" ... "ET" block serves consecutive text objects; every resource it
// refers to is registered in the holder's resources under a name of its
// own ("zkor_F1", "GS0"), reusing entries that are there already.
//
// A form object's matrix on this platform is the form's Matrix followed by
// the CTM of its Do; the generator writes the CTM, so that Do's Matrix
// gives back the object's matrix.

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "pdf/model/content/content_resources.h"
#include "platform/pdf/base/pdfium_byte_string.h"
#include "platform/pdf/base/pdfium_matrix.h"
#include "platform/pdf/page/pdfium_content_marks.h"
#include "platform/pdf/page/pdfium_graphic_states.h"

class CPdfiumColor;
class CPdfiumDictionary;
class CPdfiumDocument;
class CPdfiumImageObject;
class CPdfiumObject;
class CPdfiumPageObject;
class CPdfiumPageObjects;
class CPdfiumPathData;
class CPdfiumPathObject;
class CPdfiumTextObject;

// One scope of the generator's stack: a save scope (closed by "Q") or a
// named scope (closed by "ET" or "EMC"), with the marks and the graphics
// state in force inside it. A named scope shares its state set with the
// scope below; a save scope has its own.
struct ContentScope {
  uint32_t kind = 0;  // 0 save scope, 1 named scope
  std::string closer;
  CPdfiumContentMarks marks;
  std::shared_ptr<CPdfiumGraphicStates> states;
};

class CPageContentGenerator {
 public:
  // A generator for `holder` (a page, or a form with `isForm`), not owned.
  CPageContentGenerator(CPdfiumPageObjects* holder, bool isForm);
  ~CPageContentGenerator();
  CPageContentGenerator(const CPageContentGenerator&) = delete;
  CPageContentGenerator& operator=(const CPageContentGenerator&) = delete;

  // Writes every page object and stores the content, uncompressed (Length
  // set, Filter and DecodeParms removed): a page gets a new Contents
  // stream unless it has one stream, a form's stream gets the data. False,
  // with nothing stored, without a holder, for a page whose Contents is
  // neither a stream nor an array, or a form without stream.
  bool GenerateContent();

  // Writes `objects` alone, in order, inside one saved state: a content
  // that starts and ends in the initial graphics state, so that it can
  // stand before or after the holder's own content. Their resources are
  // registered as GenerateContent registers them; nothing is stored.
  std::string WriteStandalone(const std::vector<const CPdfiumPageObject*>& objects);

  // Registers `object` in the holder's resources under `typeName` ("Font",
  // "XObject", "ColorSpace", "Pattern", "Shading", "Properties") and
  // returns its name: the key of an entry identical in content when there
  // is one (handed back in *found when asked), else a new key made with
  // "zkor_%c%d" (the type's first letter and its counter) for the object,
  // added to the document as an indirect object (a copy when it belongs to
  // a container) with its nested objects made indirect. A holder without
  // resources gets a new resource dictionary. Empty without a holder,
  // document or object.
  CPdfiumByteString RealizeResource(CPdfiumObject* object, std::string_view typeName,
                                    CPdfiumObject** found = nullptr);
  // The ExtGState resource that brings the general state in force to the
  // object's ("GS0", ...; an existing entry when one fits); empty when no
  // "gs" is needed or the holder has no document.
  CPdfiumByteString RealizeExtGState(const CPdfiumGeneralState& inForce, const CPdfiumGeneralState& objectState);

  // The content written by the last GenerateContent.
  const std::string& GetContent() const { return buffer_; }

 private:
  ContentScope& Top() { return scopes_.back(); }
  CPdfiumGraphicStates& InForce() { return *scopes_.back().states; }
  void ResetScopes();
  void PushSaveScope();
  void PushNamedScope(std::string closer);
  // Pops the top scope (never the base) and writes `before`, its closer
  // and `after`.
  void PopScope(std::string_view before, std::string_view after);
  void OpenTextBlock();
  void CloseTextBlock();
  void CloseSaveScope();
  void CloseMarkedContent();
  CPdfiumDictionary* GetOrCreateResources();
  CPdfiumDictionary* GetOrCreateSubdict(std::string_view typeName);

  void WriteObjects();
  void WriteTopLevelObject(const CPdfiumPageObject* object);
  void CloseAllScopes();
  void SyncScopes(const CPdfiumPageObject& object);
  void OpenMarkedContent(const CPdfiumPageObject& object);
  void WriteClip(const CPdfiumPageObject& object);
  void WriteObject(const CPdfiumPageObject& object, bool clipMode);
  void WriteGeneralState(const CPdfiumPageObject& object);
  void WriteColors(const CPdfiumPageObject& object);
  void WriteColor(const CPdfiumColor& color, bool stroke);
  void WriteLineState(const CPdfiumPageObject& object);
  void WriteTextState(const CPdfiumPageObject& object, bool clipMode);
  void WriteText(const CPdfiumTextObject& text, bool clipMode);
  void WritePathObject(const CPdfiumPathObject& path);
  void WritePath(const CPdfiumPathData& path);
  void WriteImage(const CPdfiumImageObject& image);
  void WriteInlineImage(const CPdfiumImageObject& image);

  uint32_t gsCounter_ = 0;
  // Font, XObject, ColorSpace, Pattern/Shading and Properties, from 1.
  ResourceNameCounters counters_ = ResourceNameCounters::StartingAt(1);
  CPdfiumPageObjects* holder_;
  bool isForm_;
  CPdfiumDocument* document_;
  std::vector<ContentScope> scopes_;
  int saveDepth_ = 0;
  bool textOpen_ = false;
  bool scopesReady_ = false;
  std::string buffer_;
  // Names given in this generator, by object and type.
  std::map<std::pair<const CPdfiumObject*, std::string>, std::pair<CPdfiumByteString, CPdfiumObject*>> realized_;
};
