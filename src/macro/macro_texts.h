#pragma once

// The macro manager's language entries are named in model/language_entries.h with every other
// entry; the macro modules include them through this header. Every message box of the manager is
// titled kTextNotice.
#include "model/language_entries.h"
#include "model/language_table.h"
