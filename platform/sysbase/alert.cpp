#include "platform/sysbase/alert.h"

#include <atomic>

namespace sysbase {

namespace {
std::atomic<AlertAnswer> g_answer{AlertAnswer::kIgnore};
}  // namespace

AlertAnswer ShowAlert(std::string_view, std::string_view) { return g_answer.load(); }

void SetAlertAnswerForTesting(AlertAnswer answer) { g_answer.store(answer); }

}  // namespace sysbase
