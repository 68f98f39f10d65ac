#pragma once

// CExchangeObjectRunCommand: exchanges a run of objects of a page's or
// form's list with objects the command holds. Applying it puts the held
// objects at the run's start index in place of the run and holds the
// run's objects instead; the exchange is its own inverse, so Apply and
// Revert both perform it. Objects held when the command goes are
// destroyed with it.

#include <cstdint>
#include <vector>

#include "pdf/model/undo_command.h"

class CPdfiumPageObject;
class CPdfiumPageObjects;

class CExchangeObjectRunCommand : public CUndoCommand {
 public:
  // A command on `holder`'s list (not owned) that will put `held` (taken
  // over; null entries are dropped) in place of the `runLength` objects
  // from `startIndex` on.
  CExchangeObjectRunCommand(CPdfiumPageObjects* holder, std::vector<CPdfiumPageObject*> held, int32_t startIndex,
                            int32_t runLength);
  ~CExchangeObjectRunCommand() override;

  // False, with nothing changed, when the list has no object at the start
  // index, or nothing is held and the run is empty. Nothing held over a
  // run takes the run out (what undoes an exchange into an empty run).
  int32_t Apply() override { return Exchange(); }
  int32_t Revert() override { return Exchange(); }

  const std::vector<CPdfiumPageObject*>& GetHeldObjects() const { return held_; }
  int32_t GetRunLength() const { return runLength_; }

 private:
  int32_t Exchange();

  CPdfiumPageObjects* holder_;
  std::vector<CPdfiumPageObject*> held_;
  int32_t startIndex_;
  int32_t runLength_;
};
