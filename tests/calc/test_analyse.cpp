#include "calc/AnalyseNoms.h"
#include "calc/Cp1252.h"
#include "calc/EtudeNatale.h"
#include "calc/NomComplet.h"
#include "calc/Transits.h"

#include <gtest/gtest.h>

using namespace num;

namespace {

FicheTheme fiche(int16_t genre, const char* nom, const char* prenom, int16_t j, int16_t m, int16_t a) {
    FicheTheme f;
    f.Genre = genre;
    f.Noms[0] = utf8VersCp1252(nom);
    f.Noms[1] = utf8VersCp1252(prenom);
    f.JourNaiss = j;
    f.MoisNaiss = m;
    f.AnneeNaiss = a;
    return f;
}

} // namespace

TEST(AnalyseNoms, PublishedNameValues) {
    const EtudeNatale e = CalculeNatal(fiche(GenrePersonne, "Hopper", "Grace", 9, 12, 1906));
    EXPECT_EQ(e.Noms.Expression, 67);
    EXPECT_EQ(e.Noms.voyelles(PorteeNomEntier), 17);
    EXPECT_EQ(e.Noms.consonnes(PorteeNomEntier), 50);
    EXPECT_EQ(ReduitMaitre(67), 4);
    EXPECT_EQ(ReduitMaitre(17), 8);
    EXPECT_EQ(ReduitMaitre(50), 5);
}

TEST(AnalyseNoms, CapturesInclusionAndPlans) {
    // First given name "Éloi", surname "Dumas": accents folded; first and last letters caught.
    const EtudeNatale e = CalculeNatal(fiche(GenrePersonne, "Dumas", "Éloi", 5, 7, 1980));
    const AnalyseNoms& a = e.Noms;
    EXPECT_EQ(a.total(PorteePrenom), 5 + 3 + 6 + 9);
    EXPECT_EQ(a.total(PorteeNom), 4 + 3 + 4 + 1 + 1);
    EXPECT_EQ(a.Expression, 23 + 13);
    EXPECT_EQ(a.PremVoyPrenom, 5);
    EXPECT_EQ(a.LettrePremVoyPrenom, "E");
    EXPECT_EQ(a.PremConsPrenom, 3);
    EXPECT_EQ(a.PremVoyNom, 3);
    EXPECT_EQ(a.LettrePremVoyNom, "U");
    EXPECT_EQ(a.DernVoyNom, 1);
    EXPECT_EQ(a.LettreDernVoyNom, "A");
    EXPECT_EQ(a.DernConsNom, 1);
    EXPECT_EQ(a.LettresCons, "LS");
    EXPECT_EQ(e.DefiVoyelles, 4);
    EXPECT_EQ(e.DefiConsonnes, 2);
    EXPECT_EQ(e.DefiExpression, 6);
    EXPECT_EQ(a.LettresInitiales, "ED");
    EXPECT_EQ(a.ValInitiales, 5 + 4);

    // E L O I D U M A S: digits 5 3 6 9 4 3 4 1 1
    const std::array<int16_t, 10> inclusion = {0, 2, 0, 2, 2, 1, 1, 0, 0, 1};
    EXPECT_EQ(a.Inclusion, inclusion);
    EXPECT_TRUE(a.EstManquant(2));
    EXPECT_FALSE(a.EstManquant(1));
    for (const int horsGrille : {0, 11, 22, -3, 10})
        EXPECT_FALSE(a.EstManquant(horsGrille)) << horsGrille;
    // Nine letters in the totals cell, and every row and column adds up.
    EXPECT_EQ(a.Plans[5][4], 9);
    for (std::size_t p = 1; p <= 4; ++p)
        EXPECT_EQ(a.Plans[p][1] + a.Plans[p][2] + a.Plans[p][3], a.Plans[p][4]);
    for (std::size_t q = 1; q <= 4; ++q)
        EXPECT_EQ(a.Plans[1][q] + a.Plans[2][q] + a.Plans[3][q] + a.Plans[4][q], a.Plans[5][q]);
    // A: mental and creative; E: physical and creative.
    AnalyseNoms seul;
    seul.AnalyseNom(PorteeNom, AxeTout, "EA");
    EXPECT_EQ(seul.Plans[1][1], 1);
    EXPECT_EQ(seul.Plans[2][1], 1);
    EXPECT_EQ(seul.Plans[5][4], 2);
}

