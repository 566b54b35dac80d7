#pragma once

#include "tools/OutilsBas.h"

#include <string>
#include <string_view>

// The start-up of the tools program. It shows no window: the language is never chosen by hand here,
// so the program has nothing to offer on screen.
class Outils {
public:
    explicit Outils(OutilsBas& bas) : m_bas(bas) {}

    // The program folder from the folder of the running program: a trailing "Outils" (case-sensitive)
    // is dropped, and the result ends in "/".
    static std::string setDossiers(std::string_view dossierDuProgramme);

    // Folders, settings file, language step. Every failure is silent.
    void chargement(std::string_view dossierDuProgramme);

private:
    OutilsBas& m_bas;
};
