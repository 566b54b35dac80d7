/*
 * Checks how CalculeTransits turns a chart's names into one letter per year of life, and how the
 * year rows, cards and ranges of AnneesDeVie are built on top of those transits. Each test builds
 * a chart with the local helper and computes its transits first. It then passes the chart and the
 * transits together to CalculeAnneeDeVie, and that result to LigneDeLettres or CarteDeLAnnee.
 * Years of life run from 1 to 121, and years outside that range give empty text or '\0'.
 */
#include "calc/AnneesDeVie.h"
#include "calc/Cp1252.h"
#include "calc/Transits.h"

#include <gtest/gtest.h>

using namespace num;

namespace {

// Fills Noms in list order (surname first, then given names), converting each from UTF-8 to cp1252
// so accented literals reach the calculation as chart bytes; the birth date defaults to 23 August
// 1974.
FicheTheme fiche(int16_t genre, std::initializer_list<const char*> noms, int16_t j = 23, int16_t m = 8,
                 int16_t a = 1974) {
    FicheTheme f;
    f.Genre = genre;
    std::size_t i = 0;
    for (const char* n : noms)
        f.Noms[i++] = utf8VersCp1252(n);
    f.JourNaiss = j;
    f.MoisNaiss = m;
    f.AnneeNaiss = a;
    return f;
}

} // namespace

TEST(Transits, EachLetterLastsItsDigit) {
    // Surname "CA", given names "AB" and "I": C lasts 3 years, A 1, B 2, I 9.
    const Transits t = CalculeTransits(fiche(GenrePersonne, {"CA", "AB", "I"}));
    // Index 0 is a placeholder so attendus[n] is year n. For example, at year 4 "AB" has run A
    // (year 1) and B (years 2-3) and starts again on A, while "CA" has run C (years 1-3) and
    // reaches A.
    const char* attendus[] = {"",      "A I C", "B I C", "B I C", "A I A", "B I C",
                              "B I C", "A I C", "B I A", "B I C", "A I C"};
    for (int n = 1; n <= 10; ++n)
        EXPECT_EQ(t(n), attendus[n]) << n;
    // Only years 1 to 121 carry letters: 0 and 122 are empty, 121 is not.
    EXPECT_EQ(t(0), "");
    EXPECT_EQ(t(122), "");
    EXPECT_FALSE(t(121).empty());

    // A name without letters is left out: the same as not having it.
    const Transits sans = CalculeTransits(fiche(GenrePersonne, {"CA", "AB", "I", "12 - 7"}));
    for (int n = 1; n <= 121; ++n)
        ASSERT_EQ(sans(n), t(n)) << n;
    // Only a surname and one given name: both blanks stand between them.
    EXPECT_EQ(CalculeTransits(fiche(GenrePersonne, {"Dumas", "Eloi"}))(1), "E  D");
}

TEST(Transits, SimplifiedEntryAndCompany) {
    // A simplified entry uses only the first two names and walks the given name before the
    // surname; the third name plays no part.
    const Transits s = CalculeTransits(fiche(GenreSimplifie, {"Bo", "Éva", "Ignoré"}));
    const std::string w = "EVABO";
    for (int n = 1; n <= 121; ++n)
        ASSERT_EQ(s(n), std::string(1, w[static_cast<std::size_t>(n - 1) % 5])) << n;
    // The interpretation reckons every chart as a simplified entry.
    EXPECT_EQ(CalculeTransits(fiche(GenrePersonne, {"Bo", "Éva", "Zoé"}), GenreSimplifie)(6), "E");

    // A company's text keeps a blank before its one letter; only the first name is read.
    const Transits c = CalculeTransits(fiche(GenreSociete, {"Ré", "Ignoré"}));
    EXPECT_EQ(c(1), " R");
    EXPECT_EQ(c(10), " E");
}

