#pragma once

#include "platform/composants/InfoType.h"

namespace mirres {

// The type library carried by MirResFR: interface _MirRes1 and class MirRes1.
const comp::BibliothequeTypes& typesMirResFR();
const comp::DescriptionInterface& interfaceMirRes1();
const comp::DescriptionClasse& classeMirRes1();

} // namespace mirres
