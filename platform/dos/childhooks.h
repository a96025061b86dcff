// What must happen around a child program: the front end that owns the terminal
// registers how it hands the terminal over before a child runs and takes it back
// after; the code that starts children calls these around every run.
#pragma once

namespace dos {

struct ChildHooks {
  void (*beforeChild)() = nullptr;
  void (*afterChild)() = nullptr;
};

void setChildHooks(const ChildHooks& hooks);
void beforeChild();  // calls the registered hook, if any
void afterChild();

}  // namespace dos
