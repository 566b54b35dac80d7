/*
 * Checks the day-number calendar against std::chrono for every day of the years 100 to 2800, then
 * checks spot values, ages in whole years and the houses of an age. Day numbers count from 1
 * January 2000 as 0, so earlier dates are negative and the round trip through DateDuNumero covers
 * both signs.
 */
#include "calc/Calendrier.h"
#include "calc/DateNaissance.h"

#include <chrono>
#include <gtest/gtest.h>

using namespace num;
namespace chr = std::chrono;

// Every day of the years 100..2800 against the standard civil calendar.
TEST(Calendrier, AgreesWithCivilCalendar) {
    const chr::sys_days origine = chr::year{2000} / 1 / 1;
    const char* jours[] = {"Dimanche", "Lundi", "Mardi", "Mercredi", "Jeudi", "Vendredi", "Samedi"};
    int erreurs = 0;
    // The loop stops after ten failures, so one broken rule does not flood the output.
    for (int a = 100; a <= 2800 && erreurs < 10; ++a) {
        for (unsigned m = 1; m <= 12; ++m) {
            const chr::year_month ym{chr::year{a}, chr::month{m}};
            const auto fin = static_cast<unsigned>((ym / chr::last).day());
            if (JoursDuMois(static_cast<int>(m), a) != static_cast<int>(fin)) {
                ADD_FAILURE() << "JoursDuMois " << m << "/" << a;
                ++erreurs;
            }
            for (unsigned j = 1; j <= fin; ++j) {
                const chr::sys_days jour = ym / chr::day{j};
                // The expected day number is the signed distance in days from 1 January 2000.
                const int attendu = static_cast<int>((jour - origine).count());
                const int n = NumeroJour(static_cast<int>(j), static_cast<int>(m), a);
                const DateCalc d = DateDuNumero(attendu);
                // c_encoding gives 0 for Sunday, which is why the name array starts with Dimanche.
                const auto semaine = chr::weekday{jour}.c_encoding();
                if (n != attendu || d != DateCalc{static_cast<int>(j), static_cast<int>(m), a} ||
                    NomDuJour(attendu) != jours[semaine]) {
                    ADD_FAILURE() << j << "/" << m << "/" << a << ": " << n << " vs " << attendu << ", back "
                                  << d.JourCalc << "/" << d.MoisCalc << "/" << d.AnneeCalc;
                    ++erreurs;
                }
            }
        }
    }
}

TEST(Calendrier, NamedValues) {
    EXPECT_EQ(NumeroJour(1, 1, 2000), 0);
    EXPECT_EQ(NomDuJour(0), "Samedi");
    // 1900 is a century not divisible by 400 and 2000 is; year 300 shows that the Gregorian leap
    // rule is applied to early years as well.
    EXPECT_EQ(JoursDuMois(2, 1900), 28);
    EXPECT_EQ(JoursDuMois(2, 2000), 29);
    EXPECT_EQ(JoursDuMois(2, 300), 28);
    EXPECT_EQ(JoursDuMois(13, 2000), 0);
    EXPECT_EQ(NomDuMois(2), "Février");
    EXPECT_EQ(NomDuMois(8), "Août");
    EXPECT_EQ(NomDuMois(12), "Décembre");
    EXPECT_EQ(NomDuMois(0), "");
}

// The birthday itself completes a year, and a 29 February birth reaches the next age on 1 March of
// a common year. Dates before the birth give -1 within the birth year and -2 in the year before.
TEST(Calendrier, AgeInWholeYears) {
    struct Cas {
        DateNaissance naissance;
        int j, m, a, age;
    };
    for (const Cas& c : {
             Cas{{1, 1, 1981}, 1, 1, 1982, 1}, // the birthday itself counts
             Cas{{1, 1, 1981}, 31, 12, 1981, 0},
             Cas{{31, 12, 1950}, 31, 12, 1951, 1},
             Cas{{31, 12, 1950}, 30, 12, 1951, 0},
             Cas{{15, 6, 1960}, 14, 6, 2020, 59},
             Cas{{15, 6, 1960}, 15, 6, 2020, 60},
             Cas{{29, 2, 1980}, 28, 2, 1981, 0},
             Cas{{29, 2, 1980}, 1, 3, 1981, 1},
             Cas{{15, 6, 2000}, 1, 1, 2000, -1}, // before the birth
             Cas{{15, 6, 2000}, 1, 1, 1999, -2},
         }) {
        SCOPED_TRACE(testing::Message() << c.j << "/" << c.m << "/" << c.a);
        EXPECT_EQ(AgeAu(c.naissance, c.j, c.m, c.a), c.age);
    }
}

TEST(Calendrier, Houses) {
    EXPECT_EQ(MaisonDeLAge(0), 1);
    EXPECT_EQ(MaisonDeLAge(1), 12);
    EXPECT_EQ(MaisonDeLAge(2), 11);
    EXPECT_EQ(MaisonDeLAge(11), 2);
    EXPECT_EQ(MaisonDeLAge(12), 1);
    EXPECT_EQ(MaisonDeLAge(13), 12);
    EXPECT_EQ(MaisonDeLAge(-1), 2);

    const DateNaissance n{23, 8, 1974};
    // In the birth year the house before the birthday stays unset.
    EXPECT_EQ(MaisonsDeLAnnee(n, 1974), (MaisonsAnnee{0, "", 1, "I"}));
    // 2026: 51 years on 1 January (house X), 52 on 31 December (IX).
    EXPECT_EQ(MaisonsDeLAnnee(n, 2026), (MaisonsAnnee{10, "X", 9, "IX"}));
    // A birthday on 1 January: both ends of the year fall in the same year of age.
    EXPECT_EQ(MaisonsDeLAnnee({1, 1, 2000}, 2013), (MaisonsAnnee{12, "XII", 12, "XII"}));
}
