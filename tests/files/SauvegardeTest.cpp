#include "files/Sauvegarde.h"
#include "DoubleDialogues.h"
#include "files/Chemins.h"
#include "files/DossiersSysteme.h"
#include "files/EtatAppli.h"
#include "tests/support/TempHome.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace fs = std::filesystem;
using numtest::DoubleDialogues;

namespace {

void ecrit(const std::string& chemin, const std::string& texte) {
    std::ofstream(chemin, std::ios::binary) << texte;
}

std::string lit(const std::string& chemin) {
    std::ifstream f(chemin, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
}

struct Copie {
    num::EtatAppli etat;
    DoubleDialogues d;
    std::string disquette;
    Copie(int32_t operation) {
        etat.DossierAppli = numtest::makeTempDir("appli");
        disquette = numtest::makeTempDir("disquette");
        etat.DossierDisquette = disquette;
        etat.OperationCopie = operation;
    }
    bool lance() { return num::CopieFichiersNum(etat, d, "Sauvegarde des Données", "Fichiers .NUM", {}); }
};

} // namespace

TEST(Sauvegarde, BacksUpEveryChartFileAndNothingElse) {
    Copie c(num::OperationSauvegarde);
    ecrit(c.etat.DossierAppli + "a.num", "A");
    ecrit(c.etat.DossierAppli + "B.NUM", "B");
    ecrit(c.etat.DossierAppli + "Perso1.Dat", "x");
    fs::create_directory(c.etat.DossierAppli + "dossier.num");
    c.d.repond(plat::RepOk);
    c.d.repond(plat::RepOk);
    EXPECT_TRUE(c.lance());
    ASSERT_EQ(c.d.questions.size(), 2u);
    EXPECT_EQ(c.d.questions[0].texte, "Insérer une disquette formatée dans le lecteur de disquettes A:\\");
    EXPECT_EQ(c.d.questions[0].style, plat::BtnOkAnnuler);
    EXPECT_EQ(c.d.questions[0].titre, "Sauvegarde des Données");
    EXPECT_EQ(c.d.questions[1].texte, "fichiers copiés");
    EXPECT_EQ(lit(c.disquette + "a.num"), "A");
    EXPECT_EQ(lit(c.disquette + "B.NUM"), "B");
    EXPECT_FALSE(fs::exists(c.disquette + "Perso1.Dat"));
    EXPECT_FALSE(fs::exists(c.disquette + "dossier.num"));
}

TEST(Sauvegarde, NoChartFileStillReportsTheCopyAndCancelDoesNothing) {
    Copie vide(num::OperationSauvegarde);
    vide.d.repond(plat::RepOk);
    vide.d.repond(plat::RepOk);
    EXPECT_TRUE(vide.lance());
    EXPECT_EQ(vide.d.messages().back(), "fichiers copiés");

    Copie annule(num::OperationSauvegarde);
    ecrit(annule.etat.DossierAppli + "a.num", "A");
    annule.d.repond(plat::RepAnnuler);
    EXPECT_FALSE(annule.lance());
    EXPECT_EQ(annule.d.questions.size(), 1u);
    EXPECT_FALSE(fs::exists(annule.disquette + "a.num"));
}

TEST(Sauvegarde, RestoreReplacesFilesOfTheSameName) {
    Copie c(num::OperationRestauration);
    ecrit(c.disquette + "a.num", "nouveau");
    ecrit(c.etat.DossierAppli + "a.num", "ancien contenu plus long");
    ecrit(c.etat.DossierAppli + "garde.num", "G");
    c.d.repond(plat::RepOk);
    c.d.repond(plat::RepOk);
    EXPECT_TRUE(c.lance());
    EXPECT_EQ(c.d.questions[0].texte, "Insérer la disquette contenant les fichiers à restaurer "
                                      "dans le lecteur A:\\");
    EXPECT_EQ(lit(c.etat.DossierAppli + "a.num"), "nouveau");
    EXPECT_EQ(lit(c.etat.DossierAppli + "garde.num"), "G");
}

TEST(Sauvegarde, FailedCopyOffersRetryOfTheSameFileThenStops) {
    Copie c(num::OperationSauvegarde);
    c.etat.DossierDisquette = c.disquette + "absent/"; // no medium
    ecrit(c.etat.DossierAppli + "a.num", "A");
    ecrit(c.etat.DossierAppli + "b.num", "B");
    c.d.repond(plat::RepOk);      // medium inserted
    c.d.repond(plat::RepOk);      // retry a.num: fails again
    c.d.repond(plat::RepAnnuler); // stop
    EXPECT_FALSE(c.lance());
    ASSERT_EQ(c.d.questions.size(), 3u);
    for (int k = 1; k < 3; ++k) {
        EXPECT_EQ(c.d.questions[k].titre, "Fichiers .NUM : a.num");
        EXPECT_EQ(c.d.questions[k].style, 49);
        EXPECT_FALSE(c.d.questions[k].texte.empty());
    }

    // The medium shows up between two tries: the retried file and the rest are copied.
    Copie r(num::OperationSauvegarde);
    ecrit(r.etat.DossierAppli + "a.num", "A");
    ecrit(r.etat.DossierAppli + "b.num", "B");
    const std::string tard = r.disquette + "tard/";
    r.etat.DossierDisquette = tard;
    r.d.repond(plat::RepOk);
    r.d.pendant = [&](const DoubleDialogues::Question& q) {
        if (q.titre == "Fichiers .NUM : a.num") fs::create_directory(tard);
    };
    r.d.repond(plat::RepOk);
    r.d.repond(plat::RepOk);
    EXPECT_TRUE(r.lance());
    EXPECT_EQ(r.d.messages().back(), "fichiers copiés");
    EXPECT_EQ(lit(tard + "b.num"), "B");
}

TEST(Sauvegarde, RestoreFromAnAbsentMediumIsReportedNotCalledASuccess) {
    Copie c(num::OperationRestauration);
    c.etat.DossierDisquette = c.disquette + "absent/";
    c.d.repond(plat::RepOk);      // medium inserted
    c.d.repond(plat::RepOk);      // look again: still absent
    c.d.repond(plat::RepAnnuler); // stop
    EXPECT_FALSE(c.lance());
    ASSERT_EQ(c.d.questions.size(), 3u);
    EXPECT_EQ(c.d.questions[1].titre, "Fichiers .NUM : " + c.disquette + "absent/");
    EXPECT_EQ(c.d.questions[2].style, 49);
}

TEST(Sauvegarde, DefaultMediumIsTheOnlyMountedOneElseAHomeFolder) {
    const std::string media = numtest::makeTempDir("media");
    const std::string home = "/home/lea";
    EXPECT_EQ(num::DossierDisquetteAutomatique(media, "lea", home), "/home/lea/Sauvegarde Numérologie/");
    fs::create_directories(media + "lea/CLE");
    EXPECT_EQ(num::DossierDisquetteAutomatique(media, "lea", home), media + "lea/CLE/");
    fs::create_directories(media + "lea/AUTRE");
    EXPECT_EQ(num::DossierDisquetteAutomatique(media, "lea", home), "/home/lea/Sauvegarde Numérologie/");
}

TEST(DossiersSysteme, FoldersGetTheirBarAndWordProcessorsAreFound) {
    const std::string bin = numtest::makeTempDir("bin");
    auto executable = [&](const std::string& nom) {
        ecrit(bin + nom, "#!/bin/sh\n");
        ::chmod((bin + nom).c_str(), 0755);
        return bin + nom;
    };
    const std::string writer = executable("lowriter");
    const std::string opener = executable("xdg-open");
    ecrit(bin + "abiword", "not executable");

    num::SourcesSysteme s;
    s.dossierProgramme = [] { return std::string("/opt/num"); };
    s.dossierWindows = [] { return std::string("/etc"); };
    s.dossierSysteme = [] { return std::string("/usr/bin/"); };
    s.dossierTemp = [] { return std::string("/tmp/"); };
    std::string registre;
    s.valeurRegistre = [&](const std::string& cle) {
        return cle == "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\WORDPAD.EXE" ? registre : "";
    };
    s.chercheProgramme = [&](const std::vector<std::string>& noms) {
        return num::ChercheProgramme(noms, "rel:" + bin);
    };

    num::EtatAppli e;
    num::DossiersSysteme(e, s);
    EXPECT_EQ(e.DossierAppli, "/opt/num/");
    EXPECT_EQ(e.DossierWindows, "/etc/");
    EXPECT_EQ(e.DossierSysteme, "/usr/bin/");
    EXPECT_EQ(e.DossierTemp, "/tmp/");
    EXPECT_EQ(e.ProgWord, writer);
    EXPECT_EQ(e.ProgWordPad, opener); // abiword is there but cannot run

    registre = "/nonexistent/wordpad"; // a registered program that is gone is not used
    num::DossiersSysteme(e, s);
    EXPECT_EQ(e.ProgWordPad, opener);
    registre = writer;
    num::DossiersSysteme(e, s);
    EXPECT_EQ(e.ProgWordPad, writer);

    EXPECT_EQ(num::ChercheProgramme({"absent", "lowriter"}, "/nonexistent:" + bin), writer);
    EXPECT_EQ(num::ChercheProgramme({"absent"}, bin), "");

    num::DossiersSysteme(e, num::SourcesPosix());
    EXPECT_TRUE(num::DossierExiste(e.DossierAppli));
    EXPECT_EQ(e.DossierAppli.back(), '/');
}
