#pragma once

namespace plat {
class Dialogues;
class VerrouInstance;
} // namespace plat

namespace num {

// The first step of the start-up, before any window exists.
class Demarrage {
public:
    static constexpr const char* MessageDejaLance = "L'Application est déjà en cours de fonctionnement.";

    // True, after telling the user, when another copy of the program runs: this one must end then,
    // leaving the other as it is.
    static bool refuseSecondeCopie(plat::VerrouInstance& verrou, plat::Dialogues& dialogues);
};

} // namespace num
