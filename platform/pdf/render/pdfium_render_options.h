#pragma once

// CPdfiumRenderOptions: how a render runs: option bits (128 renders for
// printing, which decides which annotations are drawn) and the
// optional-content state that decides which layers are visible.

#include <cstdint>
#include <memory>

class CPdfiumOcContext;

struct CPdfiumRenderOptions {
  // Render for printing.
  static constexpr uint32_t kPrinting = 0x80;

  uint32_t flags = 0;
  // The optional-content state; null draws every layer.
  std::shared_ptr<CPdfiumOcContext> ocContext;

  bool IsPrinting() const { return (flags & kPrinting) != 0; }
};
