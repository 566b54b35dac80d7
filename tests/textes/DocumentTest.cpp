// A document assembled from the bases the way the interpretation engine writes "Temp.RTF": it must
// be well-formed rich text that a word processor opens, with every value in place.
#include "Outils.h"

#include "tests/support/TempHome.h"
#include "texts/LecteurSections.h"

#include <gtest/gtest.h>

using namespace textestest;

namespace {

// A natal document of a person with a master life path, a missing number and two strong planes.
std::string documentNatal(const std::string& base, bool complet) {
    // The "<CR>" suffix is added to the full study's requests only, and a short study's requests
    // carry none; the last check of the first test expects "\par\par" exactly when the suffix is
    // present.
    const std::string s = complet ? "<CR>" : "";
    num::LecteurSections l;
    const std::vector<std::string> requetes = {
        "NATAL|LE|le 12 d\xe9"
        "cembre 2026|AA||T1|H\xe9l\xe8ne * DURAND|T2||NE|n\xe9(e) le 3 Mars 1985|JJ|",
        "EXP INTRO|03|5|04|41|01|23|02|18",
        "NB EXP 05" + s,
        "ACT INTRO|03|5|01|5|02|9",
        "NB ACT 05",
        "NB HER 09" + s,
        "MAN INTROX|09|4, 7",
        "NB MAN 04",
        "NB MAN 07" + s,
        "PLAN EXP|12|3|13|4|14|4|15|1" + s,
        "PLAN PHY" + s,
        "PLAN EMO" + s,
        "VOY INTRO|16|E|17|U",
        "NB VOY E",
        "NB VOY U",
        s + "VIE INTRO|18|11",
        "NB VIE 11" + s,
        "VIE / EXP|18|11|03|5|19|il y a d\xe9saccord.",
        "SEP" + s,
        "ENT INT 000|05|3|59|4|69|la relation est neutre.|61|H\xe9l\xe8ne|62|Paul" + s,
    };
    // The third argument set on INTRO brings the base's RTF header in front of the section, and
    // the fourth argument set on END appends the document's closing. Each section is followed by
    // CR LF, so every request gives one line of the document.
    std::string doc = l.GetSection(base, "INTRO", true, false) + "\r\n";
    for (const auto& r : requetes)
        doc += l.GetSection(base, r, false, false) + "\r\n";
    doc += l.GetSection(base, "END", false, true) + "\r\n";
    return doc;
}

// Group depth over the whole text, escaped braces aside: never negative, zero at the end.
bool groupesEquilibres(const std::string& rtf) {
    // A backslash skips the next character, so an escaped "\{" or "\}" does not count, and "\\" is
    // consumed whole so that a brace after it does count. For example, "{a\{b}" goes to depth 1,
    // skips the escaped brace, and returns to 0, giving true.
    int profondeur = 0;
    for (std::size_t i = 0; i < rtf.size(); ++i) {
        if (rtf[i] == '\\') {
            ++i;
        } else if (rtf[i] == '{') {
            ++profondeur;
        } else if (rtf[i] == '}' && --profondeur < 0) {
            return false;
        }
    }
    return profondeur == 0;
}

// With the parameter true, the test uses the full study: the Numero.Rtf base and the "<CR>"
// suffixes. With it false, it uses the short study: the Textes.Rtf base and no suffixes.
class ChaqueEtude : public testing::TestWithParam<bool> {};

TEST_P(ChaqueEtude, LeDocumentAssembleEstUnRtfComplet) {
    const std::string doc =
        documentNatal(GetParam() ? NUM_PROGRAM_DIR "Numero.Rtf" : NUM_PROGRAM_DIR "Textes.Rtf", GetParam());
    EXPECT_EQ(doc.rfind("{\\rtf1", 0), 0u);
    EXPECT_TRUE(groupesEquilibres(doc));
    // If no "|" is left, every place-holder code of the requests was replaced by its value.
    EXPECT_EQ(doc.find('|'), std::string::npos);
    EXPECT_NE(doc.find("H\xe9l\xe8ne * DURAND"), std::string::npos);
    EXPECT_NE(doc.find("la relation est neutre."), std::string::npos);
    // The full study separates its sections by empty paragraphs, the short one does not.
    EXPECT_EQ(doc.find("\\par\\par\r\n") != std::string::npos, GetParam());
}

TEST_P(ChaqueEtude, UnTraitementDeTexteLOuvreEtEnTireLeTexte) {
    // The test is skipped when soffice is not on the PATH.
    if (!programmeDisponible("soffice")) GTEST_SKIP() << "LibreOffice n'est pas installé";
    const std::string dossier = numtest::makeTempDir("lo");
    const std::string rtf = dossier + "Temp.RTF";
    ecrireFichier(rtf, documentNatal(GetParam() ? NUM_PROGRAM_DIR "Numero.Rtf" : NUM_PROGRAM_DIR "Textes.Rtf",
                                     GetParam()));
    // A profile of its own, so that a running office suite or a parallel test does not interfere.
    const std::string commande = "soffice -env:UserInstallation=file://" + dossier + "profil --headless " +
                                 "--convert-to pdf --outdir " + dossier + " " + rtf + " >/dev/null 2>&1";
    ASSERT_EQ(lancer(commande), 0);
    // A zero exit code is not enough: the PDF must also exist and be non-empty.
    ASSERT_EQ(lancer("test -s " + dossier + "Temp.pdf"), 0);
    // Without pdftotext, the test ends here and passes on the conversion alone.
    if (!programmeDisponible("pdftotext")) return;
    ASSERT_EQ(lancer("pdftotext -enc UTF-8 " + dossier + "Temp.pdf " + dossier + "Temp.txt"), 0);
    const std::string texte = lireFichier(dossier + "Temp.txt");
    // The literal is UTF-8 because pdftotext is asked for UTF-8, while the RTF holds the same name
    // as cp1252 bytes.
    EXPECT_NE(texte.find("Hélène * DURAND"), std::string::npos);
    EXPECT_NE(texte.find("Chemin de Vie"), std::string::npos);
    EXPECT_NE(texte.find("nombre maître"), std::string::npos);
    EXPECT_EQ(texte.find('|'), std::string::npos);
    // A backslash or an underscore in the extracted text would be a control word or a section
    // marker shown to the reader.
    EXPECT_EQ(texte.find('\\'), std::string::npos) << "mot de contrôle affiché";
    EXPECT_EQ(texte.find('_'), std::string::npos);
}

// The whole base, markers included, is converted. Its "_KEY" lines must come out as plain text,
// and the last one proves the reader got to the end.
TEST(BaseEntiere, UnTraitementDeTexteOuvreLaBaseElleMeme) {
    if (!programmeDisponible("soffice")) GTEST_SKIP() << "LibreOffice n'est pas installé";
    const std::string dossier = numtest::makeTempDir("lo");
    // The base is copied into the temporary folder, so the PDF named after it and the private
    // profile both land there.
    ecrireFichier(dossier + "Textes.rtf", lireFichier(NUM_PROGRAM_DIR "Textes.Rtf"));
    const std::string commande = "soffice -env:UserInstallation=file://" + dossier + "profil --headless " +
                                 "--convert-to pdf --outdir " + dossier + " " + dossier +
                                 "Textes.rtf >/dev/null 2>&1";
    ASSERT_EQ(lancer(commande), 0);
    ASSERT_EQ(lancer("test -s " + dossier + "Textes.pdf"), 0);
    if (!programmeDisponible("pdftotext")) return;
    ASSERT_EQ(lancer("pdftotext -enc UTF-8 " + dossier + "Textes.pdf " + dossier + "Textes.txt"), 0);
    const std::string texte = lireFichier(dossier + "Textes.txt");
    EXPECT_NE(texte.find("_NB EXP 01"), std::string::npos) << "les marqueurs sont du texte ordinaire";
    EXPECT_NE(texte.find("_ENT AP. 000"), std::string::npos) << "la base est lue jusqu'au bout";
}

// The parameter true is named "Complete" and false is named "Courte".
INSTANTIATE_TEST_SUITE_P(Etudes, ChaqueEtude, testing::Bool(),
                         [](const auto& info) { return info.param ? "Complete" : "Courte"; });

} // namespace
