#include "calc/ValeursUnion.h"

#include <gtest/gtest.h>

using namespace num;

namespace {

FicheTheme fiche(int16_t genre, const char* nom, const char* prenom, int16_t j, int16_t m, int16_t a) {
    FicheTheme f;
    f.Genre = genre;
    f.Noms[0] = nom;
    f.Noms[1] = prenom;
    f.JourNaiss = j;
    f.MoisNaiss = m;
    f.AnneeNaiss = a;
    return f;
}

} // namespace

TEST(ValeursUnion, TextsOfAChartForTheUnionYear) {
    // 17-7-1975: life path 1 from 17071975 (37), cycles 7 8 4, réalisations 6 3 9 2 ending at 35, 44, 53.
    const ValeursUnion u = CalculeUnion(fiche(GenrePersonne, "Dupont", "Jean", 17, 7, 1975), 1996);
    EXPECT_EQ(u.CheminReduit, 37);
    EXPECT_EQ(u.Date, "17-7-1975");
    EXPECT_EQ(u.Cycles, "7    -    8    -    4");
    EXPECT_EQ(u.Realisations12, "6         3");
    EXPECT_EQ(u.Annees12, "1975-10    2010-19");
    EXPECT_EQ(u.Realisation3, "9");
    EXPECT_EQ(u.Annees3, "2019-2028");
    EXPECT_EQ(u.Realisation4, "2");
    EXPECT_EQ(u.Apres, "après 2028");
    EXPECT_EQ(u.AnneeUnion, "1996 = ");
    EXPECT_EQ(u.AP, "AP 4"); // 1996 + 7 + 17 = 2020: 20 + 2
    EXPECT_EQ(u.Noms.voyelles(PorteeNomEntier), u.Noms.voyelles(PorteeNom) + u.Noms.voyelles(PorteePrenom));

    // Each chart reckons the union year with its own birth day and month: 1996 + 3 + 5 = 2004.
    EXPECT_EQ(CalculeUnion(fiche(GenreSimplifie, "Durand", "Marie", 5, 3, 1980), 1996).AP, "AP 6");

    // A company's réalisations change at the ages of its life path too (4: 32, 41, 50).
    const ValeursUnion s = CalculeUnion(fiche(GenreSociete, "Acme", "", 1, 1, 2000), 2024);
    EXPECT_EQ(s.Annees12, "2000-32    2032-41");
    EXPECT_EQ(s.Apres, "après 2050");
    EXPECT_EQ(s.Noms.total(PorteeNomEntier), s.Noms.total(PorteeNom));
}
