#pragma once

// The record of an applied edit, which the host undoes and redoes; steps
// are undone in the reverse order of their making. The object answers no
// interface id. Header-only: hosts include it.

#include "pdf_progress.h"
#include "pdf_unknown.h"

class IPdfEditStep : public IPdfUnknown {
 public:
  // Slot 5. Makes the edit again (or for the first time, for an edit that
  // waits for it); false when there is nothing to redo or it fails.
  virtual bool Redo(IPdfProgress* progress) = 0;
  // Slot 6. Takes the edit back; false when there is nothing to undo or it
  // fails.
  virtual bool Undo(IPdfProgress* progress) = 0;
};
