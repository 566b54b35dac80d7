/*
 * Computes the numeric sums of a chart's names. Each letter's value is added to the total of its
 * scope and to that scope's vowel or consonant sum; on the every-letter axis it is also counted
 * into Inclusion and the plan grid. AnalyseTheme clears everything, analyses the given name
 * (skipped for a company) and then the surname, and combines them into Expression and the
 * whole-name scope. First-letter captures are taken only while their slot is still 0, so
 * PrepareNatal must run before each new chart.
 */
#include "calc/AnalyseNoms.h"

#include "calc/Lettres.h"
#include "calc/NomComplet.h"

namespace num {

int32_t AnalyseNoms::AnalyseNom(int16_t portee, int16_t axe, std::string_view texte) {
    // Only scopes -1..1 index the three-entry arrays; any other scope returns 0 and changes
    // nothing.
    if (portee < -1 || portee > 1) return 0;
    // A blank name keeps the scope's previous sums, so an empty field does not erase an earlier
    // analysis.
    if (Rogne(texte).empty())
        return axe == AxeTout ? total(portee) : axe == AxeVoyelles ? voyelles(-1) : consonnes(-1);
    const std::string s = NormaliseNom(texte);
    int32_t& t = total(portee);
    int32_t& v = voyelles(portee);
    int32_t& c = consonnes(portee);
    // The scope's sums restart so a second call replaces them, while Inclusion and Plans keep
    // adding up until PrepareNatal.
    t = v = c = 0;
    for (const char l : s) {
        if (!EstLettre(l)) continue;
        const int32_t d = ValeurLettre(l);
        if (axe == AxeTout) {
            ++Inclusion[static_cast<std::size_t>(d)];
            const auto p = static_cast<std::size_t>(PlanLettre(l));
            const auto q = static_cast<std::size_t>(TypeLettre(l));
            // Each letter also feeds its plan's total column 4, its kind's total row 5 and the
            // grand total at [5][4].
            ++Plans[p][q];
            ++Plans[p][4];
            ++Plans[5][q];
            ++Plans[5][4];
        }
        t += d;
        if (EstVoyelle(l)) {
            v += d;
            if (portee == PorteeNom) {
                if (PremVoyNom == 0) {
                    PremVoyNom = static_cast<int16_t>(d);
                    LettrePremVoyNom = std::string(1, l);
                }
                // Overwritten on each vowel, so it ends on the surname's last vowel.
                DernVoyNom = static_cast<int16_t>(d);
                LettreDernVoyNom = std::string(1, l);
            } else if (portee == PorteePrenom && PremVoyPrenom == 0) {
                PremVoyPrenom = static_cast<int16_t>(d);
                LettrePremVoyPrenom = std::string(1, l);
            }
        } else {
            c += d;
            if (portee == PorteeNom) {
                DernConsNom = static_cast<int16_t>(d);
                // Slot 1 of LettresCons keeps the surname's last consonant and slot 0 the given
                // name's first, so both slots must exist.
                LettresCons[1] = l;
            } else if (portee == PorteePrenom && PremConsPrenom == 0) {
                PremConsPrenom = static_cast<int16_t>(d);
                LettresCons[0] = l;
            }
        }
    }
    // For vowels and consonants this is the whole-name sum, which holds both names only after
    // AnalyseTheme has combined them.
    return axe == AxeTout ? t : axe == AxeVoyelles ? voyelles(-1) : consonnes(-1);
}

void AnalyseNoms::PrepareNatal() {
    Inclusion = {};
    Plans = {};
    LettresCons = "  ";
    LettrePremVoyPrenom = " ";
    LettreDernVoyNom = " ";
    LettrePremVoyNom.clear();
    PremVoyPrenom = PremVoyNom = DernVoyNom = PremConsPrenom = DernConsNom = 0;
}

void AnalyseNoms::AnalyseTheme(const FicheTheme& fiche) {
    PrepareNatal();
    Total = {};
    Voyelles = {};
    Consonnes = {};
    Expression = 0;
    const bool societe = fiche.Genre == GenreSociete;
    if (!societe) AnalyseNom(PorteePrenom, AxeTout, NomRogne(fiche.Noms[1]));
    AnalyseNom(PorteeNom, AxeTout, NomRogne(fiche.Noms[0]));
    Expression = societe ? total(PorteeNom) : total(PorteeNom) + total(PorteePrenom);
    // The whole name's sums are those of the two names it joins.
    const int p = societe ? 0 : 1;
    // For example, a given name totalling 12 and a surname totalling 25 give 37 here and in
    // Expression; a company keeps 25.
    total(PorteeNomEntier) = total(PorteeNom) + p * total(PorteePrenom);
    voyelles(PorteeNomEntier) = voyelles(PorteeNom) + p * voyelles(PorteePrenom);
    consonnes(PorteeNomEntier) = consonnes(PorteeNom) + p * consonnes(PorteePrenom);
}

void AnalyseNoms::Initiales(const FicheTheme& fiche) {
    const std::string s = NormaliseNom(NomComplet(0, fiche));
    LettresInitiales.clear();
    ValInitiales = 0;
    if (s.empty()) return;
    // The first character is kept unchecked; after that, only a letter that follows a space is
    // kept, so "A B" gives "AB".
    LettresInitiales += s[0];
    for (std::size_t i = 0; i + 1 < s.size(); ++i)
        if (s[i] == ' ' && EstLettre(s[i + 1])) LettresInitiales += s[i + 1];
    for (const char l : LettresInitiales)
        ValInitiales += ValeurLettre(l);
}

bool AnalyseNoms::EstManquant(int32_t n) const {
    return n >= 1 && n <= 9 && Inclusion[static_cast<std::size_t>(n)] == 0;
}

} // namespace num
