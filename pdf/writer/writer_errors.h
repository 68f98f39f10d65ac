#pragma once

// The error texts of the writing library's strict layer. Every failure of
// a strict operation is a std::runtime_error whose message is exactly one
// of these texts; nothing is added to it. Callers above the strict layer
// never look at the text; the public boundary turns any of them into a
// failure result.

#include <stdexcept>

namespace writer_errors {

inline constexpr const char* kBadException = "bad exception";
inline constexpr const char* kBadAllocation = "bad allocation";
inline constexpr const char* kEmptyObject = "empty object";
inline constexpr const char* kObjectIsIndirect = "object is indirect";
inline constexpr const char* kOutOfRange = "out of range";
inline constexpr const char* kFieldsIteratorNotIncrementable = "fields iterator not incrementable";
inline constexpr const char* kInvalidParameter = "invalid parameter";
inline constexpr const char* kInvalidDocument = "invalid document";
inline constexpr const char* kLoadPageFailed = "load page failed";
inline constexpr const char* kLoadObjectFailed = "load object failed";
inline constexpr const char* kOpenStreamFailed = "open stream failed";
inline constexpr const char* kResolveObjectError = "resolve object error";
inline constexpr const char* kUserSuspendOperations = "user suspend operations";
inline constexpr const char* kWriteDataError = "write data error";
inline constexpr const char* kEncryptObjectError = "encrypt object error";
inline constexpr const char* kEncryptStreamError = "encrypt stream error";
inline constexpr const char* kNotFileIdentifier = "not file identifier";
inline constexpr const char* kFileIdentifierFormatError = "file identifier format error";
inline constexpr const char* kNotFileEncryptDictionary = "not file encrypt dictionary";
inline constexpr const char* kEncryptObjectIsInvalid = "encrypt object is invalid";

}  // namespace writer_errors

// Throws std::runtime_error carrying `text` as its whole message.
[[noreturn]] inline void ThrowWriterError(const char* text) { throw std::runtime_error(text); }
