#pragma once

#include <cstdint>

namespace num {

// How two numbers of a chart get on, from the agreement tables of the interpretation.
enum class Verdict { Aucun, Accord, Neutre, Desaccord };

// The table that compares the Chemin de Vie (a) with a number of the name (b), and the one the union study
// uses for Expression and Réalisation. Aucun when a is 0 or b is neither 1..9 nor 11 nor 22.
Verdict AccordChemin(int32_t a, int32_t b);
Verdict AccordEntente(int32_t a, int32_t b);

// The current Réalisation at a date: its rank (0..3) and its number; rang -1 before the birth year or
// past 9999 years of age.
struct RealisationEnCours {
    int rang = -1;
    int32_t nombre = -1;
};
struct DateNaissance;
RealisationEnCours RealisationALaDate(const DateNaissance& naissance, int32_t cv, int32_t jour, int32_t mois,
                                      int32_t annee);

} // namespace num
