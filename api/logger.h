#pragma once

// The nsUtility logger of the OCR integration. Messages are assembled in one
// stream per level and emitted whole: warnings (2) and errors (3) to
// standard error; critical (4) and fatal (5) errors to standard error and
// as a system alert whose Abort answer raises the level's exception. Other
// levels go to standard output. The format and log functions take no lock:
// callers on more than one thread hold LockLog() while they format.

#include <cstdint>
#include <stdexcept>
#include <string>

#include "api/log_stream.h"

namespace nsUtility {

inline constexpr int kLogWarning = 2;
inline constexpr int kLogError = 3;
inline constexpr int kLogCriticalError = 4;
inline constexpr int kLogFatalError = 5;

// Raised when the alert of a critical message is answered with Abort.
class got_critical_error : public std::runtime_error {
 public:
  got_critical_error() : std::runtime_error("We've got a critical error.") {}
};

// Raised when the alert of a fatal message is answered with Abort.
class got_fatal_error : public std::runtime_error {
 public:
  got_fatal_error() : std::runtime_error("We've got a fatal error.") {}
};

// A level's handler: the callback receives (0, text, context) instead of the
// standard streams; the release function receives the context when the
// record is dropped at unload.
struct LogHandler {
  void (*callback)(uint32_t zero, const char* text, void* context) = nullptr;
  void (*release)(void* context) = nullptr;
  void* context = nullptr;
};

// The level streams ("Warning", "Error", "Critical Error", "Fatal Error").
CLogStream& WarningStream();
CLogStream& ErrorStream();
CLogStream& CriticalErrorStream();
CLogStream& FatalErrorStream();

// The process-wide recursive log lock.
void LockLog();
void UnlockLog();

// Takes the stream's text, empties it and emits it at level 2 (warning) or
// 3 (error) when it is not empty.
void FlushWarningStream(CLogStream& stream);
void FlushErrorStream(CLogStream& stream);

// The output step: see the header comment. Levels 4 and 5 may throw
// got_critical_error or got_fatal_error.
void EmitLog(int level, const std::string& text);

// Writes one formatted message into the error (or warning) stream and
// flushes it: "file(line) : ", "Error : " ("Warning : "), "function(), line
// N : " (or "function() : " without a file), the message and " " (or "no
// error message. "), "details : " details "." and a line break. Any text may
// be null. Never throws.
void FormatError(const char* message, const char* details, const char* file,
                 const char* function, int line);
void FormatWarning(const char* message, const char* details, const char* file,
                   const char* function, int line);
// The same with wide message and details, written as UTF-8.
void FormatErrorW(const wchar_t* message, const wchar_t* details, const char* file,
                  const char* function, int line);
void FormatWarningW(const wchar_t* message, const wchar_t* details, const char* file,
                    const char* function, int line);

// Kind 0 formats an error, kind 1 a warning; other kinds do nothing.
void LogMessage(int kind, const char* message, const char* file, const char* function, int line);
void LogMessageW(int kind, const wchar_t* message, const char* file, const char* function,
                 int line);
void LogMessageWithDetails(int kind, const char* message, const char* details, const char* file,
                           const char* function, int line);
void LogMessageWithDetailsW(int kind, const wchar_t* message, const wchar_t* details,
                            const char* file, const char* function, int line);

// Stores a handler for levels 2 to 5 and returns the previous one; other
// levels store nothing and return an empty record.
LogHandler SetLogHandler(int level, const LogHandler& handler);

}  // namespace nsUtility
