/*
 * Keeps one process-wide pair of hooks; setting replaces both, and a null hook is skipped.
 */
#include "platform/dos/childhooks.h"

namespace dos {

namespace {
ChildHooks registered;
}

void setChildHooks(const ChildHooks& hooks) { registered = hooks; }

void beforeChild() {
  if (registered.beforeChild) registered.beforeChild();
}

void afterChild() {
  if (registered.afterChild) registered.afterChild();
}

}  // namespace dos
