/*
 * Decides at start-up whether this copy must end because another copy holds the instance lock,
 * warning the user only when that copy cannot be reached.
 */
#include "Demarrage.h"

#include "files/EtatAppli.h"
#include "platform/Dialogues.h"
#include "platform/VerrouInstance.h"

namespace num {

bool Demarrage::refuseSecondeCopie(plat::VerrouInstance& verrou, plat::Dialogues& dialogues,
                                   const std::function<bool()>& transmet) {
    if (verrou.acquiert()) return false;
    if (transmet && transmet()) return true;
    dialogues.message(MessageDejaLance, plat::BtnOk, TitreAppli);
    return true;
}

} // namespace num
