/*
 * Runs the yearly study (CalculeAnnee) and the monthly study (CalculeMois) on charts built by
 * personne. The names never change, so only the birth date and the study year move the results.
 * The upper block of numbers, most rows of the monthly table and the day list of one month are
 * compared with fixed values. Table rows are compared as text, so a change in the printed
 * separators ('~', '/', ' =', '.') fails these tests too. Further cases cover birthdays at both
 * ends of the year, a study of the birth year itself and month lengths.
 */
#include "calc/Cp1252.h"
#include "calc/EtudeAnnee.h"
#include "calc/EtudeMois.h"

#include <gtest/gtest.h>

using namespace num;

namespace {

using Ligne = std::array<std::string, 12>;

// Copies the twelve cells of a table row into plain strings, so a whole row compares with one
// literal array and gtest prints both rows when they differ.
Ligne textes(const std::array<TexteCourt, 12>& cases) {
    Ligne l;
    for (std::size_t i = 0; i < 12; ++i)
        l[i] = cases[i].str();
    return l;
}

// The first two names go through utf8VersCp1252 because this source is UTF-8 while the
// calculations read cp1252 bytes; the third is ASCII and needs no conversion. Every other field
// keeps its FicheTheme default.
FicheTheme personne(int16_t j, int16_t m, int16_t a) {
    FicheTheme f;
    f.Noms[0] = utf8VersCp1252("Bérard-Lemoine");
    f.Noms[1] = utf8VersCp1252("Hélène");
    f.Noms[2] = "Margot";
    f.JourNaiss = j;
    f.MoisNaiss = m;
    f.AnneeNaiss = a;
    return f;
}

} // namespace

// Born 23/8/1974 (life path 7), the year 2026: ap 23, apr 5, yr 1.
TEST(EtudeAnnee, UpperBlock) {
    const EtudeAnnee e = CalculeAnnee(personne(23, 8, 1974), 2026);
    EXPECT_EQ(e.AnneePersonnelle, 23);
    EXPECT_EQ(e.AnneePersoReduite, 5);
    EXPECT_EQ(e.AnneeUniverselle, 1);
    EXPECT_EQ(e.Arcane, 27); // FormeAnnee(67 + 31 + 2026)
    EXPECT_EQ(e.ArcaneReduit, 9);
    EXPECT_EQ(e.EssenceAnnee, 6);
    EXPECT_EQ(e.CycleAnnivPrecedent, 21);
    EXPECT_EQ(e.CycleAnnivSuivant, 22);
    // Age 51 on 1 January gives house 10, and age 52 from the birthday on 23 August gives house 9,
    // the same pair MaisonsDeLAnnee yields for this birth date.
    EXPECT_EQ(e.Maisons, (MaisonsAnnee{10, "X", 9, "IX"}));
    EXPECT_EQ(e.CyclesAnnuels, (std::array{3, 3, 6}));
    // The raw values reduce by digit sums to the row above: 1974 gives 21 then 3, 2019 gives 12
    // then 3, and 6 stays 6.
    EXPECT_EQ(e.CyclesAnnuelsBruts, (std::array{1974, 2019, 6}));
    EXPECT_EQ(e.CyclesAnnuelsPrecedents, (std::array{3, 2, 5}));
    EXPECT_EQ(e.DefisAnnee, (std::array{3, 1, 2}));
    EXPECT_EQ(e.RealisationsAnnee, (std::array{5, 9, 5, 6}));
    // Age 51 on 1 January, day key of 23/8 is 5, second form of the life path 7.
    EXPECT_EQ(e.Cycletons, (std::array{24, 25, 23, 26, 26, 24}));
}

