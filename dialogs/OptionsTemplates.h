#pragma once
// The three pages of the Options sheet as dialog templates: Global (103),
// Document (104) and Sound (105), each 183 x 82 dialog units in 8-point
// "MS Sans Serif". A page's caption is the caption of its tab.

#include "platform/ui/DialogTemplate.h"
#include "resources/ResourceIds.h"

const tansy::DialogTemplate& GlobalOptTemplate();
const tansy::DialogTemplate& DocOptTemplate();
const tansy::DialogTemplate& SoundOptTemplate();
