#pragma once
// The framework's message boxes are the window layer's.
#include "platform/ui/MessageBox.h"
