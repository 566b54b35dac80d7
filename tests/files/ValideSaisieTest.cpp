/*
 * Checks ValideSaisie, which either refuses the entry fields with a message, title, field to focus
 * and first-name index, or stores them into a FicheTheme. The refusal cases show the order of
 * checks: first date, second date, name or company name, then first names. A refused entry leaves
 * the chart unchanged. The acceptance tests pin the limits, the stored values, the saved flag and
 * the defaults of the year range.
 */
#include "files/ValideSaisie.h"

#include <gtest/gtest.h>

namespace {

// Valid baseline; each case spoils one or two fields of it.
num::ChampsSaisie valides() {
    num::ChampsSaisie c;
    c.jour = {"31", "01"};
    c.mois = {"2", "01"};
    c.annee = {"1960", "1996"};
    c.nom = "Roy";
    c.prenoms[0] = "Luc";
    c.prenomVisible[0] = true;
    return c;
}

} // namespace

TEST(ValideSaisie, ChecksInOrderWithMessageTitleAndField) {
    using num::Champ;
    // Only the date errors carry a title; the name errors leave it empty.
    const std::string date = "Entrer le date de naissance";
    struct Cas {
        std::function<void(num::ChampsSaisie&)> change;
        std::string message, titre;
        Champ champ;
        int prenom;
    } cas[] = {
        {[](auto& c) { c.jour[0] = "0"; }, "Jour incorrect (de 1 à 31)", date, Champ::Jour0, 0},
        {[](auto& c) {
             // Both day and month are wrong, but the day is reported, so day checks come first.
             c.jour[0] = "32";
             c.mois[0] = "13";
         },
         "Jour incorrect (de 1 à 31)", date, Champ::Jour0, 0},
        {[](auto& c) { c.jour[0] = ""; }, "Jour incorrect (de 1 à 31)", date, Champ::Jour0, 0},
        {[](auto& c) {
             c.mois[0] = "13";
             c.annee[0] = "99";
         },
         "Mois incorrect (de 1 à 12)", date, Champ::Mois0, 0},
        {[](auto& c) { c.annee[0] = "99"; }, "Année incorrecte", date, Champ::Annee0, 0},
        {[](auto& c) { c.annee[0] = "2801"; }, "Année incorrecte", date, Champ::Annee0, 0},
        {[](auto& c) { c.annee[0] = "abc"; }, "Année incorrecte", date, Champ::Annee0, 0},
        {[](auto& c) {
             // A bad second-date day beats an empty name, so both dates are checked before the
             // name.
             c.jour[1] = "x";
             c.nom = "";
         },
         "Jour incorrect (de 1 à 31)", date, Champ::Jour1, 0},
        {[](auto& c) { c.mois[1] = "0"; }, "Mois incorrect (de 1 à 12)", date, Champ::Mois1, 0},
        {[](auto& c) { c.annee[1] = ""; }, "Année incorrecte", date, Champ::Annee1, 0},
        {[](auto& c) { c.nom = "  R "; }, "Au moins 2 caractères pour le Nom", "", Champ::Nom, 0},
        {[](auto& c) { c.nom = std::string(51, 'e'); }, "Pas plus de 50 caractères pour le Nom", "",
         Champ::Nom, 0},
        {[](auto& c) {
             // A negative type switches the check from the name to the company name, which gets
             // the same two-character minimum.
             c.typeSaisie = -1;
             c.nomSociete = "S";
         },
         "Au moins 2 caractères pour le Nom", "", Champ::NomSociete, 0},
        {[](auto& c) {
             // A visible first-name box gets the focus and its index is reported.
             c.prenoms[3] = std::string(51, 'p');
             c.prenomVisible[3] = true;
         },
         "Pas plus de 50 caractères pour les prénoms", "", Champ::Prenom0, 3},
        {[](auto& c) { c.prenoms[4] = std::string(51, 'p'); }, // hidden box: the focus goes to the first
         "Pas plus de 50 caractères pour les prénoms", "", Champ::Prenom0, 0},
    };
    for (const auto& k : cas) {
        num::ChampsSaisie c = valides();
        k.change(c);
        num::FicheTheme f;
        f.Noms[0] = "Avant";
        const num::FicheTheme avant = f;
        const auto refus = num::ValideSaisie(c, f);
        ASSERT_TRUE(refus.has_value()) << k.message;
        EXPECT_EQ(refus->message, k.message);
        EXPECT_EQ(refus->titre, k.titre);
        EXPECT_EQ(refus->champ, k.champ) << k.message;
        EXPECT_EQ(refus->prenom, k.prenom);
        // A refused entry must leave the chart untouched.
        EXPECT_EQ(f, avant);
    }
}

TEST(ValideSaisie, AcceptedLimitsAndStoredValues) {
    num::ChampsSaisie c = valides();
    // Trimmed to "Élo", three characters, above the minimum of two. The stored name uses one byte
    // per character, so É becomes 0xC9.
    c.nom = " Élo "; // two characters once trimmed, accent included
    // 100 and 2800 are the accepted year limits; 99 and 2801 were refused above.
    c.annee = {"100", "2800"};
    // A new entry clears the saved flag to 0; an edited one keeps it, as checked at the end.
    c.nouvelleSaisie = true;
    num::FicheTheme f;
    f.Enregistre = -1;
    ASSERT_FALSE(num::ValideSaisie(c, f).has_value());
    EXPECT_EQ(f.Noms[0], "\xC9lo");
    EXPECT_EQ(f.Noms[1], "Luc");
    EXPECT_EQ(f.JourNaiss, 31);
    EXPECT_EQ(f.MoisNaiss, 2);
    EXPECT_EQ(f.AnneeNaiss, 100);
    EXPECT_EQ(f.AnneeRef, 2800);
    EXPECT_EQ(f.Enregistre, 0);

    c = valides();
    // A company chart stores Genre -1 and the company name in Noms[0] and clears the six other
    // names.
    c.typeSaisie = num::GenreSociete;
    c.nomSociete = "SARL x";
    c.nom = "";
    f.Noms = {"a", "b", "c", "d", "e", "f", "g"};
    f.Enregistre = -1;
    ASSERT_FALSE(num::ValideSaisie(c, f).has_value());
    EXPECT_EQ(f.Genre, -1);
    EXPECT_EQ(f.Noms, (std::array<std::string, 7>{"SARL x", "", "", "", "", "", ""}));
    EXPECT_EQ(f.Enregistre, -1); // an edited chart keeps its saved flag
}

// The reference birth year is 1960 and the other year 1996. Zero slots become 1960, 2058, 1994 and
// 1999. A first or third year before 1960 or after 2080 is reset to 1960. When the third is reset,
// a zero fourth becomes 1965. Valid non-zero slots stay as they are.
TEST(ValideSaisie, YearRangeDefaults) {
    struct Cas {
        std::array<int16_t, 4> avant, apres;
    } cas[] = {
        {{0, 0, 0, 0}, {1960, 2058, 1994, 1999}},
        {{1950, 2000, 1900, 1950}, {1960, 2000, 1960, 1950}}, // before the birth year
        {{2081, 0, 2090, 0}, {1960, 2058, 1960, 1965}},       // more than 120 years after it
        {{1970, 1980, 2000, 2003}, {1970, 1980, 2000, 2003}},
    };
    for (const auto& k : cas) {
        num::FicheTheme f;
        f.Plage = k.avant;
        num::ChampsSaisie c = valides();
        ASSERT_FALSE(num::ValideSaisie(c, f).has_value());
        EXPECT_EQ(f.Plage, k.apres);
    }
}