TEST(Transits, EachYearKnowsTheLetterOfTheFirstGivenNameAndOfTheSurname) {
    // Surname "CA", given names "AB" and "I": the letters of the text, the first given name's first.
    const Transits t = CalculeTransits(fiche(GenrePersonne, {"CA", "AB", "I"}));
    for (int n = 1; n <= 121; ++n) {
        // The first character of each year's text is the first given name's letter and the last
        // character is the surname's.
        ASSERT_EQ(t.lettrePrenom(n), t(n).vue().front()) << n;
        ASSERT_EQ(t.lettreNom(n), t(n).vue().back()) << n;
    }
    // A first given name without letters has none; the surname still has its own.
    const Transits sans = CalculeTransits(fiche(GenrePersonne, {"CA", "--", "I"}));
    // With "--" as first given name, lettrePrenom gives '\0', while lettreNom at year 4 still
    // gives A from "CA" once C's three years are over.
    EXPECT_EQ(sans.lettrePrenom(1), '\0');
    EXPECT_EQ(sans.lettreNom(4), 'A');
    // A simplified entry walks through ÉVA then BO: each letter under its own name.
    const Transits s = CalculeTransits(fiche(GenreSimplifie, {"Bo", "Éva"}));
    // Years 1-3 belong to ÉVA, years 4-5 to BO and year 6 starts ÉVA again; the getter whose name
    // is not in play gives 0.
    const char prenom[] = {'E', 'V', 'A', 0, 0, 'E'}, nom[] = {0, 0, 0, 'B', 'O', 0};
    for (int n = 1; n <= 6; ++n) {
        EXPECT_EQ(s.lettrePrenom(n), prenom[n - 1]) << n;
        EXPECT_EQ(s.lettreNom(n), nom[n - 1]) << n;
    }
    EXPECT_EQ(s.lettreNom(0), '\0');
    EXPECT_EQ(s.lettrePrenom(122), '\0');
}

TEST(Transits, ChartsWithoutLettersEnd) {
    for (const int16_t genre : {GenrePersonne, GenreSimplifie, GenreSociete}) {
        // Names with no letter at all, for every genre, leave every year empty.
        const Transits t = CalculeTransits(fiche(genre, {"1234", "- '", "", "99"}));
        for (int n = 1; n <= 121; ++n)
            ASSERT_EQ(t(n), "") << genre << " " << n;
    }
}

TEST(AnneesDeVie, LetterTableRows) {
    const FicheTheme f = fiche(GenrePersonne, {"Bérard-Lemoine", "Hélène", "Margot"});
    const Transits t = CalculeTransits(f);
    struct Cas {
        int n;
        LigneLettres l;
    };
    // Lettres reads the first given name, second given name and surname letters (H, M, B). Annee
    // spans the year of life in two-digit form, so year 26 from 1974 shows "1999-00".
    for (const Cas& c : {Cas{1, {"0-1", "H M B", "...", "7", "3", "1974-75", "...", "I.24"}},
                         Cas{2, {"1-2", "H M B", "23/5", "8", "4", "1975-76", "I.24", "XII.25"}},
                         Cas{26, {"25-26", "N O R", "47/2", "5", "1", "1999-00", "I.21", "XII.22"}}}) {
        // Tags any failure with the year of life of the case.
        SCOPED_TRACE(c.n);
        const LigneLettres l = LigneDeLettres(f, t, CalculeAnneeDeVie(f, t, c.n));
        EXPECT_EQ(l.Age, c.l.Age);
        EXPECT_EQ(l.Lettres, c.l.Lettres);
        EXPECT_EQ(l.Essence, c.l.Essence);
        EXPECT_EQ(l.AP, c.l.AP);
        EXPECT_EQ(l.AU, c.l.AU);
        EXPECT_EQ(l.Annee, c.l.Annee);
        EXPECT_EQ(l.MAstr1, c.l.MAstr1);
        EXPECT_EQ(l.MAstr2, c.l.MAstr2);
    }

    // A simplified entry reduces the anniversary cycles to one digit; a company has no letters columns.
    FicheTheme s = f;
    s.Genre = GenreSimplifie;
    EXPECT_EQ(CalculeAnneeDeVie(s, CalculeTransits(s), 1).CAp, "6");
    FicheTheme soc = f;
    soc.Genre = GenreSociete;
    const Transits ts = CalculeTransits(soc);
    const LigneLettres l = LigneDeLettres(soc, ts, CalculeAnneeDeVie(soc, ts, 5));
    // A company's row leaves both letter columns empty, and its anniversary cycle keeps two digits
    // where the simplified entry has one.
    EXPECT_EQ(l.Lettres, "");
    EXPECT_EQ(l.Essence, "");
    EXPECT_EQ(CalculeAnneeDeVie(soc, ts, 1).CAp, "24");
}

TEST(AnneesDeVie, PersonalYearKeepsTheMasterNumberItsChainGoesThrough) {
    // Born 7 November: 2000 + 18 = 2018 gives 20 + 9 = 29, then 11 and 2; 2002 gives 22 then 4.
    const FicheTheme f = fiche(GenrePersonne, {"Roy", "Luc"}, 7, 11, 1975);
    const Transits t = CalculeTransits(f);
    struct Cas {
        int32_t annee, ap, maitre;
    };
    // The year of life is annee - 1975 + 1. For 1975: 1975 + 18 = 1993, 93 gives 12 then 3, 19 + 3
    // = 22, then 4, so master 22 is kept. For 2001: 2019 gives 20 + 1 = 21, then 3, with no master
    // (0).
    for (const Cas c : {Cas{2000, 2, 11}, Cas{2002, 4, 22}, Cas{2001, 3, 0}, Cas{1975, 4, 22}}) {
        const AnneeDeVie a = CalculeAnneeDeVie(f, t, c.annee - 1975 + 1);
        EXPECT_EQ(a.AP, c.ap) << c.annee;
        EXPECT_EQ(a.APMaitre, c.maitre) << c.annee;
    }
}

