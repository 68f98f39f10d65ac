#pragma once

// The factory's wiring table. api/ sits below the subsystems whose objects
// the factory hands out, so it cannot call them directly: the top of the
// stack (lib/) fills this table once, before the first start, with one hook
// per creation slot and the start/stop hooks of the font machinery.
//
// A creation hook left empty makes its slot answer null with 0x80004001
// (not implemented); a start/stop hook left empty does nothing (and
// HasSystemFonts answers false).
//
// The factory checks arguments and clears the last error as each slot
// requires before it calls the hook; a hook sets its own failure codes
// (0x8007000e when it cannot allocate, 0x80070002, 0x80131501) and returns
// null. Exceptions thrown by a hook are caught at the slot.

#include <cstdint>
#include <memory>
#include <string_view>

#include "api/public/pdf_factory.h"

struct PdfFactoryWiring {
  // Creation slots (slot numbers of IPdfFactory).
  IPdfCombiner* (*createCombiner)() = nullptr;                                  // 6
  // The name has been measured already; the other arguments pass unchanged.
  IPdfFontFile* (*createFontByName)(std::string_view name, bool isTrueType, uint32_t flags,
                                    int32_t weight, int32_t italicAngle, int32_t codePage,
                                    bool vertical) = nullptr;                   // 7
  IPdfFontFile* (*createFontFromMemory)(const uint8_t* data, uint32_t size) = nullptr;  // 8
  // Slots 9 (face 0, no face count) and 19; the stream is never null.
  IPdfFontFile* (*createFontFromStream)(IPdfStream* stream, int32_t faceIndex,
                                        int32_t* faceCount) = nullptr;          // 9, 19
  IPdfFdfDocument* (*createFdfDocument)() = nullptr;                            // 10
  IPdfWatermarkCreator* (*createWatermarkCreator)() = nullptr;                  // 11
  IPdfRedactionFactory* (*createRedactionFactory)() = nullptr;                  // 12
  IPdfRichText* (*createRichText)() = nullptr;                                  // 13
  IOcrFactory* (*createOcrFactory)() = nullptr;                                 // 16
  IDocumentObjectFactory* (*createDocumentObjectFactory)() = nullptr;           // 17
  IPdfDocumentTask* (*createDocumentTask)() = nullptr;                          // 20
  IPdfDocument* (*createDocument)() = nullptr;                                  // 21
  IPdfRenderer* (*createRenderer)() = nullptr;                                  // 22
  IPdfDocumentCompare* (*createDocumentCompare)() = nullptr;                    // 23

  // Start and stop.
  // The system-font source handed to the platform's graphics module at start.
  void* (*systemFontSource)() = nullptr;
  // Makes the process-wide font mapper at start (the factory keeps it).
  std::shared_ptr<void> (*createFontMapper)() = nullptr;
  // Frees the font subsystem's cached state and installed-font catalogue at
  // stop, after the factory dropped its mapper.
  void (*releaseFontMapper)() = nullptr;
  // Hands the mapper to the platform's font manager (empty: removes it).
  void (*attachFontMapper)(const std::shared_ptr<void>& mapper) = nullptr;
  // Whether the installed-font catalogue exists or can be built (slot 18).
  bool (*hasInstalledFontCatalog)() = nullptr;
};
