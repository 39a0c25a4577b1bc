/*
 * Without an Application, the handler runs directly and its exceptions reach the caller.
 */
#include "ui/win32/win32_user_action.h"

#include "ui/application.h"

void RunUserAction(const std::function<void()>& handler) {
  if (Application)
    Application->HandleEvent(handler);
  else
    handler();
}
