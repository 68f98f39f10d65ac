/*
 * Keeps one table for the whole program in a function-local static, so a later set shows through
 * references already handed out.
 */
#include "pdf/writer/save/security_handler_calls.h"

namespace {

SecurityHandlerCalls& Table() {
  static SecurityHandlerCalls calls;
  return calls;
}

}  // namespace

void SetSecurityHandlerCalls(const SecurityHandlerCalls& calls) { Table() = calls; }

const SecurityHandlerCalls& GetSecurityHandlerCalls() { return Table(); }
