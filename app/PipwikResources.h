#pragma once
// The game's resource script: the string table, menu, accelerators and
// toolbar of resource 128, and the images by number.

#include "resources/ResourceIds.h"

// Registers every table with the framework (once, before the frame is made).
void RegisterPipwikResources();
