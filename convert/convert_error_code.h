#pragma once

// The conversion error codes that converters, conversion tasks and the
// iterator driver report to the host's error sink, with their texts.

#include <cstdint>

namespace ConvertErrorCode {
inline constexpr uint32_t kNoError = 0;
inline constexpr uint32_t kBadArgument = 1;
inline constexpr uint32_t kOpenPdfFailed = 2;
inline constexpr uint32_t kEncryptionNotSupported = 3;
inline constexpr uint32_t kReadPdfFailed = 4;
inline constexpr uint32_t kNoPages = 5;
inline constexpr uint32_t kCancelled = 6;
inline constexpr uint32_t kOcrStartFailed = 7;
inline constexpr uint32_t kOcrLanguageFailed = 8;
inline constexpr uint32_t kOcrTypeFailed = 9;
inline constexpr uint32_t kOutOfRange = 10;
inline constexpr uint32_t kInvalidOperation = 11;
inline constexpr uint32_t kNotImplemented = 12;
inline constexpr uint32_t kNotSupported = 13;
inline constexpr uint32_t kInitFailed = 14;
inline constexpr uint32_t kPdfEncrypted = 15;
inline constexpr uint32_t kConvertFailed = 16;
inline constexpr uint32_t kDefaultEngineException = 10000;
inline constexpr uint32_t kReadFolderFailed = 10001;
inline constexpr uint32_t kPageSourceFailed = 10002;
inline constexpr uint32_t kWriterOpenFailed = 10003;
inline constexpr uint32_t kOutputFolderFailed = 10004;
inline constexpr uint32_t kOutputFileFailed = 10005;
inline constexpr uint32_t kReadPageFailed = 10006;
inline constexpr uint32_t kWritePageFailed = 10007;
inline constexpr uint32_t kOcrEngineException = 20000;
inline constexpr uint32_t kSdkException = 30000;
}  // namespace ConvertErrorCode

// The UTF-8 text of a conversion error code; "Unknown Error" for a code
// outside the table. Never null.
const char* GetConvertErrorText(uint32_t code);
