#pragma once

// Result codes left in the calling thread's last error (HRESULT form).
// Header-only: hosts include it.

#include <cstdint>

namespace PdfErrorCode {
inline constexpr uint32_t kSuccess = 0;
inline constexpr uint32_t kOutOfMemory = 0x8007000E;       // every failed allocation
inline constexpr uint32_t kInvalidArgument = 0x80070057;   // null or empty required argument
inline constexpr uint32_t kNullOutPointer = 0x80004003;
inline constexpr uint32_t kNotFound = 0x80070002;          // no font of the requested name
inline constexpr uint32_t kNotImplemented = 0x80004001;
inline constexpr uint32_t kLoadFailed = 0x80131501;
inline constexpr uint32_t kArgumentOutOfRange = 0x80131502;  // index outside a text-model list
inline constexpr uint32_t kIndexOutOfRange = 0x80131508;
inline constexpr uint32_t kInvalidOperation = 0x80131509;  // no loaded document, wrong state
inline constexpr uint32_t kNotSupported = 0x80131515;
inline constexpr uint32_t kNoSignatureValue = 0x80131522;  // a signature field without V
inline constexpr uint32_t kCreationFailed = 0x80131534;    // engine or converter not created
inline constexpr uint32_t kFormatError = 0x80131537;
inline constexpr uint32_t kWriteFailed = 0x80131620;
}  // namespace PdfErrorCode
