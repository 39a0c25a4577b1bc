// Where the installed program keeps its content, by the radio item chosen on the main window:
// item 0 below the all-users profile, item 1 where Windows XP keeps it. Ends with "\".
#pragma once
#include "platform/text.h"

String TargetFolder(int radioItem);
