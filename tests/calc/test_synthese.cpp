/*
 * Checks the synthesis of a natal study, the choice of the dominant plane, the accord verdicts,
 * the Réalisation in force at a date and the karmic debts. Synthese returns a list of Enonce, and
 * each one is compared through requete(): a tag followed by '|'-separated fields. Both the order
 * of the steps and every field value must therefore match.
 */
#include "calc/Accords.h"
#include "calc/Cp1252.h"
#include "calc/DettesKarmiques.h"
#include "calc/EtudeNatale.h"
#include "calc/NomComplet.h"
#include "calc/Synthese.h"

#include "tests/support/DossierThemes.h"

#include <gtest/gtest.h>

using namespace num;

namespace {

// Charts as the entry window leaves them.
constexpr auto fiche = numtest::theme;

// One chart, the requests its synthesis must produce, and a description printed on failure.
struct Cas {
    const char* quoi;
    FicheTheme f;
    std::vector<std::string> requetes; // the whole synthesis at 13 December 2026
};

} // namespace

// The cases reach distinct branches: tied numbers, a dominant master number, lacks linked to later
// periods or left free, and a simplified entry. The last case is a birth after the study date,
// whose list has no PERIODE or AP request but still ends with FIN.
TEST(Synthese, FollowsTheSixStepsOnChartsOfEveryKind) {
    const Cas cas[] = {
        {"two numbers tied (the course's Hélène), lacks tied to a défi, Cosmique on a lack",
         fiche(GenrePersonne, "Bouvier", "Hélène", 23, 8, 1977),
         {"ESS INTRO",
          "ESS DOM2 -|31|11|32|4|01|le Nombre Intime et le Nombre Héréditaire|02|le Nombre de Réalisation et "
          "le Nombre Actif",
          "ESS QUAL 11", "ESS QUAL 04", "ESS EXP 0|18|1|03|6", "ESS INT +|18|1|05|11", "ESS IR -|05|11|07|4",
          "ESS PLAN 2", "ESS MANX|09|1 et 7", "ESS LIENS|39|le 1 dans votre deuxième Défi", "ESS COS M|42|7",
          "ESS PERIODE|25|deuxième|22|5|29|6|44|2026|43|5", "ESS AP 05", "ESS FIN 06"}},
        {"a master number dominates and its digit is missing (the course's Maxime)",
         fiche(GenrePersonne, "Garnier", "Maxime", 9, 5, 1986),
         {"ESS INTRO", "ESS DOMMANQ|31|11|01|le Chemin de Vie, l'Expression et le Nombre Actif",
          "ESS QUAL 11", "ESS EXP =|18|11|03|11", "ESS INT +|18|11|05|3", "ESS IR 0|05|3|07|8", "ESS PLAN 3",
          "ESS MANX|09|3 et 8",
          "ESS LIENS|39|le 2 dans votre troisième Réalisation (de 43 à 52 ans) et dans votre quatrième "
          "Réalisation (à partir de 52 ans) ; le 3 dans votre deuxième Défi",
          "ESS COS 0|42|13", "ESS PERIODE|25|deuxième|22|9|29|6|44|2026|43|6", "ESS AP 06", "ESS FIN 06"}},
        {"one number dominates, nothing missing, Cosmique on a great number",
         fiche(GenrePersonne, "Martin", "Hugo", 1, 1, 1950),
         {"ESS INTRO", "ESS DOM 08|01|le Chemin de Vie et le Nombre de Réalisation", "ESS EXP 0|18|8|03|9",
          "ESS INT 0|18|8|05|1", "ESS IR 0|05|1|07|8", "ESS PLAN 1", "ESS MAN0", "ESS COS +|42|17",
          "ESS PERIODE|25|troisième|22|6|29|7|44|2026|43|3", "ESS AP 03", "ESS FIN 07"}},
        {"nothing dominates, several lacks brought back by the periods",
         fiche(GenrePersonne, "Martin", "Marie", 1, 1, 1950),
         {"ESS INTRO", "ESS DOM 00", "ESS EXP +|18|8|03|4", "ESS INT 0|18|8|05|7", "ESS IR 0|05|7|07|6",
          "ESS PLAN 3", "ESS MANX|09|3, 6, 7 et 8",
          "ESS LIENS|39|le 6 dans votre troisième cycle (à partir de 56 ans) ; le 7 dans votre deuxième "
          "Réalisation (de 28 à 37 ans) et dans votre quatrième Réalisation (à partir de 46 ans)",
          "ESS COS M|42|12", "ESS PERIODE|25|troisième|22|6|29|7|44|2026|43|3", "ESS AP 03", "ESS FIN 07"}},
        {"several lacks that nothing brings back",
         fiche(GenrePersonne, "Martin", "Paul", 1, 1, 1999),
         {"ESS INTRO", "ESS DOM 03|01|le Chemin de Vie, le Nombre de Réalisation et le Nombre Héréditaire",
          "ESS EXP 0|18|3|03|8", "ESS INT +|18|3|05|5", "ESS IR +|05|5|07|3", "ESS PLAN 1",
          "ESS MANX|09|6 et 8", "ESS LIBRE X", "ESS COS 0|42|11",
          "ESS PERIODE|25|deuxième|22|1|29|2|44|2026|43|3", "ESS AP 03", "ESS FIN 02"}},
        {"two tied numbers both missing from the name, two equal défis",
         fiche(GenrePersonne, "Martin", "Anne", 1, 6, 1950),
         {"ESS INTRO",
          "ESS DOM2 +|31|7|32|3|01|le Nombre Intime et le Nombre Actif|02|le Nombre de Réalisation et le "
          "Nombre "
          "Héréditaire",
          "ESS QUAL 07", "ESS QUAL 03", "ESS DOM2 MM|31|7|32|3", "ESS EXP 0|18|22|03|1",
          "ESS INT +|18|22|05|7", "ESS IR +|05|7|07|3", "ESS PLAN 1", "ESS MANX|09|6 et 8",
          "ESS LIENS|39|le 3 dans votre quatrième Réalisation (à partir de 50 ans) ; le 6 dans votre premier "
          "cycle (jusqu'à 24 ans) et dans votre troisième cycle (à partir de 60 ans) ; le 7 dans votre "
          "première "
          "Réalisation (jusqu'à 32 ans) et dans votre deuxième Réalisation (de 32 à 41 ans)",
          "ESS DEFI2|39|5", "ESS COS 0|42|14", "ESS PERIODE|25|troisième|22|6|29|3|44|2026|43|8", "ESS AP 08",
          "ESS FIN 03"}},
        {"a simplified entry: one tied number missing, one lack left free",
         fiche(GenreSimplifie, "Martin", "Paul", 4, 3, 1999),
         {"ESS INTRO",
          "ESS DOM2 0|31|8|32|5|01|le Chemin de Vie et l'Expression|02|le Nombre Intime et le Nombre Actif",
          "ESS QUAL 08", "ESS QUAL 05", "ESS DOM2 M|31|8", "ESS EXP =|18|8|03|8", "ESS INT 0|18|8|05|5",
          "ESS IR +|05|5|07|3", "ESS PLAN 1", "ESS MAN1|09|6", "ESS LIBRE 1", "ESS COS 0|42|16",
          "ESS PERIODE|25|premier|22|3|29|7|44|2026|43|8", "ESS AP 08", "ESS FIN 07"}},
        {"a birth after the study date: no period, a conclusion all the same",
         fiche(GenrePersonne, "Martin", "Anne", 1, 1, 2030),
         {"ESS INTRO", "ESS DOMMANQ|31|7|01|le Chemin de Vie, le Nombre Intime et le Nombre Actif",
          "ESS QUAL 07", "ESS EXP +|18|7|03|1", "ESS INT =|18|7|05|7", "ESS IR +|05|7|07|3", "ESS PLAN 1",
          "ESS MANX|09|3, 6 et 8",
          "ESS LIENS|39|le 6 dans votre deuxième Réalisation (de 29 à 38 ans) et dans votre quatrième "
          "Réalisation (à partir de 47 ans) ; le 8 dans votre troisième Réalisation (de 38 à 47 ans)",
          "ESS COS M|42|17", "ESS FIN 00"}},
    };
    for (const Cas& c : cas) {
        std::vector<std::string> r;
        // The requests are collected in order, so the whole list compares at once.
        for (const Enonce& e : Synthese(CalculeNatal(c.f), 13, 12, 2026))
            r.push_back(e.requete());
        EXPECT_EQ(r, c.requetes) << c.quoi;
    }
}

