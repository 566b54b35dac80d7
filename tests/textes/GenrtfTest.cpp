// The generator: markup to RTF and plain text, its refusals, and files the real section reader reads.
#include "Outils.h"

#include "Rendu.h"
#include "Sources.h"
#include "tests/support/TempHome.h"
#include "texts/LecteurSections.h"

#include <filesystem>
#include <gtest/gtest.h>

using namespace genrtf;
using namespace textestest;

namespace {

// The helper reads one source file named "essai.txt" cut into sections. Setting court keeps each
// section only up to its "~~" line.
std::vector<Section> lire(const std::string& source, bool court = false) {
    return lireSources({{"essai.txt", source}}, Decoupage::Sections, court);
}

// The helper renders one Normal paragraph and keeps only its body. It skips up to and past "\fs22
// " (6 characters) and drops the last 4 characters, which are "\par". For a line ending "\fs22
// x\par", the result is "x".
std::string corpsRtf(const std::string& texte) {
    const std::string ligne = paragrapheRtf(Paragraphe{Paragraphe::Genre::Normal, texte, "essai.txt:1"});
    const auto debut = ligne.find("\\fs22 ") + 6;
    return ligne.substr(debut, ligne.size() - debut - 4); // without the style and the final \par
}

TEST(Genrtf, BalisageEnLigneVersRtf) {
    struct Cas {
        const char* source;
        const char* rtf;
    };
    const Cas cas[] = {
        {"a : b ; c ? d ! « e »", "a\\~: b\\~; c\\~? d\\~! \\'ab\\~e\\~\\'bb"},
        {"**gras** *italique* __souligné__", "{\\b gras} {\\i italique} {\\ul soulign\\'e9}"},
        {"**un *deux***", "{\\b un {\\i deux}}"},
        {"***tout*** fin", "{\\b {\\i tout}} fin"},
        {"x_y {z} \\\\ w \\* \\_", "x\\'5fy \\{z\\} \\\\ w * \\'5f"},
        {"le |03 et |LE<CR>", "le |03 et |LE<CR>"},
        {"cœur → 1 €", "c\\'9cur \\u8594? 1 \\'80"},
        {"tab\tici", "tab\\tab ici"},
    };
    for (const auto& c : cas)
        EXPECT_EQ(corpsRtf(c.source), c.rtf) << c.source;
}

// Several inputs are refused. A lone "|" is refused, and so are "|70" and "|xy", while "|03"
// passes. Unclosed or crossed emphasis is refused, as are bytes that are not UTF-8 and control
// characters. At section level, a key defined twice and a source without any section are refused.
// The RTF base also refuses a 12-character key, a lowercase key and an empty section. The text
// base refuses a bare "_". Whole-document mode refuses any "@@" marker.
TEST(Genrtf, RefuseUnBalisageQuiCasseraitLaBase) {
    const char* fautifs[] = {"un | seul",   "code |70", "code |xy", "**ouvert",
                             "*a **b* c**", "\xff\xfe", "a\x01"};
    for (const char* f : fautifs)
        EXPECT_THROW(corpsRtf(f), ErreurSource) << f;
    EXPECT_THROW(lire("@@ A\nx\n@@ A\ny\n"), ErreurSource);
    EXPECT_THROW(lire("rien que des commentaires\n"), ErreurSource);
    EXPECT_THROW(baseRtf(lire("@@ DOUZE CARACT\nx\n")), ErreurSource);
    EXPECT_THROW(baseRtf(lire("@@ minuscule\nx\n")), ErreurSource);
    EXPECT_THROW(baseRtf(lire("@@ VIDE\n// rien\n")), ErreurSource);
    EXPECT_THROW(baseTexte(lire("@@ mot\nun _ seul\n")), ErreurSource);
    EXPECT_THROW(lireSources({{"e.txt", "@@ A\nx\n"}}, Decoupage::DocumentEntier, false), ErreurSource);
}

// The input shows the paragraph rules. A BOM and the lines before the first "@@" are dropped, and
// so are "//" lines. "# " makes a title. A trailing backslash keeps a line break. A blank line
// ends a paragraph. "- " starts a bullet that absorbs the next plain line. "> " lines join with a
// space. "---" is a rule. "~~" is dropped in the full form.
TEST(Genrtf, DecoupeLesParagraphesSelonLeurGenre) {
    const auto s =
        lire("\xEF\xBB\xBF"
             "commentaire\n@@ CLE\n// note\n# Titre\nsuite \\\nligne\n\n- un\n- deux\nfin\n> ex\n> emple\n"
             "---\n~~\napres\n");
    ASSERT_EQ(s.size(), 1u);
    using G = Paragraphe::Genre;
    std::vector<std::pair<G, std::string>> vus;
    for (const auto& p : s[0].paragraphes)
        vus.emplace_back(p.genre, p.texte);
    const std::vector<std::pair<G, std::string>> attendus = {
        {G::Titre, "Titre"},   {G::Normal, "suite\nligne"}, {G::Puce, "un"},
        {G::Puce, "deux fin"}, {G::Exemple, "ex emple"},    {G::Filet, ""},
        {G::Normal, "apres"}};
    EXPECT_EQ(vus, attendus);
    // The short form keeps a section up to its "~~" line.
    EXPECT_EQ(lire("@@ CLE\ndebut\n~~\nsuite\n@@ AUTRE\nx\n", true)[0].paragraphes.size(), 1u);
    EXPECT_EQ(lire("@@ CLE\ndebut\n~~\nsuite\n@@ AUTRE\nx\n", true)[1].paragraphes.size(), 1u);
}

TEST(Genrtf, LaBaseSeRelitParLeLecteurDeSections) {
    const std::string dossier = numtest::makeTempDir("genrtf");
    const auto sections = lire("@@ NB EXP 01\nÉté **chaud** : |03 ; x_y.\n\nSecond paragraphe.\n"
                               "@@ NB EXP 011\nAutre.\n@@ ENT INT +++\nDernier.\n");
    const std::string octets = baseRtf(sections);
    // The first "\n" of the file is preceded by "\r".
    EXPECT_EQ(octets.find('\n') - 1, octets.find("\r\n")) << "fins de ligne CR LF";
    ecrireFichier(dossier + "Essai.Rtf", octets);

    // "NB EXP 01" must not pick up the section "NB EXP 011". The "|03" in the request replaces the
    // code with 5. The expected value is the rendering of the same source with 5 in place, and the
    // section's paragraphs are joined by "\n".
    const std::string premier = num::GetSection(dossier + "Essai.Rtf", "NB EXP 01|03|5", false, false);
    EXPECT_EQ(premier, paragrapheRtf(Paragraphe{Paragraphe::Genre::Normal, "Été **chaud** : 5 ; x_y.", ""}) +
                           "\n" +
                           paragrapheRtf(Paragraphe{Paragraphe::Genre::Normal, "Second paragraphe.", ""}));
    EXPECT_NE(num::GetSection(dossier + "Essai.Rtf", "NB EXP 011", false, false).find("Autre."),
              std::string::npos);
    EXPECT_NE(num::GetSection(dossier + "Essai.Rtf", "ENT INT +++", false, false).find("Dernier."),
              std::string::npos);

    std::string entete;
    for (const auto& l : enteteRtf())
        entete += l + "\r\n";
    // An empty key with the header flag set returns only the header, line by line with CR LF.
    EXPECT_EQ(num::GetSection(dossier + "Essai.Rtf", "", true, false), entete);
}

// The text base is cp1252: "\xa0" is the non-breaking space before ":" and "\xe9" is é. Markup is
// dropped, the forced line break stays as "\n", and the bullet stays "- un". The request "NOMBRE"
// finds the section written as "@@ nombres".
TEST(Genrtf, LeFichierTexteSeRelitEnCp1252) {
    const std::string dossier = numtest::makeTempDir("genrtf");
    ecrireFichier(dossier + "Mots.Txt",
                  baseTexte(lire("@@ nombres\nLe nombre : **clé** \\\nsuite.\n\n- un\n")));
    EXPECT_EQ(num::GetSection(dossier + "Mots.Txt", "NOMBRE", false, false),
              "Le nombre\xa0: cl\xe9\nsuite.\n- un");
}

TEST(Genrtf, UnEchecNeLaissePasDeFichierDerriereLui) {
    const std::string dossier = numtest::makeTempDir("genrtf");
    ecrireFichier(dossier + "bon.txt", "@@ A\nTexte.\n");
    ecrireFichier(dossier + "mauvais.txt", "@@ A\n**ouvert\n");
    const std::string genrtf = NUM_GENRTF;
    // The tool creates the missing "sous" folder for its output.
    EXPECT_EQ(lancer(genrtf + " --base --sortie " + dossier + "sous/Bon.Rtf " + dossier + "bon.txt"), 0);
    EXPECT_TRUE(std::filesystem::exists(dossier + "sous/Bon.Rtf"));
    EXPECT_NE(
        lancer(genrtf + " --base --sortie " + dossier + "Mauvais.Rtf " + dossier + "mauvais.txt 2>/dev/null"),
        0);
    // A refused source leaves neither the output file nor its ".tmp" file behind.
    EXPECT_FALSE(std::filesystem::exists(dossier + "Mauvais.Rtf"));
    EXPECT_FALSE(std::filesystem::exists(dossier + "Mauvais.Rtf.tmp"));
    // Exit code 1 means a section marker was found in whole-document mode.
    EXPECT_EQ(lancer(genrtf + " --entier --sortie " + dossier + "Doc.Rtf " + dossier + "bon.txt 2>/dev/null"),
              1)
        << "un document entier n'a pas de sections";
}

} // namespace
