#pragma once

#include "calc/FicheTheme.h"

namespace num {

// The rules behind the main window's commands that need no window: reference month and year steps,
// the kind of calculation, and whether a chart is there to study.
class ReglesMenu {
public:
    static void moisSuivant(FicheTheme& theme);
    static void moisPrecedent(FicheTheme& theme);
    static void anneeSuivante(FicheTheme& theme);
    static void anneePrecedente(FicheTheme& theme);

    // The check marks of "Calculs simplifiés" and "Calculs complets" after CocheTypeCalcul(genre),
    // which also sets the chart's kind for 0 and 2 (a company keeps its own).
    struct Coches {
        bool simplifie = false;
        bool complet = false;
    };
    static Coches CocheTypeCalcul(int16_t genre, FicheTheme& theme);

    // The chart has a name: its trimmed surname (company name) or, for a person, its first given name.
    // A name starting with NUL counts as empty.
    static bool aUnNom(const FicheTheme& theme);

    static constexpr const char* MessageThemeRequis =
        "Introduire un Nouveau nom ou Ouvrir un thème numérologique";
};

} // namespace num
