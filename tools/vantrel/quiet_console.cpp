/*
 * Keeps the host's own messages apart from other text on the standard streams. RouteConsole points
 * descriptors at /dev/null after storing a copy of standard error in g_messages; until that
 * succeeds, HostMessages gives plain stderr.
 */
#include "tools/vantrel/quiet_console.h"

#include <fcntl.h>
#include <unistd.h>

namespace {

FILE* g_messages = nullptr;

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

}  // namespace

void RouteConsole(bool quiet, bool keepOutput, bool verbose) {
  const bool silenceOutput = quiet && !keepOutput;
  const bool silenceErrors = !verbose && !kSanitized;
  // A second call would copy a descriptor that may already lead to /dev/null, so it stops here.
  if (g_messages || (!silenceOutput && !silenceErrors)) return;
  // The copy gets a number of 3 or more, clear of the standard descriptors.
  const int saved = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
  if (saved < 0) return;
  FILE* messages = fdopen(saved, "w");
  if (!messages) {
    close(saved);
    return;
  }
  const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (null < 0) {
    std::fclose(messages);
    return;
  }
  // Text still buffered would otherwise come out after dup2 and be lost.
  std::fflush(stdout);
  std::fflush(stderr);
  if (silenceOutput) dup2(null, STDOUT_FILENO);
  if (silenceErrors || silenceOutput) dup2(null, STDERR_FILENO);
  close(null);
  setvbuf(messages, nullptr, _IOLBF, 0);
  g_messages = messages;
}

FILE* HostMessages() { return g_messages ? g_messages : stderr; }

bool HostMessagesOnTerminal() { return isatty(fileno(HostMessages())) == 1; }
