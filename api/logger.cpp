#include "api/logger.h"

#include <cstdio>
#include <cwchar>
#include <mutex>
#include <new>

#include "api/utf8_conversion.h"
#include "platform/sysbase/alert.h"

namespace nsUtility {

namespace {

// Built in static storage and never destroyed, so that logging from static
// destructors still finds it.
std::recursive_mutex& LogMutex() {
  alignas(std::recursive_mutex) static unsigned char storage[sizeof(std::recursive_mutex)];
  static auto* mutex = new (storage) std::recursive_mutex;
  return *mutex;
}

// Handler records of levels 2 to 5; released at unload.
struct HandlerTable {
  LogHandler records[4];
  ~HandlerTable() {
    for (LogHandler& record : records) {
      if (record.release) record.release(record.context);
      record = LogHandler{};
    }
  }
};

HandlerTable& Handlers() {
  static HandlerTable table;
  return table;
}

const char* LevelName(int level) {
  switch (level) {
    case kLogWarning: return "Warning";
    case kLogError: return "Error";
    case kLogCriticalError: return "Critical Error";
    case kLogFatalError: return "Fatal Error";
    default: return "";
  }
}

void WriteAndFlush(FILE* stream, const std::string& text) {
  std::fwrite(text.data(), 1, text.size(), stream);
  std::fflush(stream);
}

std::string Utf8Of(const wchar_t* text) {
  std::string result;
  if (text) WideToUtf8(text, std::wcslen(text), &result);
  return result;
}

// Writes one message; an exception from the stream or from emitting ends
// the message quietly.
void Format(CLogStream& stream, const char* kindText, const char* message, const char* details,
            const char* file, const char* function, int line, bool warning) {
  try {
    if (file) stream << file << "(" << line << ") : ";
    stream << kindText;
    if (function) {
      if (file) stream << function << "(), line " << line << " : ";
      else stream << function << "() : ";
    }
    if (message) stream << message << " ";
    else stream << "no error message. ";
    if (details) stream << "details : " << details << ".";
    stream << "\n";
    stream.flush();
    if (warning) FlushWarningStream(stream);
    else FlushErrorStream(stream);
  } catch (...) {
  }
}

}  // namespace

CLogStream::~CLogStream() {
  try {
    std::string text = str();
    if (text.size() > name_.size() + 3) EmitLog(level_, text);
  } catch (...) {
  }
}

std::string CLogStream::TakeText() {
  std::string text = str();
  str(std::string());
  clear();
  return text;
}

// Made at load in this order and destroyed at unload in reverse.
CLogStream& WarningStream() {
  static CLogStream stream(kLogWarning, "Warning");
  return stream;
}
CLogStream& ErrorStream() {
  static CLogStream stream(kLogError, "Error");
  return stream;
}
CLogStream& CriticalErrorStream() {
  static CLogStream stream(kLogCriticalError, "Critical Error");
  return stream;
}
CLogStream& FatalErrorStream() {
  static CLogStream stream(kLogFatalError, "Fatal Error");
  return stream;
}

namespace {
// Makes the handler table and then the four streams at load, in level order,
// so that the streams, destroyed first, can still emit through the table.
[[maybe_unused]] const bool g_streamsMade =
    (Handlers(), WarningStream(), ErrorStream(), CriticalErrorStream(), FatalErrorStream(), true);
}  // namespace

void LockLog() { LogMutex().lock(); }

void UnlockLog() { LogMutex().unlock(); }

void FlushWarningStream(CLogStream& stream) {
  std::string text = stream.TakeText();
  if (!text.empty()) EmitLog(kLogWarning, text);
}

void FlushErrorStream(CLogStream& stream) {
  std::string text = stream.TakeText();
  if (!text.empty()) EmitLog(kLogError, text);
}

void EmitLog(int level, const std::string& text) {
  if (level < kLogWarning || level > kLogFatalError) {
    WriteAndFlush(stdout, text);
    return;
  }
  const LogHandler& handler = Handlers().records[level - kLogWarning];
  if (handler.callback) {
    handler.callback(0, text.c_str(), handler.context);
    return;
  }
  WriteAndFlush(stderr, "\n");
  WriteAndFlush(stderr, text);
  if (level < kLogCriticalError) return;
  // Retry returns like Ignore: nothing is retried.
  if (sysbase::ShowAlert(LevelName(level), text) == sysbase::AlertAnswer::kAbort) {
    if (level == kLogCriticalError) throw got_critical_error();
    throw got_fatal_error();
  }
}

void FormatError(const char* message, const char* details, const char* file,
                 const char* function, int line) {
  Format(ErrorStream(), "Error : ", message, details, file, function, line, false);
}

void FormatWarning(const char* message, const char* details, const char* file,
                   const char* function, int line) {
  Format(WarningStream(), "Warning : ", message, details, file, function, line, true);
}

namespace {

// The wide forms: message and details converted to UTF-8, null kept null.
void FormatWide(decltype(&FormatError) format, const wchar_t* message, const wchar_t* details,
                const char* file, const char* function, int line) {
  std::string m = Utf8Of(message), d = Utf8Of(details);
  format(message ? m.c_str() : nullptr, details ? d.c_str() : nullptr, file, function, line);
}

}  // namespace

void FormatErrorW(const wchar_t* message, const wchar_t* details, const char* file,
                  const char* function, int line) {
  FormatWide(FormatError, message, details, file, function, line);
}

void FormatWarningW(const wchar_t* message, const wchar_t* details, const char* file,
                    const char* function, int line) {
  FormatWide(FormatWarning, message, details, file, function, line);
}

void LogMessageWithDetails(int kind, const char* message, const char* details, const char* file,
                           const char* function, int line) {
  if (kind == 0) FormatError(message, details, file, function, line);
  else if (kind == 1) FormatWarning(message, details, file, function, line);
}

void LogMessageWithDetailsW(int kind, const wchar_t* message, const wchar_t* details,
                            const char* file, const char* function, int line) {
  if (kind == 0) FormatErrorW(message, details, file, function, line);
  else if (kind == 1) FormatWarningW(message, details, file, function, line);
}

void LogMessage(int kind, const char* message, const char* file, const char* function, int line) {
  LogMessageWithDetails(kind, message, nullptr, file, function, line);
}

void LogMessageW(int kind, const wchar_t* message, const char* file, const char* function,
                 int line) {
  LogMessageWithDetailsW(kind, message, nullptr, file, function, line);
}

LogHandler SetLogHandler(int level, const LogHandler& handler) {
  if (level < kLogWarning || level > kLogFatalError) return LogHandler{};
  LogHandler& slot = Handlers().records[level - kLogWarning];
  LogHandler previous = slot;
  slot = handler;
  return previous;
}

}  // namespace nsUtility
