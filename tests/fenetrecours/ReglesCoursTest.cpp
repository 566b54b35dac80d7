/*
 * Tests the rules the course window applies, checked without a window. PrepareOnglet decides from
 * the tab, the new and previous lesson, and the fiche choice whether to load, which section key
 * and fiche to use, and which title and file go with it. NomImageFiche and CheminImageFiche find a
 * fiche's picture. MotSouligne trims the clicked word, and TexteInfoBulle joins definition lines
 * into one tooltip.
 */
#include "texts/ReglesCours.h"

#include "Fixture.h"
#include "tests/support/TempHome.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

using namespace num;

// One case: the tab, the lesson asked for, the lesson the tab already holds (0 for none), the
// checked and shown fiche, whether the presentation is loaded, then the expected load flag, key,
// fiche and option.
struct CasOnglet {
    int onglet, lecon, ancienne, choisie, montree;
    bool presentationPleine;
    bool charge;
    const char* cle;
    int fiche, option;
};

// A same lesson with checked fiche 2 and shown fiche 1 loads fiche 2 with option 0. With checked
// and shown both 2, nothing loads. A tab that already holds the lesson asked for is never
// reloaded.
TEST(ReglesCours, CeQueChaqueOngletChargePourUneLecon) {
    const CasOnglet cas[] = {
        {OngletPresentation, 3, 0, 1, 1, false, true, "", 0, 0},
        {OngletPresentation, 3, 0, 1, 1, true, false, "", 0, 0}, // the presentation is loaded once
        {OngletLecon, 3, 0, 1, 1, false, true, "LECON 03", 0, 0},
        {OngletLecon, 3, 3, 1, 1, false, false, "", 0, 0},
        {OngletExercices, 12, 11, 1, 1, false, true, "QUESTION 12", 0, 0},
        {OngletCorriges, 7, 0, 1, 1, false, true, "REPONSE 07", 0, 0},
        {OngletCorriges, 7, 7, 1, 1, false, false, "", 0, 0},
        // Fiches: a later lesson opens on fiche 1, an earlier one on fiche 3, the same one on the option.
        {OngletFiches, 5, 0, 2, 1, false, true, "FICHE 05-1", 1, 1},
        {OngletFiches, 5, 4, 3, 3, false, true, "FICHE 05-1", 1, 1},
        {OngletFiches, 4, 5, 1, 1, false, true, "FICHE 04-3", 3, 3},
        {OngletFiches, 4, 4, 2, 1, false, true, "FICHE 04-2", 2, 0},
        {OngletFiches, 4, 4, 2, 2, false, false, "", 0, 0},
    };
    for (const auto& c : cas) {
        const auto r =
            PrepareOnglet(c.onglet, c.lecon, c.ancienne, c.choisie, c.montree, c.presentationPleine);
        SCOPED_TRACE(testing::Message() << "onglet " << c.onglet << " " << c.ancienne << " -> " << c.lecon);
        EXPECT_EQ(r.charge, c.charge);
        // Key, fiche and option matter only when something is loaded.
        if (!c.charge) continue;
        EXPECT_EQ(r.cle, c.cle);
        EXPECT_EQ(r.fiche, c.fiche);
        EXPECT_EQ(r.optionFiche, c.option);
    }
    // The corrections tab reads Exercices.RTF, the file that holds the questions too.
    EXPECT_EQ(PrepareOnglet(OngletFiches, 4, 5, 1, 1, false).titre, "Fiche 3 de la leçon n° 4");
    EXPECT_EQ(PrepareOnglet(OngletCorriges, 9, 0, 1, 1, false).titre,
              "Corrigés des Exercices de la leçon n° 9");
    EXPECT_EQ(PrepareOnglet(OngletCorriges, 9, 0, 1, 1, false).fichier, "Exercices.RTF");
    EXPECT_EQ(LegendeCadre("Présentation"), "Numérologie Luc-Armand Rolavin,  Présentation");
}

// The expected names fit 3×(lesson−1)+fiche on two digits: lesson 7 fiche 2 gives 20, and lesson
// 17 fiche 3 gives 51. Pictures take the extension of the first file in "Fiches", here A.jpg, so a
// .png with the right name is not found. An empty name and a folder are not found either.
TEST(ReglesCours, LImageDUneFicheSuitLExtensionDuPremierFichierDuDossier) {
    namespace fs = std::filesystem;
    EXPECT_EQ(NomImageFiche(7, 2), "FICHE 20");
    EXPECT_EQ(NomImageFiche(1, 1), "FICHE 01");
    EXPECT_EQ(NomImageFiche(17, 3), "FICHE 51");

    const std::string d = numtest::makeTempDir("images");
    fs::create_directory(d + "Fiches");
    numtest::ecritFichier(d + "Fiches/A.jpg", "x");
    numtest::ecritFichier(d + "Fiches/FICHE 20.jpg", "x");
    numtest::ecritFichier(d + "Fiches/FICHE 21.png", "x");
    EXPECT_EQ(CheminImageFiche(d, "FICHE 20"), fs::path(d + "Fiches/FICHE 20.jpg"));
    EXPECT_TRUE(CheminImageFiche(d, "FICHE 21").empty()) << "another extension than the first file's";
    EXPECT_TRUE(CheminImageFiche(d, "FICHE 22").empty());
    EXPECT_TRUE(CheminImageFiche(d, "").empty());
    fs::create_directory(d + "Fiches/FICHE 30.jpg");
    EXPECT_TRUE(CheminImageFiche(d, "FICHE 30").empty()) << "a folder is no picture";

    // Without the sub-folder: the program folder, ".Bmp".
    const std::string sans = numtest::makeTempDir("images");
    numtest::ecritFichier(sans + "FICHE 20.Bmp", "x");
    EXPECT_EQ(CheminImageFiche(sans, "FICHE 20"), fs::path(sans + "FICHE 20.Bmp"));
    EXPECT_TRUE(CheminImageFiche(sans, "FICHE 21").empty());
}

// MotSouligne drops one character at each end only when it is not part of a word: "..x.." gives
// ".x.", and "_" gives an empty word. TexteInfoBulle turns each LF or CRLF into " / " and drops a
// final one, while an empty line stays as an empty piece.
TEST(ReglesCours, MotSouligneEtDefinitionEnInfoBulle) {
    const std::pair<const char*, const char*> mots[] = {
        {"nombre", "nombre"},
        {"(nombre)", "nombre"},
        {"nombre.", "nombre"},
        {" nombre ", "nombre"},
        {"..x..", ".x."},
        {"", ""},
        {"_", ""},
    };
    for (const auto& [mot, attendu] : mots)
        EXPECT_EQ(MotSouligne(mot), attendu) << mot;

    const std::pair<const char*, const char*> definitions[] = {
        {"Une ligne.", "Une ligne."},
        {"Premi\xE8re.\nSeconde.", "Premi\xE8re. / Seconde."},
        {"Premi\xE8re.\r\nSeconde.\r\n", "Premi\xE8re. / Seconde."},
        {"Un.\n\nDeux.\n", "Un. /  / Deux."},
        {"", ""},
    };
    for (const auto& [texte, attendu] : definitions)
        EXPECT_EQ(TexteInfoBulle(texte), attendu) << texte;
}

} // namespace
