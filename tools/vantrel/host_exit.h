#pragma once

// The example host's exit statuses and the two ways a command ends early,
// each said once on stderr as "vantrel: TEXT": a failure (status 1) and a
// command line the command cannot use (status 2).

#include <string>

inline constexpr int kExitFailed = 1;
inline constexpr int kExitUsage = 2;
inline constexpr int kExitCancelled = 130;

// Writes "vantrel: TEXT" to stderr.
void Say(const std::string& text);
// Says `text` and answers kExitFailed.
int Fail(const std::string& text);
// Says `text` and answers kExitUsage.
int Usage(const std::string& text);
// Says "page PAGE is past the end of INPUT (N pages)" and answers
// kExitFailed.
int FailPastTheEnd(unsigned page, const std::string& input, int pageCount);