TEST(AnalyseNoms, AnalyseThemeGivesTheSameOnEveryCall) {
    AnalyseNoms a;
    const FicheTheme f = fiche(GenrePersonne, "Dumas", "Éloi", 5, 7, 1980);
    a.AnalyseTheme(f);
    const AnalyseNoms premiere = a;
    a.AnalyseTheme(f);
    EXPECT_EQ(a.Inclusion, premiere.Inclusion);
    EXPECT_EQ(a.Plans, premiere.Plans);
    EXPECT_EQ(a.Expression, premiere.Expression);
    EXPECT_EQ(a.Total, premiere.Total);
    EXPECT_EQ(a.Voyelles, premiere.Voyelles);

    // A second chart without a first name leaves nothing of the first one behind.
    a.AnalyseTheme(fiche(GenrePersonne, "Dumas", "", 5, 7, 1980));
    EXPECT_EQ(a.total(PorteePrenom), 0);
    EXPECT_EQ(a.PremVoyPrenom, 0);
    EXPECT_EQ(a.LettresCons, " S");
    EXPECT_EQ(a.Expression, 13);
}

TEST(AnalyseNoms, EmptyNameChangesNothing) {
    AnalyseNoms a;
    a.AnalyseNom(PorteeNom, AxeTout, "Abc");
    a.AnalyseNom(PorteeNom, AxeTout, "     ");
    EXPECT_EQ(a.total(PorteeNom), 6);
    // 50 non-letters: a name, but without any letter.
    a.AnalyseNom(PorteeNom, AxeTout, std::string(25, '-') + std::string(25, '7'));
    EXPECT_EQ(a.total(PorteeNom), 0);
}

TEST(AnalyseNoms, WholeNameAndInitials) {
    FicheTheme f = fiche(GenrePersonne, "  de la Tour ", " Anne ", 1, 1, 1990);
    EXPECT_EQ(NomComplet(0, f), "Anne * de la Tour");
    EXPECT_EQ(NomComplet(6, f), "Anne   * de la Tour");
    AnalyseNoms a;
    a.Initiales(f);
    EXPECT_EQ(a.LettresInitiales, "ADLT");
    EXPECT_EQ(a.ValInitiales, 1 + 4 + 3 + 2);

    f.Genre = GenreSociete;
    EXPECT_EQ(NomComplet(0, f), "de la Tour");
    f.Noms[0] = std::string("\0Tour", 5);
    EXPECT_EQ(NomComplet(0, f), "");
}

TEST(EtudeNatale, KindsOfChart) {
    // A company: expression of its name only, no initials, no ages, no défis of the name, a total essence.
    const EtudeNatale s = CalculeNatal(fiche(GenreSociete, "Verrerie Aubel", "Ignoré", 14, 3, 1921));
    EXPECT_EQ(s.Noms.Expression, s.Noms.total(PorteeNom));
    EXPECT_EQ(s.Noms.total(PorteePrenom), 0);
    EXPECT_EQ(s.Noms.LettresInitiales, "");
    EXPECT_FALSE(s.Ages);
    EXPECT_FALSE(s.DefiVoyelles);
    EXPECT_FALSE(s.DefiExpression);
    ASSERT_TRUE(s.EssenceTotale);
    EXPECT_EQ(*s.EssenceTotale,
              Reduit(s.Realisations[0] + s.Realisations[1] + s.Realisations[2] + s.Realisations[3], 22));
    // Cosmic number without a first-name term.
    EXPECT_EQ(s.NombreCosmique, Reduit(Reduit(s.Noms.total(PorteeNom), 9) + Reduit(s.Chemin.cv, 9), 22));

    // A simplified entry: initials yes, défis of the name no.
    const EtudeNatale p = CalculeNatal(fiche(GenreSimplifie, "Dumas", "Éloi", 5, 7, 1980));
    EXPECT_FALSE(p.DefiVoyelles);
    EXPECT_FALSE(p.DefiConsonnes);
    EXPECT_EQ(p.Noms.LettresInitiales, "ED");
    EXPECT_TRUE(p.Ages);
    EXPECT_FALSE(p.EssenceTotale);
}

