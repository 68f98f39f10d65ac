#pragma once

// The blocking alert shown for critical and fatal log messages. A library on
// a headless Linux host has nobody to ask, so the alert answers Ignore at
// once; the message text has already gone to standard error.

#include <string_view>

namespace sysbase {

enum class AlertAnswer {
  kIgnore,  // the default button
  kAbort,
  kRetry,
};

// Shows an alert with the buttons "Ignore", "Abort" and "Retry" and returns
// the answer: Ignore, unless a test has set another answer.
AlertAnswer ShowAlert(std::string_view header, std::string_view message);

// Test hook: makes every later ShowAlert return `answer`.
void SetAlertAnswerForTesting(AlertAnswer answer);

}  // namespace sysbase
