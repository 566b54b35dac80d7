// The bases edited in a word processor: each one opened and saved again as RTF by LibreOffice Writer
// still answers every key with the same text.
#include "Outils.h"

#include "tests/support/TempHome.h"
#include "texts/LecteurRtf.h"
#include "texts/LecteurSections.h"
#include "texts/SortieRtf.h"

#include <filesystem>
#include <gtest/gtest.h>

using namespace textestest;

namespace {

// The visible text of a document, one line per non-empty paragraph.
class Texte : public num::SortieRtf {
public:
    std::string lignes;
    void texte(std::string_view utf8, const num::FormatCaractere&) override { m_courant += utf8; }
    void finParagraphe(const num::FormatParagraphe&) override { fin(); }
    void finCellule() override {}
    void finLigneTableau(const num::FormatParagraphe&) override {}
    void image(const num::ImageRtf&, const num::FormatCaractere&) override {}
    void finDocument(const num::FormatParagraphe&) override { fin(); }

private:
    void fin() {
        if (!m_courant.empty()) lignes += m_courant + "\n";
        m_courant.clear();
    }
    std::string m_courant;
};

std::string texteDe(const std::string& rtf) {
    Texte t;
    num::LitRtf(rtf, t);
    return t.lignes;
}

const char* const Bases[] = {"Numero.Rtf", "Textes.Rtf", "Lecons.RTF", "Fiches.RTF", "Exercices.RTF"};

// Converting is slow: every file goes through the word processor once, in one run.
class AllerRetour : public testing::Test {
protected:
    static void SetUpTestSuite() {
        if (!programmeDisponible("soffice")) {
            s_pourquoi = "LibreOffice n'est pas installé";
            return;
        }
        const std::string dossier = numtest::makeTempDir("allerretour");
        s_sortie = dossier + "sortie/";
        std::string commande = "cd '" + dossier + "' && timeout 600 soffice --headless --norestore " +
                               "-env:UserInstallation=file://" + dossier +
                               "profil --convert-to rtf --outdir sortie";
        for (const char* f : Bases)
            commande += std::string(" '") + NUM_PROGRAM_DIR + f + "'";
        commande += std::string(" '") + NUM_PROGRAM_DIR + "Intro.RTF' > journal.txt 2>&1";
        if (lancer(commande) != 0)
            s_pourquoi = "échec de la conversion : " + lireFichier(dossier + "journal.txt");
    }

    void SetUp() override {
        if (s_pourquoi == "LibreOffice n'est pas installé") GTEST_SKIP() << s_pourquoi;
        ASSERT_TRUE(s_pourquoi.empty()) << s_pourquoi;
    }

    // The converted copy keeps the name, with the word processor's lower-case extension.
    static std::string converti(const std::string& nom) {
        return s_sortie + std::filesystem::path(nom).stem().string() + ".rtf";
    }

    static inline std::string s_sortie;
    static inline std::string s_pourquoi;
};

// One test, so that each file goes through the word processor once per run (ctest runs each test in a
// process of its own).
TEST_F(AllerRetour, ChaqueCleEtLeDocumentEntierGardentLeurTexte) {
    num::LecteurSections lecteur;
    for (const char* base : Bases) {
        const std::string original = NUM_PROGRAM_DIR + std::string(base);
        const std::string copie = converti(base);
        ASSERT_TRUE(std::filesystem::exists(copie)) << copie;
        const auto cles = marqueurs(lireFichier(original));
        ASSERT_FALSE(cles.empty()) << base;
        for (const auto& cle : cles) {
            bool trouve = false;
            const std::string apres = lecteur.GetSection(copie, cle, true, true, trouve);
            ASSERT_TRUE(trouve) << base << " : " << cle;
            const std::string attendu = texteDe(lecteur.GetSection(original, cle, true, true));
            ASSERT_FALSE(attendu.empty()) << base << " : " << cle;
            EXPECT_EQ(texteDe(apres), attendu) << base << " : " << cle;
        }
        // A key the base does not hold stays unknown after the round trip.
        bool trouve = true;
        lecteur.GetSection(copie, "ZZ INCONNU", false, false, trouve);
        EXPECT_FALSE(trouve) << base;
    }

    const std::string avant = texteDe(lireFichier(NUM_PROGRAM_DIR "Intro.RTF"));
    ASSERT_FALSE(avant.empty());
    EXPECT_EQ(texteDe(lireFichier(converti("Intro.RTF"))), avant);
}

} // namespace