// PlanDominant reads column 4 of rows 1 to 4 and returns the row with the largest count, the first
// one on a tie, or 0 when every count is 0. So {4, 4, 4, 1} gives 1 and {1, 2, 6, 6} gives 3.
TEST(Synthese, OnePlaneIsDominantAndATieGoesToTheFirst) {
    struct {
        std::array<int32_t, 4> lettres; // mental, physical, emotional, intuitive
        int dominant;
    } cas[] = {{{0, 0, 0, 0}, 0}, {{3, 5, 2, 1}, 2}, {{4, 4, 4, 1}, 1}, {{1, 2, 6, 6}, 3}, {{0, 0, 0, 2}, 4}};
    for (const auto& c : cas) {
        AnalyseNoms a;
        for (std::size_t p = 0; p < 4; ++p)
            a.Plans[p + 1][4] = c.lettres[p];
        EXPECT_EQ(PlanDominant(a), c.dominant)
            << c.lettres[0] << c.lettres[1] << c.lettres[2] << c.lettres[3];
    }
}

TEST(Accords, VerdictsAndTheRealisationAtADate) {
    // AccordChemin gives Aucun when either value is 0 or 33. AccordEntente judges the same pair 1,
    // 1 differently, as Desaccord.
    EXPECT_EQ(AccordChemin(1, 1), Verdict::Accord);
    EXPECT_EQ(AccordChemin(2, 5), Verdict::Desaccord);
    EXPECT_EQ(AccordChemin(1, 2), Verdict::Neutre);
    EXPECT_EQ(AccordChemin(0, 2), Verdict::Aucun);
    EXPECT_EQ(AccordChemin(3, 33), Verdict::Aucun);
    EXPECT_EQ(AccordEntente(1, 1), Verdict::Desaccord);
    EXPECT_EQ(AccordEntente(22, 11), Verdict::Accord);

    // Born 23 August 1974, Chemin de Vie 7: Réalisations 4, 8, 3, 2, changing on the birthdays of 29, 38
    // and 47 years.
    const DateNaissance n{23, 8, 1974};
    // Rank -1 and number -1 mean before the birth. The rank steps up on the birthdays, not at the
    // start of a year: 22/8/2003 is still rank 0 and 23/8/2003 is rank 1. 31/12/2012 is rank 2
    // because the 38th birthday fell on 23/8/2012.
    struct {
        int32_t j, m, a;
        int rang;
        int32_t nombre;
    } cas[] = {{1, 1, 1973, -1, -1}, {23, 8, 1974, 0, 4},  {22, 8, 2003, 0, 4}, {23, 8, 2003, 1, 8},
               {1, 1, 2012, 1, 8},   {31, 12, 2012, 2, 3}, {23, 8, 2021, 3, 2}, {1, 1, 2100, 3, 2}};
    for (const auto& c : cas) {
        // The second argument is the Chemin de Vie, 7 for this birth date.
        const RealisationEnCours r = RealisationALaDate(n, 7, c.j, c.m, c.a);
        EXPECT_EQ(r.rang, c.rang) << c.j << "/" << c.m << "/" << c.a;
        EXPECT_EQ(r.nombre, c.nombre) << c.j << "/" << c.m << "/" << c.a;
    }
}

