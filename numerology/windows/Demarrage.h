#pragma once

#include <functional>

namespace plat {
class Dialogues;
class VerrouInstance;
} // namespace plat

namespace num {

// The first step of the start-up, before any window exists.
class Demarrage {
public:
    static constexpr const char* MessageDejaLance = "L'Application est déjà en cours de fonctionnement.";

    // True when another copy of the program runs: this one must end then, leaving the other as it is.
    // transmet, when given, hands the chart of the command line to the running copy (or, without one, calls
    // it to the front) and says whether it answered; the user is told of the other copy only when it could
    // not be reached.
    static bool refuseSecondeCopie(plat::VerrouInstance& verrou, plat::Dialogues& dialogues,
                                   const std::function<bool()>& transmet = {});
};

} // namespace num