TEST(EtudeAnnee, MonthlyTable) {
    using T = TableMensuelle;
    const T t = CalculeAnnee(personne(23, 8, 1974), 2026).Table;
    struct Cas {
        int ligne;
        Ligne cases;
    };
    // Each case names a row and its cells from January to December; rows not listed, such as
    // AstroCycles2, are not compared. With a birthday on 23 August the changes fall in April,
    // August and December, as the Dates row shows, and a '~' inside a cell separates the values
    // before and after a change within that month.
    const Cas cas[] = {
        {T::CycleMaison, {"", "", "", "", "", "", "21.X", "", "22.IX", "", "", ""}},
        {T::Dates, {"", "", "", "23/4", "", "", "", "23/8", "", "", "", "23/12"}},
        {T::Cycletons, {"", "3/7", "", "", "", "3/5", "", "", "", "4/8", "", "~ 8"}},
        {T::SousCycles, {"", "21/25", "", "", "", "21/23", "", "", "", "22/26", "", "~ 26"}},
        {T::Cycles, {"2", "2", "2", "2 ~ 5", "5", "5", "5", "5 ~ 3", "3", "3", "3", "3 ~ 3"}},
        {T::ReaAnnu, {"5", "5", "5", "9", "9", "9", "5", "5", "5", "6", "6", "6"}},
        {T::NomsMois,
         {"Jan.", "Fév.", "Mar.", "Avr.", "Mai.", "Juin", "Juil.", "Aoû.", "Sep.", "Oct.", "Nov.", "Déc."}},
        {T::MoisPerso, {"6", "7", "8", "9", "1", "2", "3", "4", "5", "6", "7", "8"}},
        {T::Essences, {"8", "9", "1", "2~5", "6", "7", "8", "9~7", "8", "9", "1", "2~2"}},
        {T::Realisations,
         {"1 5 6", "2 5 7", "3 5 8", "4 5 9", "5 5 1", "6 5 2", "7 5 3", "8 5 4", "9 5 5", "1 5 6", "2 5 7",
          "3 5 8"}},
        {T::Mensuelles,
         {"6 11", "7 3", "8 4", "9 5", "1 6", "11 7", "3 8", "4 9", "5 1", "6 11", "7 3", "8 4"}},
        {T::Mensuelles2, {"8", "1", "3", "5", "7", "9", "2", "22 =4", "6", "8", "1", "3"}},
        {T::Mensuelles3, {"7", "9", "11 =2", "4", "6", "8", "1", "3", "5", "7", "9", "11 =2"}},
        {T::Defis2, {"4 1", "3 2", "2 3", "1 4", "0 4", "1 3", "2 2", "3 1", "4 0", "4 1", "3 2", "2 3"}},
        {T::Defis3, {"3", "1", "1", "3", "4", "2", "0", "2", "4", "3", "1", "1"}},
        {T::Maisons,
         {"IX~ VIII", "~ VII", "~ VI", "~ V", "~ IV", "~ III", "~ II", "~ I", "~ XII", "~ XI", "~ X",
          "~ IX"}},
        {T::Cles, {"4", "5", "6", "7", "8", "9", "1", "2", "3", "4", "5", "6"}},
        {T::AstroCycles,
         {"di 4", "je 5", "ve 6", "ma 7", "ve 8", "ma 9", "me 1", "di 2", "je 3", "di 4", "je 5", "di 6"}},
        // Key days beyond the end of the month leave their cell empty.
        {T::AstroCycles4, {"sa 31", "", "", "", "", "", "ma 28", "sa 29", "me 30", "sa 31", "", ""}},
    };
    for (const Cas& c : cas) {
        // All rows share one EXPECT_EQ, so the trace prints the row index with any failure.
        SCOPED_TRACE(c.ligne);
        EXPECT_EQ(textes(t.Cases[static_cast<std::size_t>(c.ligne)]), c.cases);
    }
    // SouligneMaitres is true for Mensuelles2, whose cells print forms like '22 =4', and false for
    // the two other rows checked.
    EXPECT_EQ(T::Libelles[T::SousCycles], "S/cyc. anniv.");
    EXPECT_FALSE(T::SouligneMaitres(T::SousCycles));
    EXPECT_FALSE(T::SouligneMaitres(T::AstroCycles2));
    EXPECT_TRUE(T::SouligneMaitres(T::Mensuelles2));
}

