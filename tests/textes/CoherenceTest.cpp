// What the texts may say, given the values the engine requests them with: a text must stay true for
// every request that brings it up.
#include "Outils.h"

#include "texts/LecteurRtf.h"
#include "texts/LecteurSections.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <regex>

using namespace textestest;

namespace {

const std::string kComplete = NUM_PROGRAM_DIR "Numero.Rtf";

class TexteSeul : public num::SortieRtf {
public:
    std::string contenu;
    void texte(std::string_view utf8, const num::FormatCaractere&) override { contenu += utf8; }
    void finParagraphe(const num::FormatParagraphe&) override { contenu += '\n'; }
    void finCellule() override {}
    void finLigneTableau(const num::FormatParagraphe&) override {}
    void image(const num::ImageRtf&, const num::FormatCaractere&) override {}
    void finDocument(const num::FormatParagraphe&) override {}
};

// The full text of a key as the reader shows it, in lower case (ASCII letters and the capitals
// with an accent that open French sentences).
std::string texteDe(const std::string& cle) {
    TexteSeul sortie;
    num::LitRtf(num::GetSection(kComplete, cle, true, true), sortie);
    std::string t = sortie.contenu;
    std::transform(t.begin(), t.end(), t.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    for (const auto& [maj, min] : {std::pair{"\xc3\x89", "\xc3\xa9"}, {"\xc3\x80", "\xc3\xa0"}}) {
        for (auto p = t.find(maj); p != std::string::npos; p = t.find(maj, p))
            t.replace(p, 2, min);
    }
    return t;
}

std::vector<std::string> clesCommencantPar(const std::string& debut) {
    std::vector<std::string> liste;
    for (const auto& c : clesAttendues())
        if (c.cle.rfind(debut, 0) == 0) liste.push_back(c.cle);
    return liste;
}

// "Vos routes sont différentes" is false for two equal numbers.
bool affirmeUneDifference(const std::string& texte) {
    static const std::regex motif("diff\xc3\xa9ren|diff\xc3\xa8r|diverg|oppos\xc3\xa9");
    return std::regex_search(texte, motif);
}

// "Active neuf ans", "ses sept années", "un certain nombre d'années".
bool donneUneDuree(const std::string& texte) {
    static const std::regex motif("\\b(un|une|deux|trois|quatre|cinq|six|sept|huit|neuf|[0-9]+) "
                                  "(ans?|ann\xc3\xa9"
                                  "es?)\\b|dur\xc3\xa9"
                                  "e|nombre d'ann");
    return std::regex_search(texte, motif);
}

TEST(CoherenceTextes, LesDetecteursReconnaissentLesTournuresFautives) {
    EXPECT_TRUE(affirmeUneDifference("vos routes sont diff\xc3\xa9rentes."));
    EXPECT_TRUE(affirmeUneDifference("vos mani\xc3\xa8res d'agir diff\xc3\xa8rent nettement."));
    EXPECT_FALSE(affirmeUneDifference("vos chemins s'accordent mal."));
    EXPECT_TRUE(donneUneDuree("(valeur 9, active neuf ans)"));
    EXPECT_TRUE(donneUneDuree("ses sept ann\xc3\xa9"
                              "es favorisent la comp\xc3\xa9tence"));
    EXPECT_TRUE(donneUneDuree("influence un certain nombre d'ann\xc3\xa9"
                              "es"));
    EXPECT_FALSE(donneUneDuree("l'ann\xc3\xa9"
                               "e qu'elle marque (valeur 9)"));
}

// Every agreement key is also requested for two equal numbers: the tables give "-" to 1 and 1, 2
// and 2 ..., "+" to 5 and 5, a neutral verdict to 7 and 7, and the aspirations always use " 000".
TEST(CoherenceTextes, UnTexteDEntenteResteVraiPourDeuxNombresEgaux) {
    const auto cles = clesCommencantPar("ENT ");
    ASSERT_FALSE(cles.empty());
    for (const auto& cle : cles)
        EXPECT_FALSE(affirmeUneDifference(texteDe(cle))) << cle;
}

// The year study passes one letter per year of life: a letter's text cannot promise it lasts longer.
TEST(CoherenceTextes, UneLettreDePassageNAnnonceAucuneDuree) {
    const auto cles = clesCommencantPar("LET ");
    ASSERT_FALSE(cles.empty());
    for (const auto& cle : cles)
        EXPECT_FALSE(donneUneDuree(texteDe(cle))) << cle;
}

} // namespace
