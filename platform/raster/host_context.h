#pragma once

#include <cstdint>
#include <memory>

namespace raster {

// Answers of HostContext::Attach, in the library's HRESULT terms.
inline constexpr uint32_t kAttachOk = 0;
inline constexpr uint32_t kAttachOutOfMemory = 0x8007000E;
inline constexpr uint32_t kAttachFailed = 0x80131501;

// A host's render target: a cairo context (cairo_t) the host draws with,
// held by reference for as long as this object lives. The cairo type stays
// out of this header; callers that render include cairo.h themselves.
class HostContext {
 public:
  // Takes a reference on the host's cairo_t and makes *out hold it.
  // kAttachFailed (0x80131501) for a null context, or one whose status or
  // whose target surface's status is an error; kAttachOutOfMemory when the
  // holder cannot be allocated; kAttachOk otherwise. *out is reset on
  // failure.
  static uint32_t Attach(void* cairo_context, std::unique_ptr<HostContext>* out);
  ~HostContext();
  HostContext(const HostContext&) = delete;
  HostContext& operator=(const HostContext&) = delete;

  // The held cairo_t.
  void* Cairo() const { return cr_; }

 private:
  explicit HostContext(void* cr) : cr_(cr) {}
  void* cr_;
};

}  // namespace raster