TEST(AnneesDeVie, Cards) {
    const FicheTheme f = fiche(GenrePersonne, {"Bérard-Lemoine", "Hélène", "Margot"});
    const Transits t = CalculeTransits(f);
    const CarteAnnee premiere = CarteDeLAnnee(f, t, CalculeAnneeDeVie(f, t, 1));
    EXPECT_EQ(premiere.NbLignes, 6);
    // A person's first card shows the age before as "..." because no earlier year exists; the
    // third shows "1a   1976   2a".
    EXPECT_EQ(premiere.Lignes[0].second, "...   1974   0a");
    EXPECT_EQ(premiere.Lignes[2], (std::pair<std::string, std::string>{".", "I"}));
    EXPECT_EQ(premiere.Lignes[4], (std::pair<std::string, std::string>{"", "H M B"}));
    EXPECT_EQ(premiere.Lignes[5], (std::pair<std::string, std::string>{".", "23/5"}));

    const CarteAnnee troisieme = CarteDeLAnnee(f, t, CalculeAnneeDeVie(f, t, 3));
    EXPECT_EQ(troisieme.Lignes[0].second, "1a   1976   2a");
    // Lines[4] and Lines[5] pair the previous year's letters and essence with the current year's.
    EXPECT_EQ(troisieme.Lignes[4], (std::pair<std::string, std::string>{"H M B", "H M E"}));
    EXPECT_EQ(troisieme.Lignes[5], (std::pair<std::string, std::string>{"23/5", "26/8"}));

    FicheTheme s = f;
    s.Genre = GenreSimplifie;
    const Transits ts = CalculeTransits(s);
    // A simplified card's last line gives the age, singular at 1 and plural from 2: year 2 is "1
    // an", year 4 "3 ans".
    EXPECT_EQ(CarteDeLAnnee(s, ts, CalculeAnneeDeVie(s, ts, 2)).Lignes[5].second, "1 an");
    EXPECT_EQ(CarteDeLAnnee(s, ts, CalculeAnneeDeVie(s, ts, 4)).Lignes[5].second, "3 ans");
    EXPECT_EQ(CarteDeLAnnee(s, ts, CalculeAnneeDeVie(s, ts, 1)).Lignes[0].second, "1974");
    FicheTheme soc = f;
    soc.Genre = GenreSociete;
    // Built with the simplified transits ts; only the company card's line count (4 instead of 6)
    // is checked.
    EXPECT_EQ(CarteDeLAnnee(soc, ts, CalculeAnneeDeVie(soc, ts, 1)).NbLignes, 4);
}

TEST(AnneesDeVie, Ranges) {
    FicheTheme f = fiche(GenrePersonne, {"Dumas", "Eloi"}, 5, 7, 1960);
    f.AnneeRef = 1996;
    CompletePlages(f);
    // The first pair spans birth year 1960 to 2058 (year of life 99); the second, 1994 to 1999,
    // surrounds AnneeRef 1996.
    EXPECT_EQ(f.Plage, (std::array<int16_t, 4>{1960, 2058, 1994, 1999}));
    // A first year outside the 120 years of life becomes the birth year; a set last year stays.
    f.Plage = {1900, 1950, 2100, 2110};
    CompletePlages(f);
    // 1900 is before birth and 2100 is past 1960 + 120, so both first years become 1960; the last
    // years 1950 and 2110 stay as set.
    EXPECT_EQ(f.Plage, (std::array<int16_t, 4>{1960, 1950, 1960, 2110}));

    EXPECT_EQ(AnneesDeVieDeLaPlage(f, 1960, 2058), (std::pair{1, 99}));
    // 2070 - 1960 + 1 = 111; the end is capped at 120.
    EXPECT_EQ(AnneesDeVieDeLaPlage(f, 2070, 2200), (std::pair{111, 120}));
    const auto [debut, fin] = AnneesDeVieDeLaPlage(f, 1990, 1980);
    // A reversed range gives a start past its end, so a loop over it runs no year.
    EXPECT_GT(debut, fin);
}
