#pragma once

// CPdfiumPageObjects: the content of a page or of a form XObject: the
// holder's dictionary, resources and document, and its page objects as a
// doubly linked list in drawing order. Nodes keep their address while the
// object stays in the list, so positions can serve as keys.
//
// Ownership: while the owns flag is set the list destroys its objects
// when it is cleared or destroyed; objects unlinked by Remove or Replace
// are destroyed only when the delete-removed flag is set too. Parsing the
// content fills the list: state 0 not parsed, 1 parsing (ContinueParse
// goes on), 2 parsed.

#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/pdf/base/pdfium_rect.h"

class CPdfiumContentParser;
class CPdfiumDictionary;
class CPdfiumDocument;
class CPdfiumPageObject;
class CPdfiumStream;
class CPdfiumTextOrigins;
class IPdfiumPause;

// One node of the list.
struct CPdfiumPageObjectNode {
  CPdfiumPageObjectNode* next = nullptr;
  CPdfiumPageObjectNode* prev = nullptr;
  CPdfiumPageObject* object = nullptr;
};
// A place in the list; null stands for none.
using PdfiumObjectPosition = CPdfiumPageObjectNode*;

enum class PdfiumParseState : int {
  kNotParsed = 0,
  kParsing = 1,
  kParsed = 2,
};

class CPdfiumPageObjects {
 public:
  // Transparency flags of the holder (from its Group dictionary).
  static constexpr int kTransparencyGroup = 0x100;
  static constexpr int kTransparencyIsolated = 0x200;
  static constexpr int kTransparencyKnockout = 0x400;

  // A holder of `document` with dictionary `dict` (the page dictionary or
  // the form stream's), its own resources (may be null), the resources of
  // the content that draws it (a form's parent; null for pages) and the
  // page's resources.
  CPdfiumPageObjects(CPdfiumDocument* document, CPdfiumDictionary* dict, CPdfiumDictionary* resources,
                     CPdfiumDictionary* parentResources, CPdfiumDictionary* pageResources);
  virtual ~CPdfiumPageObjects();
  CPdfiumPageObjects(const CPdfiumPageObjects&) = delete;
  CPdfiumPageObjects& operator=(const CPdfiumPageObjects&) = delete;

  // The list.
  size_t GetCount() const { return count_; }
  bool IsEmpty() const { return count_ == 0; }
  PdfiumObjectPosition GetHeadPosition() const { return head_; }
  PdfiumObjectPosition GetTailPosition() const { return tail_; }
  static PdfiumObjectPosition GetNextPosition(PdfiumObjectPosition pos) { return pos ? pos->next : nullptr; }
  static PdfiumObjectPosition GetPrevPosition(PdfiumObjectPosition pos) { return pos ? pos->prev : nullptr; }
  static CPdfiumPageObject* GetObjectAt(PdfiumObjectPosition pos) { return pos ? pos->object : nullptr; }
  // The object or position at `index`, walking from the nearer end; null
  // out of range.
  CPdfiumPageObject* GetObjectByIndex(size_t index) const { return GetObjectAt(GetPositionByIndex(index)); }
  PdfiumObjectPosition GetPositionByIndex(size_t index) const;
  // The index of `object`; GetCount() when it is not in the list.
  size_t IndexOf(const CPdfiumPageObject* object) const;
  // The position of `object`; null when it is not in the list.
  PdfiumObjectPosition Find(const CPdfiumPageObject* object) const;

  // Insertion: the list takes the object over (as its owns flag says).
  // InsertAfter with a null position appends at the end. Each returns the
  // new position; null for a null object.
  PdfiumObjectPosition InsertAfter(PdfiumObjectPosition pos, CPdfiumPageObject* object);
  PdfiumObjectPosition InsertBefore(PdfiumObjectPosition pos, CPdfiumPageObject* object);
  PdfiumObjectPosition AddHead(CPdfiumPageObject* object);
  PdfiumObjectPosition AddTail(CPdfiumPageObject* object);
  PdfiumObjectPosition AddTail(std::unique_ptr<CPdfiumPageObject> object);
  // Unlinks the node and gives its object to the caller; null for a null
  // position.
  CPdfiumPageObject* Unlink(PdfiumObjectPosition pos);
  // Unlinks the node; the object is destroyed when the list owns its
  // objects and deletes removed ones, else the caller keeps it. False for
  // a null position.
  bool Remove(PdfiumObjectPosition pos);
  // Puts `object` at `pos`. The old object is destroyed as Remove would
  // and null returned, or else returned to the caller.
  CPdfiumPageObject* Replace(PdfiumObjectPosition pos, CPdfiumPageObject* object);
  // Empties the list, destroying the objects when it owns them.
  void RemoveAll();

