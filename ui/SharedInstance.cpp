#include "ui/SharedInstance.h"

// Shared among all processes that map this executable file.
__attribute__((section("DAZodari"), shared)) SharedInstanceSection g_sharedInstance = {0, nullptr};
