#pragma once

// CDocxRun: one run of a paragraph or hyperlink. A plain run (enclosure
// code 0) writes its text as w:t; an enclosed character (1 circle, 2
// square, 3 triangle, 4 diamond, other codes an empty symbol) is the
// instruction of an "eq \o\ac(symbol,text)" field, whose begin and end
// marker runs stand before and after it. Backslashes, commas and
// parentheses of the text are escaped in the instruction, so that the text
// cannot end or change the field.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "layout/export/text_targets.h"

namespace wml {
class CRun;
}

class CDocxRun final : public IWriterRun, public std::enable_shared_from_this<CDocxRun> {
 public:
  // Gives the run a w:rPr when it has none, so that its properties stand
  // before its text.
  CDocxRun(std::shared_ptr<wml::CRun> element, int32_t enclosure);
  ~CDocxRun() override = default;

  // Slot 0: the run's character properties (std::bad_weak_ptr when the run
  // is not held by a shared pointer).
  std::shared_ptr<IRunProperties> NewProperties() override;
  // Slot 1: a plain run appends a w:t (xml:space "preserve" with
  // `preserve`); an enclosed one replaces its instruction.
  void SetText(const std::wstring& text, int32_t preserve) override;

  const std::shared_ptr<wml::CRun>& GetElement() const { return element_; }

 private:
  std::shared_ptr<wml::CRun> element_;
  int32_t enclosure_;
};

// The run object of `enclosure` over runs that `addRun` appends to their
// container: for a code other than 0 a begin marker run, the content run
// and an end marker run. Empty when no content run can be made.
std::shared_ptr<CDocxRun> AddDocxRun(const std::function<std::shared_ptr<wml::CRun>()>& addRun,
                                     int32_t enclosure);

// "eq \o\ac(" + symbol + "," + the escaped text + ")".
std::wstring EnclosedCharacterInstruction(int32_t enclosure, const std::wstring& text);