TEST(EtudeNatale, CyclesRealisationsAndDefis) {
    // 23/8/1974: M 8, D 5, Y 3; R1 = 31 -> 4, R2 = 1997 -> 8, R3 = 12 -> 3, R4 = 1982 -> 2.
    const EtudeNatale e = CalculeNatal(fiche(GenrePersonne, "Dumas", "Éloi", 23, 8, 1974));
    EXPECT_EQ(e.CycleMois, 8);
    EXPECT_EQ(e.CycleJour, 5);
    EXPECT_EQ(e.CycleAnnee, 3);
    EXPECT_EQ((std::array{e.Realisations[0], e.Realisations[1], e.Realisations[2], e.Realisations[3]}),
              (std::array{4, 8, 3, 2}));
    EXPECT_EQ((std::array{e.Defis[0], e.Defis[1], e.Defis[2]}), (std::array{3, 2, 1}));
    EXPECT_EQ(e.Chemin.cv, 7);
    EXPECT_EQ(e.Ages, AgesDesCycles(7));

    // R4 keeps a master number: 9/2/1991 gives ReduitMaitre(1993) = 22.
    const EtudeNatale m = CalculeNatal(fiche(GenrePersonne, "Dumas", "Éloi", 9, 2, 1991));
    EXPECT_EQ(m.Realisations[3], 22);
}

// A French numerologist counts Æ as A E and Œ as O E: a chart written with the ligatures has every
// number of the same chart written with the two letters, and those are the letters' own values.
TEST(AnalyseNoms, LigaturesCountAsTheirTwoLetters) {
    const struct {
        const char *nom, *prenom, *nomEcrit, *prenomEcrit;
        int32_t totalNom, totalPrenom;
        const char* initiales;
    } cas[] = {
        {"Cœurderoy", "Lætitia", "Coeurderoy", "Laetitia", 57, 32, "LC"},
        {"Martin", "Œdipe", "Martin", "Oedipe", 4 + 1 + 9 + 2 + 9 + 5, 36, "OM"},
        {"ŒRSTED", "ÆLIS", "OERSTED", "AELIS", 6 + 5 + 9 + 1 + 2 + 5 + 4, 1 + 5 + 3 + 9 + 1, "AO"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.prenom);
        const FicheTheme lig = fiche(GenrePersonne, c.nom, c.prenom, 3, 2, 1987);
        const FicheTheme ecrit = fiche(GenrePersonne, c.nomEcrit, c.prenomEcrit, 3, 2, 1987);
        const EtudeNatale a = CalculeNatal(lig), b = CalculeNatal(ecrit);
        EXPECT_EQ(a.Noms.total(PorteeNom), c.totalNom);
        EXPECT_EQ(a.Noms.total(PorteePrenom), c.totalPrenom);
        EXPECT_EQ(a.Noms.LettresInitiales, c.initiales);
        EXPECT_EQ(a.Noms.Total, b.Noms.Total);
        EXPECT_EQ(a.Noms.Voyelles, b.Noms.Voyelles);
        EXPECT_EQ(a.Noms.Consonnes, b.Noms.Consonnes);
        EXPECT_EQ(a.Noms.Expression, b.Noms.Expression);
        EXPECT_EQ(a.Noms.Inclusion, b.Noms.Inclusion);
        EXPECT_EQ(a.Noms.Plans, b.Noms.Plans);
        EXPECT_EQ(a.Noms.LettrePremVoyPrenom, b.Noms.LettrePremVoyPrenom);
        EXPECT_EQ(a.Noms.LettreDernVoyNom, b.Noms.LettreDernVoyNom);
        EXPECT_EQ(a.Noms.LettresCons, b.Noms.LettresCons);
        EXPECT_EQ(a.DefiVoyelles, b.DefiVoyelles);
        EXPECT_EQ(a.DefiConsonnes, b.DefiConsonnes);
        const Transits ta = CalculeTransits(lig), tb = CalculeTransits(ecrit);
        for (int n = 1; n <= 121; ++n)
            ASSERT_EQ(ta(n), tb(n)) << n;
    }
}
