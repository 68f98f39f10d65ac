#pragma once

// CPdfiumNestingChain: the nested content one walk is inside (form
// XObjects, Type 3 glyph procedures, pattern cells, soft-mask groups,
// appearance streams), outermost first, each by the identity of its stream.
// Every walker of nested content (the content parser, the renderer, text
// collection, layout capture) enters through one, so that one depth limit
// (pdfium_limits::kMaxFormNesting) and one cycle check hold for all of
// them. Content refused entry is skipped by the walker.

#include <vector>

// Complete, so that streams convert to the objects entered.
#include "platform/pdf/object/pdfium_stream.h"

class CPdfiumNestingChain {
 public:
  // An empty chain; `outerDepth` levels count as entered already (content
  // parsed apart from the walk that shows it, such as a Type 3 glyph shown
  // that deep).
  explicit CPdfiumNestingChain(int outerDepth = 0) : outerDepth_(outerDepth) {}

  // Enters `content`; false, with nothing entered, when the chain is at the
  // depth limit or `content` is on it already (a cycle). Null content
  // (made in memory) has no identity and passes the cycle check.
  bool Enter(const CPdfiumObject* content);
  // Leaves the content entered last (never content added with AddOuter).
  void Leave();
  // Puts `content` at the bottom of an empty or outer-only chain for the
  // cycle check, without a level: the streams of a page's Contents, which
  // are parsed as one.
  void AddOuter(const CPdfiumObject* content);
  // The levels entered, outer ones included.
  int GetDepth() const { return outerDepth_ + static_cast<int>(entries_.size() - outerEntries_); }
  // True when Enter would accept `content`.
  bool CanEnter(const CPdfiumObject* content) const;

  // Enters on construction and leaves on destruction; tests true when the
  // content was entered.
  class Scope {
   public:
    Scope(CPdfiumNestingChain& chain, const CPdfiumObject* content)
        : chain_(chain), entered_(chain.Enter(content)) {}
    ~Scope() {
      if (entered_) chain_.Leave();
    }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;
    explicit operator bool() const { return entered_; }

   private:
    CPdfiumNestingChain& chain_;
    bool entered_;
  };

 private:
  int outerDepth_;
  size_t outerEntries_ = 0;
  std::vector<const CPdfiumObject*> entries_;
};
