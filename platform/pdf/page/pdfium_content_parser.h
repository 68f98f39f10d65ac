#pragma once

// CPdfiumContentParser: parses the content of a page or a form into its
// page objects, step by step so that page parsing can pause. A page's
// Contents (a stream or an array of streams, joined with white space) is
// read first; forms drawn with "Do" are parsed into their own lists at
// once, within the nesting limit and never inside themselves.
//
// Everything a page's parse runs, its forms and patterns included, shares
// one budget of page objects, operators and form drawings; a parse that
// exhausts it, or meets a fatal syntax error, stops and keeps what it made.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/pdf/object/pdfium_nesting_chain.h"

class CPdfiumContentInterpreter;
class CPdfiumForm;
class CPdfiumGraphicStates;
class CPdfiumObject;
class CPdfiumPageObjects;
class IPdfiumPause;

// What one page's parse may still spend, and the drawing order it hands
// out.
struct CPdfiumContentParseBudget {
  size_t objects = 0;
  uint64_t operators = 0;
  size_t formDraws = 0;
  int32_t nextDrawOrder = 0;
  bool exhausted = false;
};

class CPdfiumContentParser {
 public:
  // Where a parse runs: the budget of its page and the streams being
  // parsed around it (their number is how deep it is nested).
  struct Context {
    CPdfiumContentParseBudget* budget;
    CPdfiumNestingChain* chain;
  };

  // The parse of a page's Contents into `page`.
  explicit CPdfiumContentParser(CPdfiumPageObjects* page);
  // The parse of a form's stream inside `context`, starting with `states`
  // (null: defaults).
  CPdfiumContentParser(CPdfiumForm* form, const CPdfiumGraphicStates* states, Context* context);
  ~CPdfiumContentParser();
  CPdfiumContentParser(const CPdfiumContentParser&) = delete;
  CPdfiumContentParser& operator=(const CPdfiumContentParser&) = delete;

  // Parses until the content is done or `pause` (may be null) asks to
  // pause between steps. True when done.
  bool Continue(IPdfiumPause* pause);
  bool IsDone() const { return stage_ == Stage::kDone; }
  // True when a fatal error or the budget ended the parse early.
  bool StoppedEarly() const { return stoppedEarly_; }

 private:
  enum class Stage { kGetContent, kParse, kDone };
  // Reads and joins the page's content streams.
  void GatherPageContent();
  void Finish();

  Stage stage_ = Stage::kGetContent;
  CPdfiumPageObjects* holder_;
  std::vector<uint8_t> data_;
  // A page's own budget and chain; forms use their parent's.
  CPdfiumContentParseBudget ownBudget_;
  CPdfiumNestingChain ownChain_;
  Context context_;
  std::unique_ptr<CPdfiumContentInterpreter> interpreter_;
  bool stoppedEarly_ = false;
};