// A birthday on 1 January and one in December change the edges of the table.
TEST(EtudeAnnee, BirthMonthAtTheEdges) {
    using T = TableMensuelle;
    {
        // Birthday on 1 January: only the February cell of CycleMaison is filled and the other
        // eleven are empty.
        const T t = CalculeAnnee(personne(1, 1, 1990), 2026).Table;
        const Ligne cm = textes(t.Cases[T::CycleMaison]);
        EXPECT_NE(cm[1], "");
        EXPECT_EQ(std::count(cm.begin(), cm.end(), ""), 11);
        // A birthday on the 1st: single values in the change months 1, 5 and 9.
        for (const int m : {1, 5, 9}) {
            // The change falls on the 1st, so each change month holds a single value with no '~'.
            EXPECT_EQ(t(T::Cycles, m).vue().find('~'), std::string::npos) << m;
            EXPECT_EQ(t(T::Essences, m).vue().find('~'), std::string::npos) << m;
        }
        // January: the cycleton and "~" alone; December: nothing.
        EXPECT_TRUE(t(T::Cycletons, 1).vue().ends_with("~"));
        EXPECT_EQ(t(T::Cycletons, 1).vue().find('/'), std::string::npos);
        EXPECT_EQ(t(T::Cycletons, 12), "");
        // Dates gives the day/month of each change; changes come four months apart, starting from
        // the birth month.
        EXPECT_EQ(t(T::Dates, 1), "1/1");
        EXPECT_EQ(t(T::Dates, 9), "1/9");
    }
    {
        // Birthday on 15 December, the mirror case: only the November cell of CycleMaison is
        // filled, January's cycleton is empty and December's opens with the separator.
        const T t = CalculeAnnee(personne(15, 12, 1985), 2026).Table;
        const Ligne cm = textes(t.Cases[T::CycleMaison]);
        EXPECT_NE(cm[10], "");
        EXPECT_EQ(std::count(cm.begin(), cm.end(), ""), 11);
        EXPECT_EQ(t(T::Cycletons, 1), "");
        EXPECT_TRUE(t(T::Cycletons, 12).vue().starts_with("~ "));
        // Position 1 means a one-character value stands before ' ~ '.
        EXPECT_EQ(t(T::Cycles, 12).vue().find(" ~ "), 1u);
        EXPECT_EQ(t(T::Maisons, 12), "~ I");
    }
    {
        // Birth month 3: January and December carry the full text.
        const T t = CalculeAnnee(personne(10, 3, 1985), 2026).Table;
        // Birth month 3 is far from both ends of the year, so these cells hold a '/' pair such as
        // '3/7'.
        EXPECT_NE(t(T::Cycletons, 1).vue().find('/'), std::string::npos);
        EXPECT_NE(t(T::Cycletons, 12).vue().find('/'), std::string::npos);
    }
}

TEST(EtudeAnnee, BirthYearLeavesTheHouseBeforeUnset) {
    // In the birth year the age before the birthday is below zero, so the first house stays 0 with
    // an empty numeral, and the July CycleMaison cell stops at the '.' where '21.X' carried a
    // numeral.
    const EtudeAnnee e = CalculeAnnee(personne(23, 8, 1974), 1974);
    EXPECT_EQ(e.Maisons.m1, 0);
    EXPECT_EQ(e.Maisons.r1, "");
    EXPECT_TRUE(e.Table(TableMensuelle::CycleMaison, 7).vue().ends_with("."));
}

TEST(EtudeMois, DaysOfTheMonth) {
    const FicheTheme f = personne(23, 8, 1974);
    const EtudeMois e = CalculeMois(f, 12, 2026);
    EXPECT_EQ(e.Titre, "Pour Décembre 2026");
    EXPECT_EQ(e.MoisPersonnel, 8); // Reduit(5 + 12, 9)
    EXPECT_EQ(e.EssenceMensuelle, 4);
    // The page prints the chains of the raw sums.
    EXPECT_EQ(e.MoisPersonnelBrut, 17);
    // 13 reduces to 1 + 3 = 4, the EssenceMensuelle above.
    EXPECT_EQ(e.EssenceMensuelleBrute, 13);
    ASSERT_EQ(e.NbJours, 31);
    // The third field is 8 plus the day of the month (9, 10 and 39 for the 1st, 2nd and 31st), and
    // the first field is its reduction: 39 gives 12, then 3.
    EXPECT_EQ(e.Jours[0], (JourPerso{9, 4, 9, 22}));
    EXPECT_EQ(e.Jours[1], (JourPerso{1, 5, 10, 14}));
    EXPECT_EQ(e.Jours[30], (JourPerso{3, 7, 39, 16}));

    // 2024 is a leap year; 2100 is not, being a century not divisible by 400. Month 13 yields no
    // days.
    EXPECT_EQ(CalculeMois(f, 2, 2024).NbJours, 29);
    EXPECT_EQ(CalculeMois(f, 2, 2100).NbJours, 28);
    EXPECT_EQ(CalculeMois(f, 13, 2024).NbJours, 0);
}
