#include "Demarrage.h"

#include "files/EtatAppli.h"
#include "platform/Dialogues.h"
#include "platform/VerrouInstance.h"

namespace num {

bool Demarrage::refuseSecondeCopie(plat::VerrouInstance& verrou, plat::Dialogues& dialogues) {
    if (verrou.acquiert()) return false;
    dialogues.message(MessageDejaLance, plat::BtnOk, TitreAppli);
    return true;
}

} // namespace num
