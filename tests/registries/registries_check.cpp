// Compiled alone by the registries' tests: a number given twice must stop the build.
#include "model/main_window_timers.h"
#include "ui/window_messages.h"
