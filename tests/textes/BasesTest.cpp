// The two interpretation bases as the engine reads them: every key it can request, with only the
// place-holders it passes, in both the full and the short base.
#include "Outils.h"

#include "texts/LecteurSections.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <set>

using namespace textestest;

namespace {

const std::string kComplete = NUM_PROGRAM_DIR "Numero.Rtf";
const std::string kCourte = NUM_PROGRAM_DIR "Textes.Rtf";

// The request of a key whose letter is a blank (a name without vowel) keeps that blank.
std::string requete(const CleAttendue& c) {
    return c.cle == "NB VOY" ? "NB VOY  " : c.cle;
}

// StripRtfWords edits the copy, and only ASCII letters are counted, so accented bytes add nothing.
std::size_t lettres(std::string rtf) {
    num::StripRtfWords(rtf);
    return static_cast<std::size_t>(std::count_if(rtf.begin(), rtf.end(), [](char ch) {
        const auto u = static_cast<unsigned char>(ch);
        return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z');
    }));
}

class ChaqueBase : public testing::TestWithParam<std::string> {};

// For each key, a section must exist, prose must have at least 20 letters, no underscore may show,
// and only codes the engine passes may appear. The request then binds every code to 7, e.g.
// "KEY|X|7|Y|7" for codes X and Y, and no '|' may survive.
TEST_P(ChaqueBase, ChaqueCleDemandableATexteEtNeRecoitQueSesCodes) {
    num::LecteurSections lecteur;
    for (const auto& c : clesAttendues()) {
        const std::string brut = lecteur.GetSection(GetParam(), requete(c), false, false);
        EXPECT_FALSE(brut.empty()) << c.cle << " : section absente";
        if (c.cle != "INTRO" && c.cle != "SEP") { // a heading and an ornament; the others are prose
            EXPECT_GE(lettres(brut), 20u) << c.cle << " : texte vide";
        }
        EXPECT_EQ(brut.find('_'), std::string::npos) << c.cle << " : « _ » dans le corps";

        const std::set<std::string> permis(c.codes.begin(), c.codes.end());
        for (const auto& code : codesPresents(brut))
            EXPECT_TRUE(permis.count(code)) << c.cle << " : code |" << code << " non transmis";

        std::string demande = requete(c);
        for (const auto& code : c.codes)
            demande += "|" + code + "|7";
        EXPECT_EQ(lecteur.GetSection(GetParam(), demande, false, false).find('|'), std::string::npos)
            << c.cle << " : place-holder resté visible";
    }
}

// Sorting both lists ignores order, while a duplicated marker still breaks the equality.
TEST_P(ChaqueBase, NeContientQueDesClesDemandablesSansDoublon) {
    std::vector<std::string> attendues;
    for (const auto& c : clesAttendues())
        attendues.push_back(c.cle);
    std::vector<std::string> presentes = marqueurs(lireFichier(GetParam()));
    std::sort(attendues.begin(), attendues.end());
    std::sort(presentes.begin(), presentes.end());
    EXPECT_EQ(presentes, attendues);
}

// Parameter names must be identifiers, so the index names each base instead of its path.
INSTANTIATE_TEST_SUITE_P(Bases, ChaqueBase, testing::Values(kComplete, kCourte),
                         [](const auto& info) { return info.index == 0 ? "Complete" : "Courte"; });

// compare(0, court.size(), court) is 0 only when the short text is a prefix of the full one; a
// short text longer than the full one fails, since compare then sees a shorter slice.
TEST(BasesInterpretation, LaBaseCourteGardeLOuvertureDeChaqueTexteComplet) {
    num::LecteurSections lecteur;
    for (const auto& c : clesAttendues()) {
        const std::string complet = lecteur.GetSection(kComplete, requete(c), false, false);
        const std::string court = lecteur.GetSection(kCourte, requete(c), false, false);
        EXPECT_EQ(complet.compare(0, court.size(), court), 0) << c.cle;
        if (c.cle.rfind("NB ", 0) == 0) { // the number texts are abridged, not copied
            EXPECT_LT(court.size(), complet.size()) << c.cle;
        }
    }
}

// The INTRO section must open an RTF document in code page 1252 with font and colour tables and a
// level-0 title, and END must close it with '}'.
TEST(BasesInterpretation, LEnteteOuvreLeDocumentEtLaFinLeFerme) {
    for (const auto& base : {kComplete, kCourte}) {
        const std::string intro = num::GetSection(base, "INTRO", true, false);
        EXPECT_EQ(intro.rfind("{\\rtf1\\ansi\\ansicpg1252", 0), 0u) << base;
        EXPECT_NE(intro.find("\\fonttbl"), std::string::npos);
        EXPECT_NE(intro.find("\\colortbl"), std::string::npos);
        EXPECT_NE(intro.find("\\outlinelevel0"), std::string::npos) << "le titre est un vrai titre";
        const std::string fin = num::GetSection(base, "END", false, true);
        EXPECT_EQ(fin.back(), '}');
    }
}

} // namespace
