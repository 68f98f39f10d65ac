/*
 * Pairs a message with the exit status it stands for, so a command can report and return in one
 * statement; FailPastTheEnd goes through Fail, and Fail and Usage through Say.
 */
#include "tools/vantrel/host_exit.h"

#include <cstdio>

#include "tools/vantrel/quiet_console.h"

void Say(const std::string& text) { std::fprintf(HostMessages(), "vantrel: %s\n", text.c_str()); }

int Fail(const std::string& text) {
  Say(text);
  return kExitFailed;
}

int Usage(const std::string& text) {
  Say(text);
  return kExitUsage;
}

int FailPastTheEnd(unsigned page, const std::string& input, int pageCount) {
  return Fail("page " + std::to_string(page) + " is past the end of " + input + " (" + std::to_string(pageCount) +
              (pageCount == 1 ? " page)" : " pages)"));
}