// DetteDeLaReduction returns 13, 14, 16 or 19 when the digit-sum chain passes through that value.
// So 49 gives 13, 77 gives 14, 199 gives 19, and the nineteen ones sum to 19. Chains that avoid
// these values, 0, 22 and negative numbers give 0.
TEST(DettesKarmiques, TheReductionsThatPassThrough13141619) {
    struct {
        int64_t n;
        int32_t dette;
    } reductions[] = {{13, 13}, {49, 13},  {67, 13}, {77, 14}, {88, 16},
                      {19, 19}, {199, 19}, {10, 0},  {29, 0},  {38, 0},
                      {9, 0},   {0, 0},    {-13, 0}, {22, 0},  {1111111111111111111, 19}};
    for (const auto& r : reductions)
        EXPECT_EQ(DetteDeLaReduction(r.n), r.dette) << r.n;

    // Each chart lists its debts with their sources in the order DettesKarmiques must return them,
    // since the vectors compare element by element.
    struct {
        FicheTheme f;
        std::vector<DetteKarmique> dettes;
    } cas[] = {
        // Expression 67 (by 13), born on a 14th.
        {fiche(GenrePersonne, "Marchand", "Élodie", 14, 7, 1985),
         {{13, SourceDette::Expression}, {14, SourceDette::JourDeNaissance}}},
        // Expression 59 (by 14).
        {fiche(GenrePersonne, "Chassagne", "Rémi", 17, 10, 1982), {{14, SourceDette::Expression}}},
        {fiche(GenrePersonne, "Martin", "Hugo", 1, 1, 1950), {{19, SourceDette::Intime}}},
        {fiche(GenrePersonne, "Garnier", "Maxime", 9, 5, 1986), {}},
        // 21011950 gives 19: the Chemin's debt; vowels 14.
        {fiche(GenrePersonne, "Martin", "Paul", 21, 1, 1950),
         {{19, SourceDette::CheminDeVie}, {14, SourceDette::Intime}}},
        // Consonants 16, born on a 16th.
        {fiche(GenrePersonne, "Leroy", "Eve", 16, 1, 1950),
         {{16, SourceDette::Realisation}, {16, SourceDette::JourDeNaissance}}},
    };
    // NomRogne of the second name field labels the failing chart.
    for (const auto& c : cas)
        EXPECT_EQ(DettesKarmiques(CalculeNatal(c.f)), c.dettes) << NomRogne(c.f.Noms[1]);
    // The source names carry their accents.
    EXPECT_EQ(NomSourceDette(SourceDette::Realisation), "Réalisation");
}