  bool OwnsObjects() const { return owns_; }
  void SetOwnsObjects(bool owns) { owns_ = owns; }
  bool DeletesRemovedObjects() const { return deleteRemoved_; }
  void SetDeletesRemovedObjects(bool remove) { deleteRemoved_ = remove; }

  // Exchanges the lists of two holders with their owns flags; false when
  // either is null.
  static bool SwapObjectLists(CPdfiumPageObjects* a, CPdfiumPageObjects* b);
  // A holder with this one's document, dictionary, resources, box and
  // transparency that lists the same objects without owning them.
  std::unique_ptr<CPdfiumPageObjects> MakeNonOwningCopy() const;
  // Gives this holder the parse state of `source` (parsed or not; a parse
  // in progress counts as not parsed), for a holder made to list another's
  // objects. Nothing while this holder has a parse of its own going on.
  void CopyParseState(const CPdfiumPageObjects& source);

  // Parsing.
  PdfiumParseState GetParseState() const { return parseState_; }
  bool IsParsed() const { return parseState_ == PdfiumParseState::kParsed; }
  // Goes on with a started parse until it is done or `pause` (may be
  // null) asks to pause. True when the content is parsed (also when
  // nothing was started: there is nothing to do).
  bool ContinueParse(IPdfiumPause* pause);
  // Drops the parsed objects (destroyed when owned) and the parse state
  // goes back to 0.
  virtual void ClearParsedContent();
  // True when the last parse stopped before the end of the content (a
  // fatal syntax error, or the page's budget ran out); the objects made
  // before that stay.
  bool ParseStoppedEarly() const { return stoppedEarly_; }

  // The holder.
  CPdfiumDocument* GetDocument() const { return document_; }
  CPdfiumDictionary* GetDict() const { return dict_; }
  CPdfiumDictionary* GetResources() const { return resources_; }
  void SetResources(CPdfiumDictionary* resources) { resources_ = resources; }
  CPdfiumDictionary* GetParentResources() const { return parentResources_; }
  CPdfiumDictionary* GetPageResources() const { return pageResources_; }
  // The form's stream; null for a page.
  virtual CPdfiumStream* GetStream() const { return nullptr; }
  virtual bool IsPage() const { return false; }
  // The holder's box: the page rectangle or the form's BBox.
  const CPdfiumRect& GetBBox() const { return bbox_; }
  void SetBBox(const CPdfiumRect& box) { bbox_ = box; }
  int GetTransparency() const { return transparency_; }
  void SetTransparency(int flags) { transparency_ = flags; }
  // Reads the flags of a Group dictionary (null: none).
  static int TransparencyFromGroup(const CPdfiumDictionary* group);
  // The union of the objects' boxes; an empty rectangle without objects.
  CPdfiumRect CalcBoundingBox() const;

  // The text objects as the content gave them and the pieces an editor
  // cut them into (see CPdfiumTextOrigins); forgotten when the list is
  // emptied or parsed again.
  CPdfiumTextOrigins& GetTextOrigins();
  const CPdfiumTextOrigins* FindTextOrigins() const { return textOrigins_.get(); }

 protected:
  // Makes `parser` the parse in progress (state 1).
  void StartParse(std::unique_ptr<CPdfiumContentParser> parser);
  // Marks the content parsed without a parser (state 2).
  void SetParsed();
  // Called once the content is parsed.
  virtual void OnParsed() {}

  CPdfiumDocument* document_;
  CPdfiumDictionary* dict_;
  CPdfiumDictionary* resources_;
  CPdfiumDictionary* parentResources_;
  CPdfiumDictionary* pageResources_;
  CPdfiumRect bbox_;
  int transparency_ = 0;

 private:
  PdfiumObjectPosition Link(CPdfiumPageObjectNode* node, PdfiumObjectPosition after);
  void DestroyRemoved(CPdfiumPageObject* object) const;

  CPdfiumPageObjectNode* head_ = nullptr;
  CPdfiumPageObjectNode* tail_ = nullptr;
  size_t count_ = 0;
  bool owns_ = true;
  bool deleteRemoved_ = true;
  PdfiumParseState parseState_ = PdfiumParseState::kNotParsed;
  bool stoppedEarly_ = false;
  std::unique_ptr<CPdfiumContentParser> parser_;
  std::unique_ptr<CPdfiumTextOrigins> textOrigins_;
};
