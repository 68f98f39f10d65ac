#include "tools/vantrel/quiet_console.h"

#include <fcntl.h>
#include <unistd.h>

namespace {

FILE* g_messages = nullptr;

}  // namespace

void SilenceConsole() {
  if (g_messages) return;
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
  std::fflush(stdout);
  std::fflush(stderr);
  dup2(null, STDOUT_FILENO);
  dup2(null, STDERR_FILENO);
  close(null);
  setvbuf(messages, nullptr, _IOLBF, 0);
  g_messages = messages;
}

FILE* HostMessages() { return g_messages ? g_messages : stderr; }
