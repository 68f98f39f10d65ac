#pragma once

// COCRInit: the engine holder embedded in the objects that recognise on
// their own (sessions, field recognisers): constructing it loads or shares
// the engine, destroying it gives the reference back. Both are traced as
// warnings; an engine error raised while loading is traced as an error and
// swallowed, leaving the holder without an engine (it never retries).

#include "ocr/engine/fr_engine_ptr.h"

class COCRInit {
 public:
  COCRInit();
  ~COCRInit();
  COCRInit(const COCRInit&) = delete;
  COCRInit& operator=(const COCRInit&) = delete;

  // The engine; null when none could be loaded.
  ocr::IOcrEngine* Engine() const { return engine_.Get(); }

 private:
  CFREnginePtr engine_;
};
