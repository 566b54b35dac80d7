/*
 * Checks the entry window's fields in the order the user meets them (the two dates, then the
 * company name or the surname and given names) and returns the first refusal, with the field that
 * should get the focus. The dates are read and checked first, so a bad date is reported before any
 * name. The fields are written into a copy of the record, and the copy replaces fiche only at the
 * end. CompletePlage runs last because it reads the birth and reference years that have just been
 * set.
 */
#include "files/ValideSaisie.h"

#include "calc/Cp1252.h"
#include "files/Texte.h"

namespace num {
namespace {

const char* const TitreDate = "Entrer le date de naissance";

std::optional<RefusSaisie> controleNom(const std::string& texte, Champ champ) {
    // Length is measured after conversion to CP1252, where each character is one byte, and after
    // trimming, so surrounding blanks don't count.
    const size_t n = Trim(utf8VersCp1252(texte)).size();
    if (n < 2) return RefusSaisie{"Au moins 2 caractères pour le Nom", "", champ};
    if (n > 50) return RefusSaisie{"Pas plus de 50 caractères pour le Nom", "", champ};
    return std::nullopt;
}

} // namespace

void CompletePlage(FicheTheme& f) {
    // A year is outside the life span when it is before the birth year or more than 120 years
    // after it.
    auto horsVie = [&f](int annee) { return annee < f.AnneeNaiss || annee > f.AnneeNaiss + 120; };
    // Each end is filled only when it is 0. Each second end is derived from the first after that
    // first end has been corrected. With birth 1980, reference 2024 and all four at 0, the ranges
    // become 1980–2078 and 2022–2027.
    if (f.Plage[0] == 0) f.Plage[0] = f.AnneeNaiss;
    if (horsVie(f.Plage[0])) f.Plage[0] = f.AnneeNaiss;
    if (f.Plage[1] == 0) f.Plage[1] = static_cast<int16_t>(f.Plage[0] + 98);
    if (f.Plage[2] == 0) f.Plage[2] = static_cast<int16_t>(f.AnneeRef - 2);
    // A reference year close to birth pulls the study back to birth: birth 2023 and reference 2024
    // give 2022, which becomes 2023.
    if (horsVie(f.Plage[2])) f.Plage[2] = f.AnneeNaiss;
    if (f.Plage[3] == 0) f.Plage[3] = static_cast<int16_t>(f.Plage[2] + 5);
}

std::optional<RefusSaisie> ValideSaisie(const ChampsSaisie& c, FicheTheme& fiche) {
    std::array<std::array<int16_t, 3>, 2> dates{};
    for (int k = 0; k < 2; ++k) {
        const double jour = ValeurNumerique(c.jour[k]);
        if (jour < 1 || jour > 31)
            return RefusSaisie{"Jour incorrect (de 1 à 31)", TitreDate, k == 0 ? Champ::Jour0 : Champ::Jour1};
        const double mois = ValeurNumerique(c.mois[k]);
        if (mois < 1 || mois > 12)
            return RefusSaisie{"Mois incorrect (de 1 à 12)", TitreDate, k == 0 ? Champ::Mois0 : Champ::Mois1};
        const double annee = ValeurNumerique(c.annee[k]);
        // An empty year field is refused whatever value ValeurNumerique gives for it.
        if (annee < 100 || annee > 2800 || c.annee[k].empty())
            return RefusSaisie{"Année incorrecte", TitreDate, k == 0 ? Champ::Annee0 : Champ::Annee1};
        dates[k] = {ArrondiEntier16(jour), ArrondiEntier16(mois), ArrondiEntier16(annee)};
    }

    // Working on a copy is what leaves fiche untouched when a name check below refuses.
    FicheTheme f = fiche;
    if (c.nouvelleSaisie) f.Enregistre = 0;
    f.Genre = c.typeSaisie;
    if (c.typeSaisie == GenreSociete) {
        if (auto refus = controleNom(c.nomSociete, Champ::NomSociete)) return refus;
        f.Noms[0] = Trim(utf8VersCp1252(c.nomSociete));
        // Given-name slots are cleared so that a chart switched to a company keeps no given names.
        for (int k = 1; k <= 6; ++k)
            f.Noms[k].clear();
    } else {
        if (auto refus = controleNom(c.nom, Champ::Nom)) return refus;
        f.Noms[0] = Trim(utf8VersCp1252(c.nom));
        for (int k = 1; k <= 6; ++k) {
            std::string s = Trim(utf8VersCp1252(c.prenoms[k - 1]));
            // Given names have no minimum length, only the 50-character cap. The focus goes to the
            // offending box when it is visible, otherwise to the first box.
            if (s.size() > 50)
                return RefusSaisie{"Pas plus de 50 caractères pour les prénoms", "", Champ::Prenom0,
                                   c.prenomVisible[k - 1] ? k - 1 : 0};
            f.Noms[k] = std::move(s);
        }
    }
    f.JourNaiss = dates[0][0];
    f.MoisNaiss = dates[0][1];
    f.AnneeNaiss = dates[0][2];
    f.JourRef = dates[1][0];
    f.MoisRef = dates[1][1];
    f.AnneeRef = dates[1][2];
    CompletePlage(f);
    fiche = f;
    return std::nullopt;
}

} // namespace num
